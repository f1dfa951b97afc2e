// The floors of the source tree: a folder includes only its own and the ones under it, and
// only engine/sdl/ includes SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder may include its own number and anything lower: match (3) may include core (2), but core
// including match is an offence. Folders missing from this map are neither scanned nor judged when
// another file includes them.
const std::map<std::string, int> kFloor = {
    {"engine", 0}, {"platform", 1}, {"core", 2}, {"match", 3}, {"services", 4},
    {"ui", 5},     {"game", 6},     {"editor", 7}, {"app", 8},
};

struct Offence {
    std::string file;
    std::string line;
};

// Reads the .h and .cpp files under each listed folder line by line and returns the offending
// include lines. scanned is only ever increased, so the caller must start it at zero.
std::vector<Offence> Offences(int& scanned) {
    const fs::path root = fs::path(QUILLABY_TEST_DIR).parent_path();
    const std::regex local(R"re(^\s*#\s*include\s+"([a-z_]+)/)re");
    const std::regex sdl(R"re(^\s*#\s*include\s+[<"]SDL)re");
    std::vector<Offence> found;
    for (const auto& [folder, floor] : kFloor) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            const bool sdlAllowed = rel.rfind("engine/sdl/", 0) == 0;
            ++scanned;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (std::regex_search(line, m, local)) {
                    auto it = kFloor.find(m[1].str());
                    if (it != kFloor.end() && it->second > floor) found.push_back({rel, line});
                    // The floor check can't catch this one, since engine is floor 0 and lies above
                    // nobody. Outside engine/sdl/ itself only app may include those headers.
                    if (m[1].str() == "engine" && !sdlAllowed && line.find("engine/sdl/") != std::string::npos &&
                        folder != "app")
                        found.push_back({rel, line});
                } else if (!sdlAllowed && std::regex_search(line, sdl)) {
                    found.push_back({rel, line});
                }
            }
        }
    }
    return found;
}

}  // namespace

TEST(Layering, NoFolderIncludesAFloorAboveIt) {
    int scanned = 0;
    auto found = Offences(scanned);
    // With a wrong root every folder is skipped and the list stays empty, which would look like a
    // pass. The file count rules that out.
    ASSERT_GT(scanned, 100) << "the source tree was not found";
    std::string text;
    for (const auto& o : found) text += o.file + ": " + o.line + "\n";
    EXPECT_TRUE(found.empty()) << text;
}
