#pragma once
#include <optional>
#include <string>

namespace engine {

// Whole-file reads and crash-safe writes for the files the game keeps in its save folder.
class FileIO {
public:
    // the file's bytes, or nothing when it cannot be read
    static std::optional<std::string> ReadAll(const std::string& path);
    // creates or truncates path, writes text and syncs it to the disk
    static bool WriteSynced(const std::string& path, const std::string& text);
    static void SyncDir(const std::string& dir);
    // text written to path + ".tmp", synced, renamed over path and the folder synced: at
    // every moment path holds either the old or the new file whole
    static bool WriteAtomic(const std::string& path, const std::string& text);
};

}  // namespace engine
