// quillaby-sim on a board laid out for the special pieces: each shape makes its piece, and a
// swap of two specials runs their combination.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/match/MatchProcess.h"

namespace fs = std::filesystem;

namespace {

using Special = std::tuple<int, int, std::string>;

std::set<Special> Specials(const nlohmann::json& board) {
    std::set<Special> out;
    for (int i = 0; i < (int)board.size(); ++i) {
        std::string item = board[i].value("item", "");
        if (!item.empty() && item != "Normal") out.insert({i % 9, i / 9, item});
    }
    return out;
}

TEST(SpecialSimTest, ShapesMakeTheirPiecesAndTwoSpecialsCombine) {
    fs::path dir = fs::path(testing::TempDir()) / ("sim-specials-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string fixture = std::string(QUILLABY_TEST_DIR) + "/match/fixtures/specials.json";
    ProcessResult r = RunProcess(QUILLABY_SIM_BIN,
                                 {"--stage", fixture, "--seed", "1", "--swap", "2,1,2,0", "--swap", "7,3,7,2",
                                  "--swap", "1,4,0,4", "--swap", "2,6,3,6", "--swap", "7,4,7,5", "--swap", "0,8,1,8"},
                                 dir);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<nlohmann::json> moves;
    std::stringstream ss(r.out);
    for (std::string l; std::getline(ss, l);) {
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (!j.is_discarded() && j.value("event", "") == "move") moves.push_back(j);
    }
    ASSERT_EQ(moves.size(), 6u) << r.out.substr(0, 2000);
    for (auto& m : moves) EXPECT_TRUE(m.value("accepted", false));
    // each move adds its piece where the swapped piece landed
    const Special made[] = {{2, 0, "Rainbow"}, {7, 2, "Line_Y"}, {0, 5, "Line_X"}, {3, 6, "Bomb"}, {7, 7, "Line_C"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(moves[i].contains("board"));
        EXPECT_TRUE(Specials(moves[i]["board"]).count(made[i]));
    }
    // the row piece and the bomb swapped: one move, three rows and three columns swept
    EXPECT_EQ(moves[5]["movesLeft"].get<int>(), moves[4]["movesLeft"].get<int>() - 1);
    EXPECT_GT(moves[5]["score"].get<int>() - moves[4]["score"].get<int>(), 1000);
    ASSERT_TRUE(moves[5].contains("board"));
    {
        auto after = Specials(moves[5]["board"]);
        EXPECT_FALSE(after.count({0, 8, "Line_X"}));
        EXPECT_FALSE(after.count({1, 8, "Bomb"}));
    }
}

}  // namespace
