#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The command line.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int64_t frames = -1;  // -1: the window runs until closed; headless runs kHeadlessFrames
    std::optional<uint64_t> seed;
    std::string saveDir;  // empty: from the environment (see ResolveSaveDir)
    std::string dataDir;  // empty: the data folder the build was made with
    // for the window front end
    int windowWidth = 0, windowHeight = 0;  // --windowed WxH; 0: the default size
    bool fullscreen = false;
    std::string screenshot;  // write the last frame to this file
    std::string playStage;   // --play-stage: a stage number or a stage file to open straight into
    bool editor = false;     // --editor: the stage editor instead of the game
    std::string editorStage; // its stage number or stage file; empty: stage 1

    static constexpr int64_t kHeadlessFrames = 600;
};

enum class ParseStatus {
    Ok,
    UnknownFlag,  // usage on stderr, exit 2
    BadValue,     // one line on stderr, exit 2
};

struct ParseResult {
    ParseStatus status = ParseStatus::Ok;
    std::string error;  // one line, without the program name
};

ParseResult ParseOptions(int argc, const char* const* argv, Options& out);
std::string Usage();

}  // namespace app
