#include "engine/Resources.h"

#include <filesystem>

#include "engine/FileIO.h"

namespace engine {

namespace {
std::string& Dir() {
    static std::string d = "data";
    return d;
}
}  // namespace

void Resources::SetDataDir(const std::string& dir) { Dir() = dir; }
const std::string& Resources::DataDir() { return Dir(); }
std::string Resources::DataPath(const std::string& relative) { return Dir() + "/" + relative; }

std::string Resources::FindFile(const std::string& path, const char* const* extensions) {
    static const char* const kText[] = {"", ".txt", ".json", nullptr};
    if (!extensions) extensions = kText;
    // refuse paths that climb out of the data folder
    if (path.find("..") != std::string::npos) return "";
    std::error_code ec;
    for (auto e = extensions; *e; ++e) {
        std::string full = DataPath(path + *e);
        if (std::filesystem::is_regular_file(full, ec)) return full;
    }
    return "";
}

std::string Resources::NormalizeText(std::string text) {
    if (text.size() >= 3 && (unsigned char)text[0] == 0xEF && (unsigned char)text[1] == 0xBB &&
        (unsigned char)text[2] == 0xBF)
        text.erase(0, 3);
    // CR LF to LF in place, a run at a time: most files have none and are handed back as read
    size_t at = text.find('\r');
    if (at == std::string::npos) return text;
    size_t out = at;
    while (at < text.size()) {
        size_t next = text.find('\r', at + 1);
        size_t end = next == std::string::npos ? text.size() : next;
        bool crlf = at + 1 < text.size() && text[at + 1] == '\n';
        size_t from = crlf ? at + 1 : at;  // a lone CR stays
        std::char_traits<char>::move(&text[out], text.data() + from, end - from);
        out += end - from;
        at = end;
    }
    text.resize(out);
    return text;
}

std::optional<std::string> Resources::LoadText(const std::string& path, std::string* why) {
    static const char* const kText[] = {"", ".txt", ".json"};
    if (why) why->clear();
    if (path.find("..") != std::string::npos) return std::nullopt;
    for (const char* e : kText) {
        std::string full = DataPath(path + e);
        if (!*e) {
            // the bare name is mostly absent (the files have their extension): one look, no open
            std::error_code ec;
            auto type = std::filesystem::status(full, ec).type();
            if (type == std::filesystem::file_type::not_found) continue;
            if (type == std::filesystem::file_type::directory) continue;  // "Table" names a folder too
        }
        std::string reason;
        FileIO::ReadError error;
        if (auto text = FileIO::ReadFile(full, FileIO::kDataCap, &reason, &error)) return NormalizeText(std::move(*text));
        if (error == FileIO::ReadError::Refused) {
            if (why) *why = reason;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace engine
