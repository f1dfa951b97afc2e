#include <gtest/gtest.h>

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

constexpr int kFirstSet = 20;

}  // namespace

TEST_F(ShippedStages, EveryStageLoadsRoundTripsPassesTheChecksAndLays) {
    for (int n = 1; n <= kFirstSet; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        auto text = engine::Resources::LoadText(DataManager::StageAsset(n));
        ASSERT_TRUE(text);
        engine::LogCapture log;
        auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage);
        EXPECT_EQ(DataManager::Serialize(*stage), *text);  // byte for byte
        for (auto& f : CheckStage(*stage)) ADD_FAILURE() << f;

        if (!stage->isUseGravity) stage->CreateGravity();
        grid.SetStage(*stage);
        EXPECT_TRUE(log.Lines().empty());
        for (int i = 0; i < 81; ++i) {
            Board* b = grid.GetBoard(i);
            bool hole = stage->panels[i].listinfo[0].paneltype == PanelType::Default_Empty;
            EXPECT_EQ(b->m_DefaultPanel == nullptr, hole) << i;
            // the layers are the file's, in its order, without the floor
            std::vector<PanelType> want;
            for (auto& d : stage->panels[i].listinfo)
                if (d.paneltype != PanelType::Default_Full) want.push_back(d.paneltype);
            std::vector<PanelType> got;
            for (auto* p : b->m_ListPanel) got.push_back(p->m_PanelType);
            EXPECT_EQ(got, want) << i;
            EXPECT_EQ(b->PossibleDrop_Dirs, std::vector<DROP_DIR>{DROP_DIR::U}) << i;
        }
    }
}

TEST_F(ShippedStages, WorldAndWeightFilesLoadAndRoundTrip) {
    engine::LogCapture log;
    auto world = DataManager::LoadWorld(0);
    ASSERT_TRUE(world);
    ASSERT_EQ(world->m_DicMissionType.size(), 300u);
    int n = 1;
    for (auto& [key, type] : world->m_DicMissionType) EXPECT_EQ(key, std::to_string(n++));
    EXPECT_EQ(DataManager::Serialize(*world), engine::Resources::LoadText(DataManager::WorldAsset));

    auto mystery = DataManager::LoadMysteryData(0);
    ASSERT_TRUE(mystery);
    EXPECT_TRUE(mystery->HasShape());
    EXPECT_EQ(DataManager::Serialize(*mystery), engine::Resources::LoadText(DataManager::MysteryAsset));
    mystery->InitTotal();
    for (int r = 0; r < MysteryData::Rows; ++r) {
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

TEST(StageCheck, FindsTheFaultsItLooksFor) {
    Stage good;
    for (auto& p : good.panels) p.listinfo = {{PanelType::Default_Full, 1, 0, std::nullopt}};
    good.colors.assign(81, ColorType::Rnd);
    good.appearColor = {true, true, true, false, false, false};
    good.defaultSpawnLine.assign(9, true);
    good.scoreStar1 = 1;
    good.scoreStar2 = 2;
    good.scoreStar3 = 3;
    good.limit_Move = 10;
    good.isOrderNMission = true;
    good.missionInfo = {{MissionType::OrderN, MissionKind::Red, 5}};
    ASSERT_TRUE(CheckStage(good).empty()) << CheckStage(good)[0];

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
        Stage s = good;
        spoil(s);
        auto faults = CheckStage(s);
        ASSERT_FALSE(faults.empty());
        bool named = false;
        for (auto& f : faults) named = named || f.find(what) != std::string::npos;
        EXPECT_TRUE(named) << faults[0];
    }
}
