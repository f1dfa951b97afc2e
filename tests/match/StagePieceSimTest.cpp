// quillaby-sim autoplaying a small stage per kind of stage piece (tests/match/fixtures/
// stagepieces, written by tools/stagegen/stage_pieces.py): each run ends in a clear or a fail,
// never in a hang, and the kind is on the board it starts with.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/match/MatchProcess.h"

namespace fs = std::filesystem;

namespace {

struct Kind {
    const char* stage;
    const char* item;  // the ItemType the start board holds
};

class StagePieceSim : public testing::TestWithParam<Kind> {};

TEST_P(StagePieceSim, AutoplayEndsInAClearOrAFailOverSeveralSeeds) {
    const Kind k = GetParam();
    fs::path dir = fs::path(testing::TempDir()) / ("sim-pieces-" + std::string(k.stage) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string file = std::string(QUILLABY_TEST_DIR) + "/match/fixtures/stagepieces/" + k.stage + ".txt";
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        ProcessResult r = RunProcess(QUILLABY_SIM_BIN, {"--stage", file, "--seed", std::to_string(seed), "--autoplay"}, dir);
        ASSERT_EQ(r.code, 0) << r.err;
        // a move that does not settle names its step and busy cells here
        EXPECT_TRUE(r.err.empty()) << r.err;
        std::vector<nlohmann::json> lines;
        std::stringstream ss(r.out);
        for (std::string l; std::getline(ss, l);) lines.push_back(nlohmann::json::parse(l, nullptr, false));
        ASSERT_GE(lines.size(), 2u);
        int pieces = 0;
        for (auto& cell : lines.front()["board"]) pieces += cell.value("item", "") == k.item;
        EXPECT_GT(pieces, 0) << k.item;
        const auto& end = lines.back();
        EXPECT_TRUE(end["result"] == "clear" || end["result"] == "fail") << end.dump();
        EXPECT_GT(end["movesUsed"].get<int>(), 0);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StagePieceSim,
                         testing::Values(Kind{"donut", "Donut"}, Kind{"spiral", "Spiral"}, Kind{"bear", "JellyBear"},
                                         Kind{"timebomb", "TimeBomb"}, Kind{"mystery", "Mystery"},
                                         Kind{"chameleon", "Chameleon"}, Kind{"jellymon", "JellyMon"},
                                         Kind{"key", "Key"}, Kind{"food", "Misson_Food1"}),
                         [](const testing::TestParamInfo<Kind>& i) { return std::string(i.param.stage); });

}  // namespace
