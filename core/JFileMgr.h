#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// File utilities for the editor-side writers. Every path has its backslashes turned into
// forward slashes first; relative paths are taken from the working folder.
class JFileMgr {
public:
    static std::string NormalizePath(std::string path);

    // creates or overwrites the file (and its folders) with the UTF-8 text; false on failure
    static bool File_Create_String(const std::string& path, const std::string& text);
    // the whole file as UTF-8 (a byte-order mark dropped); none when it cannot be read, with
    // *why ("no such file", "is not a regular file", ...): only regular files up to
    // engine::FileIO::kDataCap are read
    static std::optional<std::string> File_Read_String(const std::string& path, std::string* why = nullptr);
    static bool File_Exist(const std::string& path);
    static bool File_Create(const std::string& path, const std::vector<uint8_t>& bytes);
};
