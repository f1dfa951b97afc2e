// Every pair of special pieces swapped in quillaby-sim: one move, and the board is still and
// full again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/JsonMapper.h"
#include "core/Stage.h"
#include "tests/match/MatchProcess.h"

namespace fs = std::filesystem;

namespace {

using Pair = std::pair<ItemType, ItemType>;  // pressed, dragged onto

// no line of three stands; the pair goes on (3,4) and (4,4)
std::string PairStage(Pair p) {
    // The second row is the first one shifted by two colours, so stacked neighbours differ too:
    // column 0 reads R, G, R, G.
    const char* rows[] = {"RYGBRYGBR", "GBRYGBRYG"};
    Stage s;
    for (int i = 0; i < Stage::Cells; ++i) {
        const char c = rows[(i / 9) % 2][i % 9];
        s.panels[i].listinfo = {{PanelType::Default_Full, 1, 0, std::nullopt}};
        s.items[i] = ItemType::Normal;
        s.colors[i] = c == 'R' ? ColorType::RED : c == 'Y' ? ColorType::YELLOW : c == 'G' ? ColorType::GREEN : ColorType::BLUE;
    }
    // Cells are numbered x + 9 * y, so these are 39 and 40, the two cells the test's --swap
    // argument names.
    for (auto [i, type] : {std::pair{3 + 9 * 4, p.first}, {4 + 9 * 4, p.second}}) {
        s.items[i] = type;
        // These two go in without a colour; the other kinds keep the one laid there, blue on (3,4)
        // and red on (4,4).
        if (type == ItemType::Rainbow || type == ItemType::Ghost) s.colors[i] = ColorType::None;
    }
    for (int i = 0; i < Stage::Colors; ++i) s.appearColor[i] = i < 4;
    std::fill(s.defaultSpawnLine.begin(), s.defaultSpawnLine.end(), true);
    s.limit_Move = 20;
    s.scoreStar1 = 100, s.scoreStar2 = 1000, s.scoreStar3 = 100000;
    s.isOrderNMission = true;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Red, 999}};
    return JsonMapper::ToText(s);
}

std::vector<Pair> AllPairs() {
    const ItemType specials[] = {ItemType::Butterfly, ItemType::Line_X, ItemType::Line_Y, ItemType::Line_C,
                                 ItemType::Bomb,      ItemType::Rainbow, ItemType::Ghost};
    std::vector<Pair> out;
    // Starting j at i takes each unordered pair once, doubles included: seven kinds give 28 pairs,
    // and the two below make 30. The kind listed earlier is the one pressed.
    for (size_t i = 0; i < std::size(specials); ++i)
        for (size_t j = i; j < std::size(specials); ++j) out.push_back({specials[i], specials[j]});
    out.push_back({ItemType::Rainbow, ItemType::Normal});
    out.push_back({ItemType::Normal, ItemType::Ghost});
    return out;
}

class SpecialPairSimTest : public ::testing::TestWithParam<Pair> {};

TEST_P(SpecialPairSimTest, TakesOneMoveAndLeavesAStillFullBoard) {
    const Pair p = GetParam();
    const std::string name = JsonMapper::EnumName(p.first) + "_" + JsonMapper::EnumName(p.second);
    // The pair and the process id keep cases and parallel runs from sharing a stage file.
    fs::path dir = fs::path(testing::TempDir()) / ("sim-pair-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path stage = dir / "pair.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // simulator starts.
    std::ofstream(stage) << PairStage(p);
    ProcessResult r = RunProcess(QUILLABY_SIM_BIN, {"--stage", stage.string(), "--seed", "3", "--swap", "3,4,4,4"}, dir);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("did not settle"), std::string::npos) << r.err;
    nlohmann::json start, move;
    std::stringstream ss(r.out);
    for (std::string l; std::getline(ss, l);) {
        // With exceptions off, a line that is not JSON comes back discarded and is skipped instead
        // of ending the test.
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded()) continue;
        if (j.value("event", "") == "start") start = j;
        if (j.value("event", "") == "move") move = j;
    }
    // Fatal, because value() throws on a json that is still null.
    ASSERT_TRUE(move.is_object()) << r.out.substr(0, 2000);
    EXPECT_TRUE(move.value("accepted", false));
    EXPECT_EQ(move["movesLeft"].get<int>(), start["moveLimit"].get<int>() - 1);
    EXPECT_GT(move["score"].get<int>(), 0);
    int empty = 0;
    for (int i = 0; i < 81; ++i) {
        std::string item = move["board"][i].value("item", "");
        empty += item == "None";
    }
    EXPECT_EQ(empty, 0) << "the board fills up again";
}

// gtest needs distinct names within a suite; AllPairs repeats no pair, so the two kind names are
// enough.
INSTANTIATE_TEST_SUITE_P(Pairs, SpecialPairSimTest, ::testing::ValuesIn(AllPairs()), [](const auto& info) {
    return JsonMapper::EnumName(info.param.first) + "_" + JsonMapper::EnumName(info.param.second);
});

}  // namespace
