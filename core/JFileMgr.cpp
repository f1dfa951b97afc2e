/*
 * Both writers funnel into one byte-level helper and reading goes through the engine's capped file
 * reader, with each public call normalising its path first so that all of them resolve a given
 * name alike.
 */
#include "core/JFileMgr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/FileIO.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

std::string JFileMgr::NormalizePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

namespace {
bool WriteBytes(const std::string& path, const char* data, size_t size) {
    std::error_code ec;
    fs::path p(path);
    // A failure left in ec is not checked here; the open below then fails and is reported there.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (out) out.write(data, (std::streamsize)size);
    if (!out) {
        engine::Log::Error("JFileMgr: cannot write " + path);
        return false;
    }
    return true;
}
}  // namespace

bool JFileMgr::File_Create_String(const std::string& path, const std::string& text) {
    return WriteBytes(NormalizePath(path), text.data(), text.size());
}

bool JFileMgr::File_Create(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteBytes(NormalizePath(path), reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> JFileMgr::File_Read_String(const std::string& path, std::string* why) {
    auto read = engine::FileIO::ReadFile(NormalizePath(path), engine::FileIO::kDataCap, why);
    if (!read) return std::nullopt;
    std::string text = std::move(*read);
    // Searching back from position 0 tests only the start of the text; a file holding just the
    // three mark bytes gives an empty string, not nullopt.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

bool JFileMgr::File_Exist(const std::string& path) {
    std::error_code ec;
    // The ec overload returns false on a lookup error instead of throwing; a folder also gives
    // false.
    return fs::is_regular_file(NormalizePath(path), ec);
}
