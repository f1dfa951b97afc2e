/*
 * Turns argv into an Options, one argument per turn of a loop, and stops at the first fault with a
 * status and a one-line message. An argument that begins with two dashes is split at its first
 * equals sign and then matched by name; takeValue gets the value from either form and moves the
 * loop past a word it uses. Small helpers check numbers, sizes and file names. The one rule
 * between two flags waits until the loop is done. Nothing is printed or opened here: the caller
 * acts on the result.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

// a whole number written in full: no sign, no spaces, nothing after it
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
    // strtoull would skip leading spaces and accept a sign, turning -1 into 18446744073709551615,
    // so the first character must be a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // strtoull sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // On overflow strtoull returns the largest value, which --seed allows, so only ERANGE tells
    // 18446744073709551616 from a valid seed. The test of end rejects text such as 12x.
    if (errno == ERANGE || *end != '\0' || v > max) return false;
    out = v;
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first small x: 720x1280 gives 720 and 1280, while 720x12x3 fails because 12x3
    // is not a number.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUnsigned(text.substr(0, x), 16384, a) || !ParseUnsigned(text.substr(x + 1), 16384, b)) return false;
    // Zero stands for the default size in Options, so it cannot be asked for.
    if (a == 0 || b == 0) return false;
    // Written only once both halves have passed, and the limit of 16384 makes the casts to int
    // exact.
    w = (int)a;
    h = (int)b;
    return true;
}

// the pictures are PNG; a name that says otherwise would mislead whoever opens it
bool EndsWithPng(const std::string& path) {
    // Four characters of extension and at least one of name; this also keeps both index sums below
    // from wrapping.
    if (path.size() < 5) return false;
    std::string ext = path.substr(path.size() - 4);
    // tolower is undefined for negative values, which a plain char can hold in a UTF-8 name.
    // Lowering the case lets .PNG pass.
    for (char& c : ext) c = (char)std::tolower((unsigned char)c);
    // A slash right before the extension, as in shots/.png, means the file has no name of its own.
    return ext == ".png" && path[path.size() - 5] != '/';
}

}  // namespace

// The text repeats facts held elsewhere, such as the 600 of kHeadlessFrames and the flags matched
// in ParseOptions, so change them together.
std::string Usage() {
    return "usage: quillaby [options]\n"
           "  --help              show this and exit\n"
           "  --version           show the version and exit\n"
           "  --headless          run without a window (null renderer and audio)\n"
           "  --frames N          run N frames, then quit (headless default: 600)\n"
           "  --seed N            seed the game's random numbers (default: from the clock)\n"
           "  --save-dir DIR      keep saves and the log in DIR (default: $QUILLABY_HOME,\n"
           "                      else $XDG_DATA_HOME/quillaby, else ~/.local/share/quillaby)\n"
           "  --data-dir DIR      read the game's data from DIR\n"
           "  --windowed WxH      open a window of W by H pixels\n"
           "  --fullscreen        open full screen\n"
           "  --screenshot FILE   save the last frame drawn to FILE (a .png)\n"
           "  --play-stage N|FILE open the game straight into stage N or a stage file\n"
           "  --editor [N|FILE]   open the stage editor on stage N (default 1) or a stage file\n";
}

// On failure the options read so far stay in out, so use it only when the status is Ok. When a
// flag that sets a value is repeated, the last one wins.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out) {
    auto bad = [](std::string line) { return ParseResult{ParseStatus::BadValue, std::move(line)}; };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg, value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Only the first equals sign splits, so --save-dir=/a=b gives the path /a=b.
            auto eq = arg.find('=');
            if (eq != std::string::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                inlineValue = true;
            }
        }
        // "--flag value" or "--flag=value"
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) return false;
            // Moves the loop's own index, so the word is not read again as an option. It is taken
            // whatever it looks like: --frames --headless fails as a bad number.
            value = argv[++i];
            return true;
        };
        // Tests the form, not the text, so --help= is refused as well.
        auto flagOnly = [&]() { return !inlineValue; };

        if (name == "--help" || name == "-h") {
            if (!flagOnly()) return bad("--help takes no value");
            out.help = true;
        } else if (name == "--version") {
            if (!flagOnly()) return bad("--version takes no value");
            out.version = true;
        } else if (name == "--headless") {
            if (!flagOnly()) return bad("--headless takes no value");
            out.headless = true;
        } else if (name == "--fullscreen") {
            if (!flagOnly()) return bad("--fullscreen takes no value");
            out.fullscreen = true;
        } else if (name == "--frames") {
            uint64_t n = 0;
            if (!takeValue()) return bad("--frames needs a number of frames");
            // The limit is that of int64_t, so the cast below cannot turn negative, which would
            // read as no count given.
            if (!ParseUnsigned(value, (uint64_t)std::numeric_limits<int64_t>::max(), n))
                return bad("--frames needs a whole number of frames, not '" + value + "'");
            out.frames = (int64_t)n;
        } else if (name == "--seed") {
            uint64_t n = 0;
            if (!takeValue()) return bad("--seed needs a number");
            if (!ParseUnsigned(value, std::numeric_limits<uint64_t>::max(), n))
                return bad("--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'");
            out.seed = n;
        } else if (name == "--save-dir" || name == "--data-dir" || name == "--screenshot") {
            // An empty path is refused because an empty string in Options means the flag was not
            // given.
            if (!takeValue() || value.empty()) return bad(name + " needs a path");
            if (name == "--screenshot" && !EndsWithPng(value))
                return bad("--screenshot writes a PNG picture: give a file name ending in .png, not '" + value + "'");
            (name == "--save-dir" ? out.saveDir : name == "--data-dir" ? out.dataDir : out.screenshot) = value;
        } else if (name == "--play-stage") {
            if (!takeValue() || value.empty()) return bad("--play-stage needs a stage number or a stage file");
            // Digits alone mean a stage number and anything else a file: 12 is a stage, 12.txt a
            // file, and 0 is an error.
            bool digits = value.find_first_not_of("0123456789") == std::string::npos;
            uint64_t n = 0;
            if (digits && (!ParseUnsigned(value, 99999, n) || n == 0))
                return bad("--play-stage needs a stage number from 1 to 99999, not '" + value + "'");
            out.playStage = value;
        } else if (name == "--editor") {
            // the value is optional: a following word that is not a flag
            if (!inlineValue && i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) value = argv[++i];
            else if (inlineValue && value.empty()) return bad("--editor= needs a stage number or a stage file");
            // A bare --editor leaves value empty, and an empty string has no non-digit either, so
            // emptiness is tested first.
            bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
            uint64_t n = 0;
            if (digits && (!ParseUnsigned(value, 99999, n) || n == 0))
                return bad("--editor needs a stage number from 1 to 99999, not '" + value + "'");
            out.editor = true;
            out.editorStage = value;
        } else if (name == "--windowed") {
            if (!takeValue()) return bad("--windowed needs a size such as 720x1280");
            if (!ParseSize(value, out.windowWidth, out.windowHeight))
                return bad("--windowed needs a size such as 720x1280, not '" + value + "'");
        } else {
            return {ParseStatus::UnknownFlag, "unknown option '" + arg + "'"};
        }
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (out.editor && !out.playStage.empty()) return bad("--editor and --play-stage do not go together");
    return {};
}

}  // namespace app
