// quillaby-sim autoplays a small stage of each multi-cell or moving panel kind to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/match/MatchProcess.h"
#include "tests/match/PanelStages.h"

namespace fs = std::filesystem;
namespace ps = panelstages;

// Writes each stage as JSON and has a separate simulator process play it under seeds 1 and 2, then
// judges the run by its exit code and its last line of output.
TEST(PanelSimTest, AStageOfEachKindAutoplaysToClearOrFail) {
    // The process id keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::path(testing::TempDir()) / ("sim-panels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::pair<const char*, Stage> stages[] = {
        {"cake", ps::Cake()},         {"candybar", ps::CandyBar()}, {"jeweltree", ps::JewelTree()},
        {"jellyking", ps::JellyKing()}, {"bottle", ps::Bottle()},     {"ring", ps::Ring()},
        {"belt", ps::Belts()},
    };
    for (const auto& [name, stage] : stages) {
        fs::path file = dir / (std::string(name) + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the simulator opens it.
        std::ofstream(file) << JsonMapper::ToText(stage);
        for (int seed = 1; seed <= 2; ++seed) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            ProcessResult r =
                RunProcess(QUILLABY_SIM_BIN, {"--stage", file.string(), "--seed", std::to_string(seed), "--autoplay"}, dir);
            ASSERT_EQ(r.code, 0) << r.err;
            std::string last;
            std::stringstream ss(r.out);
            // Keeps the last non-empty line; earlier output is never parsed.
            for (std::string l; std::getline(ss, l);)
                if (!l.empty()) last = l;
            // With exceptions off, malformed or empty text gives a discarded value, which the next
            // check reports.
            auto end = nlohmann::json::parse(last, nullptr, false);
            ASSERT_FALSE(end.is_discarded()) << last;
            EXPECT_EQ(end.value("event", ""), "end") << last;
            std::string result = end.value("result", "");
            EXPECT_TRUE(result == "clear" || result == "fail") << last;
        }
    }
}
