/*
 * Takes 350 stages through load, serialize, CheckStage and laying on the fixture's grid, comparing
 * the file text, the loaded Stage and the resulting Board cells with one another. The world,
 * mystery and tree data get the same load and round trip, plus checks on their keys and weight
 * totals. The last test needs no files: it spoils a passing stage one way at a time to prove that
 * CheckStage reports the fault.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/DataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/match/BoardFixture.h"
#include "tests/match/StageCheck.h"

namespace {

class ShippedStages : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    }
};

// the map's stages, then the special-mission levels: level l of part p is 10001 + 10 p + l
std::vector<int> WorldStages() {
    std::vector<int> out;
    for (int n = 1; n <= 300; ++n) out.push_back(n);
    // Ten parts of five levels, with gaps between parts: 10001 to 10005, then 10011 to 10015, up
    // to 10001 + 90 + 4 = 10095.
    for (int p = 0; p < 10; ++p)
        for (int l = 0; l < 5; ++l) out.push_back(10001 + 10 * p + l);
    return out;
}

}  // namespace

TEST_F(ShippedStages, EveryStageLoadsRoundTripsPassesTheChecksAndLays) {
    for (int n : WorldStages()) {
        SCOPED_TRACE("stage " + std::to_string(n));
        auto text = engine::Resources::LoadText(DataManager::StageAsset(n));
        ASSERT_TRUE(text);
        // Opened before the load and fresh for each stage, so the check after SetStage covers
        // loading, gravity and laying of this stage alone.
        engine::LogCapture log;
        auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage);
        // Compared before CreateGravity is called on the stage, so the text reflects what was
        // loaded.
        EXPECT_EQ(DataManager::Serialize(*stage), *text);  // byte for byte
        for (auto& f : CheckStage(*stage)) ADD_FAILURE() << f;

        // A stage without its own gravity gets it here, before the grid is laid and before
        // DropDirs is read for all 81 cells below.
        if (!stage->isUseGravity) stage->CreateGravity();
        grid.SetStage(*stage);
        EXPECT_TRUE(log.Lines().empty());
        for (int i = 0; i < 81; ++i) {
            Board* b = grid.GetBoard(i);
            // holes and spawner cells have no floor tile
            bool hole = stage->panels[i].listinfo[0].paneltype != PanelType::Default_Full;
            EXPECT_EQ(b->m_DefaultPanel == nullptr, hole) << i;
            // the layers are the file's, in its order, without the floor and the markers that
            // are no layers (food exits, bear starts, belts, warps)
            static const std::set<PanelType> skip{PanelType::Default_Full, PanelType::FoodArrive,
                                                  PanelType::JellyBearStart, PanelType::ConveyerBelt,
                                                  PanelType::Warp_In, PanelType::Warp_Out};
            // Order and repeats count, since whole vectors are compared. A cell listing
            // Default_Full then JewelTree_C gives just JewelTree_A.
            std::vector<PanelType> want;
            for (auto& d : stage->panels[i].listinfo)
                if (!skip.count(d.paneltype)) {
                    // a jewel tree's four cells hold its one object
                    bool tree = d.paneltype == PanelType::JewelTree_B || d.paneltype == PanelType::JewelTree_C ||
                                d.paneltype == PanelType::JewelTree_D;
                    want.push_back(tree ? PanelType::JewelTree_A : d.paneltype);
                }
            std::vector<PanelType> got;
            for (auto* p : b->m_ListPanel) got.push_back(p->m_PanelType);
            EXPECT_EQ(got, want) << i;
            // List is an entry in the file's directions but not one the board keeps, so a cell
            // holding only List must end with no drop directions.
            std::vector<DROP_DIR> dirs;
            for (DROP_DIR d : stage->DropDirs[i])
                if (d != DROP_DIR::List) dirs.push_back(d);
            EXPECT_EQ(b->PossibleDrop_Dirs, dirs) << i;
        }
    }
}

TEST_F(ShippedStages, WorldAndWeightFilesLoadAndRoundTrip) {
    engine::LogCapture log;
    auto world = DataManager::LoadWorld(0);
    ASSERT_TRUE(world);
    ASSERT_EQ(world->m_DicMissionType.size(), 300u);
    int n = 1;
    // Keys must come out as "1", "2", "3" in numeric order; a map sorted by string would put "10"
    // straight after "1" and fail here.
    for (auto& [key, type] : world->m_DicMissionType) EXPECT_EQ(key, std::to_string(n++));
    EXPECT_EQ(DataManager::Serialize(*world), engine::Resources::LoadText(DataManager::WorldAsset));

    auto mystery = DataManager::LoadMysteryData(0);
    ASSERT_TRUE(mystery);
    EXPECT_TRUE(mystery->HasShape());
    EXPECT_EQ(DataManager::Serialize(*mystery), engine::Resources::LoadText(DataManager::MysteryAsset));
    mystery->InitTotal();
    for (int r = 0; r < MysteryData::Rows; ++r) {
        // A row whose weights sum to zero would leave a weighted draw nothing to pick.
        EXPECT_GT(mystery->total[r], 0) << r;
        EXPECT_GT(mystery->totalonlyItem[r], 0) << r;  // belt cells draw from these alone
    }

    auto tree = DataManager::LoadSTreeData(0);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->HasShape());
    EXPECT_EQ(DataManager::Serialize(*tree), engine::Resources::LoadText(DataManager::STreeAsset));
    tree->InitTotal();
    for (int r = 0; r < S_TreeData::Rows; ++r) EXPECT_GT(tree->total[r], 0) << r;
    EXPECT_TRUE(log.Lines().empty());
}

// The base stage must pass every check first; otherwise a fault found later could not be put down
// to the spoiling.
TEST(StageCheck, FindsTheFaultsItLooksFor) {
    Stage good;
    for (auto& p : good.panels) p.listinfo = {{PanelType::Default_Full, 1, 0, std::nullopt}};
    good.colors.assign(81, ColorType::Rnd);
    // Three colours are in play, which admits the Red goal below and leaves Orange out for the
    // "not in play" case.
    good.appearColor = {true, true, true, false, false, false};
    good.defaultSpawnLine.assign(9, true);
    good.scoreStar1 = 1;
    good.scoreStar2 = 2;
    good.scoreStar3 = 3;
    good.limit_Move = 10;
    good.isOrderNMission = true;
    good.missionInfo = {{MissionType::OrderN, MissionKind::Red, 5}};
    // The streamed message is evaluated only when the assertion fails, so [0] never indexes an
    // empty list.
    ASSERT_TRUE(CheckStage(good).empty()) << CheckStage(good)[0];

    // Each text is a fragment expected in a fault message. The gravity cases fill all 81 cells
    // before altering one or two, so only those are wrong; "circle" uses cells 10 and 19,
    // neighbours in one column because 19 = 10 + 9.
    const std::pair<const char*, std::function<void(Stage&)>> cases[] = {
        {"needs exactly one floor", [](Stage& s) { s.panels[3].listinfo.clear(); }},
        {"a hole holds a piece", [](Stage& s) { s.panels[3].listinfo[0].paneltype = PanelType::Default_Empty; }},
        {"no drop direction", [](Stage& s) { s.isUseGravity = true; s.DropDirs.assign(81, {DROP_DIR::U}); s.DropDirs[7] = {DROP_DIR::List}; }},
        {"circle", [](Stage& s) { s.isUseGravity = true; s.DropDirs.assign(81, {DROP_DIR::U}); s.DropDirs[10] = {DROP_DIR::D}; s.DropDirs[19] = {DROP_DIR::U}; }},
        {"one to four goals", [](Stage& s) { s.missionInfo.assign(5, {MissionType::OrderN, MissionKind::Red, 1}); }},
        {"not in play", [](Stage& s) { s.missionInfo[0].kind = MissionKind::Orange; }},
        {"no moves", [](Stage& s) { s.limit_Move = 0; }},
        {"81", [](Stage& s) { s.items.pop_back(); }},
    };
    for (auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        // A new copy per case keeps one spoiling from leaking into the next.
        Stage s = good;
        spoil(s);
        auto faults = CheckStage(s);
        ASSERT_FALSE(faults.empty());
        bool named = false;
        // One matching message is enough, as a single change may trip several checks.
        for (auto& f : faults) named = named || f.find(what) != std::string::npos;
        EXPECT_TRUE(named) << faults[0];
    }
}
