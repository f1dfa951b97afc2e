#pragma once
// Shared by the fuzz targets: a scratch folder, file writes, and a quiet log. The targets are
// built twice: with libFuzzer (clang, `make fuzz`) and with the plain replay driver
// (ReplayMain.cpp) that `make test` runs over the seed corpora and the regression folders.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fuzz {

// set by the sanitizer runtime when there is one (weak: a plain build has none)
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

inline std::filesystem::path& ScratchPath() {
    static std::filesystem::path dir;
    return dir;
}

// the scratch folder goes when the process ends: at a normal exit, before a sanitizer report
// ends it and before Fail aborts (libFuzzer's own timeouts and signals end it with _Exit: the
// runner removes what is left, tools/fuzz/run_fuzz.sh)
inline void RemoveScratch() {
    std::error_code ec;
    if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

// a folder of this process's own, made once; /dev/shm when there is one (no disk writes)
inline const std::filesystem::path& Scratch() {
    static const bool made = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        ScratchPath() = base / ("quillaby-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(ScratchPath(), ec);
        std::atexit(RemoveScratch);
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(RemoveScratch);
        engine::Log::SetStderr(false);
        return true;
    }();
    (void)made;
    return ScratchPath();
}

// the data folder the loaders read: the scratch folder (or a folder in it), set once
inline void UseScratchData(const char* sub = "") {
    static const bool done = [&] {
        engine::Resources::SetDataDir((Scratch() / sub).string());
        return true;
    }();
    (void)done;
}

inline void Write(const std::filesystem::path& p, const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// a broken promise of the code under test: report and stop, so the fuzzer keeps the input
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    RemoveScratch();
    std::abort();
}

}  // namespace fuzz
