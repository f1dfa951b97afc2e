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
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

std::optional<std::string> Resources::LoadText(const std::string& path, std::string* why) {
    static const char* const kText[] = {"", ".txt", ".json"};
    if (why) why->clear();
    if (path.find("..") != std::string::npos) return std::nullopt;
    for (const char* e : kText) {
        std::string full = DataPath(path + e);
        std::error_code ec;
        if (!*e && std::filesystem::is_directory(full, ec)) continue;  // "Table" names a folder too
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
