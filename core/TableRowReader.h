#pragma once
#include <string>
#include <string_view>
#include <vector>

// The row rules of the text tables: rows end at a line feed (a carriage return before it is
// dropped), the first empty row ends the table, fields are separated by '|' and read by
// position. One reader walks the fields of one row; any failure sticks.
class TableRowReader {
public:
    // the rows before the first empty one (views into text)
    static std::vector<std::string_view> Rows(const std::string& text);
    static std::vector<std::string_view> Split(std::string_view row, char sep = '|');

    explicit TableRowReader(std::string_view row) : m_Fields(Split(row)) {}

    void Int(int& out);               // decimal, surrounding white space allowed
    void Text(std::string& out);      // as it stands
    void Trimmed(std::string& out);   // without surrounding white space
    bool ok() const { return m_Ok; }
    size_t fieldCount() const { return m_Fields.size(); }

    static bool ParseInt(std::string_view s, int& out);
    static std::string_view Trim(std::string_view s);

private:
    bool Next(std::string_view& f);
    std::vector<std::string_view> m_Fields;
    size_t m_Pos = 0;
    bool m_Ok = true;
};
