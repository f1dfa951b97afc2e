/*
 * Cuts a table's text into rows and fields and converts the fields one after another. Rows and
 * fields are string views, so the source text must outlive them and any reader built on them.
 */
#include "core/TableRowReader.h"

#include <charconv>

std::vector<std::string_view> TableRowReader::Rows(const std::string& text) {
    std::vector<std::string_view> rows;
    const std::string_view all = text;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        std::string_view row = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Dropping the carriage return first makes a bare "\r\n" line count as empty and end the
        // table. A line holding one space is not empty and is kept.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty()) break;
        rows.push_back(std::move(row));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return rows;
}

// Gives one field more than there are separators: "a||b" yields three with an empty middle one,
// and an empty row yields one empty field.
std::vector<std::string_view> TableRowReader::Split(std::string_view row, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t p = row.find(sep, start);
        out.push_back(row.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

std::string_view TableRowReader::Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

bool TableRowReader::ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    // from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole field must be consumed, so "12x" fails, as does a number too large for int. On
    // failure out keeps its value.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool TableRowReader::Next(std::string_view& f) {
    if (!m_Ok) return false;
    if (m_Pos >= m_Fields.size()) {
        m_Ok = false;
        return false;
    }
    f = m_Fields[m_Pos++];
    return true;
}

void TableRowReader::Int(int& out) {
    std::string_view f;
    if (Next(f) && !ParseInt(f, out)) m_Ok = false;
}

void TableRowReader::Text(std::string& out) {
    std::string_view f;
    if (Next(f)) out.assign(f);
}

void TableRowReader::Trimmed(std::string& out) {
    std::string_view f;
    if (Next(f)) out.assign(Trim(f));
}
