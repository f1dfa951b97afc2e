#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Whole-file reads and crash-safe writes for the files the game keeps in its save folder.
class FileIO {
public:
    // Caps for the files the game reads whole: far above what our own files hold, low enough
    // that a stray device, a FIFO or a runaway file cannot stall the game.
    static constexpr size_t kDataCap = 4u << 20;   // stage, world, weight, table, settings files
    static constexpr size_t kStoreCap = 16u << 20;  // the preference store, game-service records

    // Why a read gave nothing: the file is absent, or it is there but refused.
    enum class ReadError { None, Missing, Refused };

    // The file's bytes when path is a regular file of at most maxBytes. Otherwise nothing,
    // with *why (when given) set to the reason ("no such file", "is not a regular file",
    // "cannot be read: Permission denied", "is larger than 4194304 bytes") and *error to
    // its kind. Never blocks on a FIFO or device, never reads past the cap.
    static std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes, std::string* why = nullptr,
                                               ReadError* error = nullptr);
    // the same with the store cap, reasons dropped
    static std::optional<std::string> ReadAll(const std::string& path);
    // creates or truncates path, writes text and syncs it to the disk; *why names the cause
    // of a failure ("No space left on device"); fresh: only a file it creates itself (never
    // one that is there, nor through a link)
    static bool WriteSynced(const std::string& path, const std::string& text, std::string* why = nullptr,
                            bool fresh = false);
    static void SyncDir(const std::string& dir);
    // text written to path + ".tmp", synced, renamed over path and the folder synced: at
    // every moment path holds either the old or the new file whole
    static bool WriteAtomic(const std::string& path, const std::string& text, std::string* why = nullptr);
};

}  // namespace engine
