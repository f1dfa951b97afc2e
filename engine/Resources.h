#pragma once
#include <optional>
#include <string>

namespace engine {

// Text assets by path under the data folder: "Table/Text" finds data/Table/Text.txt
// (or the path as given, or .json). UTF-8; a byte-order mark is dropped, CRLF read as LF.
class Resources {
public:
    static void SetDataDir(const std::string& dir);
    static const std::string& DataDir();
    // none when absent; none with *why set when the file is there but refused (not a regular
    // file, above FileIO::kDataCap, unreadable)
    static std::optional<std::string> LoadText(const std::string& path, std::string* why = nullptr);
    // full file path of an asset under the data folder ("" when none exists)
    static std::string FindFile(const std::string& path, const char* const* extensions = nullptr);
    static std::string DataPath(const std::string& relative);
    static std::string NormalizeText(std::string text);
};

}  // namespace engine
