// The four boosters on a real board, started as the HUD starts them: an unstarted routine run
// on another behaviour.
#include <gtest/gtest.h>

#include <set>

#include "match/abilities/AbilityManager.h"
#include "match/effects/EffectManager.h"
#include "match/effects/TwinLineEffect.h"
#include "match/panels/Panel.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "tests/match/StageFixture.h"

namespace {

using XY = std::pair<int, int>;

class BoosterAbilityTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        driver->refill = false;
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        abilities = AbilityManager::Get();
        abilities->m_Grid = &grid;
        host = engine::GameObject::Create("HUD")->AddComponent<engine::Behaviour>();
        nlohmann::json j;
        j["rows"] = std::vector<std::string>(9, ". . . . . . . . .");
        j["stage"] = {{"limit_Move", 10}};
        Lay(BuildStage(j));
        mission->CSD = &stage;
        // no three in a line of one colour anywhere: colours by (x + 2y) mod 5, never red
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) Put(x, y, ItemType::Normal, (ColorType)(2 + (x + 2 * y) % 5));
    }
    std::set<XY> Busy() const {
        std::set<XY> out;
        for (Board* b : grid.m_ListBoard)
            if (b->m_ItemBrusting || b->m_PanelBrusting) out.insert({b->X, b->Y});
        return out;
    }
    // the cells hit over the next frames
    std::set<XY> HitOver(int frames) {
        std::set<XY> hit;
        for (int f = 0; f <= frames; ++f) {
            auto now = Busy();
            hit.insert(now.begin(), now.end());
            app.Step();
        }
        return hit;
    }
    // beam sprites on screen
    int BeamSprites() const {
        auto it = pool->objectPools.find(&TwinLineEffect::Template());
        if (it == pool->objectPools.end()) return 0;
        int n = 0;
        for (auto* g : it->second)
            if (g->activeSelf())
                for (auto* r : g->GetComponentsInChildren<engine::SpriteRenderer>()) n += r->enabled() ? 1 : 0;
        return n;
    }

    EffectManager* effects = nullptr;
    AbilityManager* abilities = nullptr;
    engine::Behaviour* host = nullptr;
};

TEST_F(BoosterAbilityTest, HammerHitsOnlyItsCellOnce) {
    Item* piece = B(4, 4)->m_Item;
    auto routine = abilities->Hammer(B(4, 4), [] { FAIL() << "the booster's callback is not called"; });
    // nothing happens before the HUD starts it
    app.Step();
    EXPECT_EQ(B(4, 4)->m_Item, piece);
    EXPECT_TRUE(Busy().empty());
    host->StartCoroutine(std::move(routine));
    EXPECT_EQ(Busy(), (std::set<XY>{{4, 4}}));
    EXPECT_EQ(HitOver(60), (std::set<XY>{{4, 4}}));
    EXPECT_EQ(B(4, 4)->m_Item, nullptr);
}

TEST_F(BoosterAbilityTest, HammerOnABlockerOnlyCellHitsTheBlocker) {
    nlohmann::json j;
    j["rows"] = std::vector<std::string>(9, ". . . . . . . . .");
    j["rows"][2] = ". . B . . . . . .";
    j["legend"] = {{"B", {{"panels", {"Default_Full", "Bread_Block/2"}}, {"dirs", {"U"}}}}};
    Lay(BuildStage(j));
    ASSERT_EQ(B(2, 2)->m_Item, nullptr);
    Panel* bread = B(2, 2)->GetPanel(PanelType::Bread_Block);
    ASSERT_TRUE(bread);
    ASSERT_EQ(bread->Defence, 2);
    host->StartCoroutine(abilities->Hammer(B(2, 2), {}));
    HitOver(40);
    Panel* after = B(2, 2)->GetPanel(PanelType::Bread_Block);
    EXPECT_EQ(after ? after->Defence : 0, 1);
}

TEST_F(BoosterAbilityTest, CrossBombFromACornerSweepsItsRowAndColumnWithoutBeams) {
    host->StartCoroutine(abilities->CrossBomb(B(0, 0), {}));
    app.Step();
    EXPECT_EQ(BeamSprites(), 0);
    std::set<XY> expected;
    for (int i = 0; i < 9; ++i) expected.insert({i, 0}), expected.insert({0, i});
    EXPECT_EQ(HitOver(90), expected);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(B(i, 0)->m_Item, nullptr) << i;
        EXPECT_EQ(B(0, i)->m_Item, nullptr) << i;
    }
    EXPECT_NE(B(1, 1)->m_Item, nullptr);
}

TEST_F(BoosterAbilityTest, ThunderMarksEveryPieceOfTheColourAtOnceAndBurstsThemASecondLater) {
    std::vector<XY> reds = {{1, 1}, {7, 2}, {3, 8}, {5, 5}};
    for (auto [x, y] : reds) Put(x, y, ItemType::Normal, ColorType::RED);
    Put(4, 6, ItemType::Line_X, ColorType::RED);  // a special piece of the colour goes off too
    reds.push_back({4, 6});
    host->StartCoroutine(abilities->ColorThunder(B(1, 1), {}));
    std::set<XY> marked = Busy(), want(reds.begin(), reds.end());
    EXPECT_EQ(marked, want);
    for (auto [x, y] : reds) EXPECT_NE(B(x, y)->m_Item, nullptr) << "bursts only after the second";
    app.RunFrames(55);
    for (auto [x, y] : reds) EXPECT_NE(B(x, y)->m_Item, nullptr);
    EXPECT_FALSE(Busy().count({0, 6}));
    // at 1 s: the pieces go and the line piece sweeps its row
    std::set<XY> later = HitOver(60);
    for (auto [x, y] : reds) EXPECT_EQ(B(x, y)->m_Item, nullptr) << x << "," << y;
    for (int x = 0; x < 9; ++x) EXPECT_TRUE(later.count({x, 6})) << x;
}

TEST_F(BoosterAbilityTest, ThunderIgnoresAnEmptyCell) {
    Empty(3, 3);
    host->StartCoroutine(abilities->ColorThunder(B(3, 3), {}));
    EXPECT_TRUE(HitOver(90).empty());
}

TEST_F(BoosterAbilityTest, TimeMachineAddsThreeMovesBeforeItsCompletion) {
    int movesAtCompletion = -1;
    int64_t frame0 = app.frame(), doneAt = -1;
    hud.timeMachineOff = 0;
    hud.moveLabels.clear();
    host->StartCoroutine(abilities->TimeMachine({0, 0, -2}, [&] {
        movesAtCompletion = stage.limit_Move;
        doneAt = app.frame() - frame0;
    }));
    ASSERT_TRUE(app.RunUntil([&] { return doneAt >= 0; }, 600));
    EXPECT_EQ(movesAtCompletion, 13);
    EXPECT_EQ(stage.limit_Move, 13);
    // 0.3 s of stars, then 0.15 s and 1.5 s: about 1.95 s
    EXPECT_NEAR(doneAt, 117, 2);
    EXPECT_EQ(hud.moveLabels, (std::vector<int>{11, 12, 13}));
    // the low-moves check runs after the completion: 13 moves is above the warning
    EXPECT_EQ(hud.timeMachineOff, 1);
}

TEST_F(BoosterAbilityTest, TimeMachineWaitsForSlowStarsBeforeItsCompletion) {
    // at a quarter of the frame rate the star steps per frame stay the same, so the third
    // star lands after the scene's time: the completion waits for it
    engine::Time::timeScale = 4;
    bool done = false;
    int movesAtCompletion = -1;
    host->StartCoroutine(abilities->TimeMachine({0, 0, -2}, [&] {
        done = true;
        movesAtCompletion = stage.limit_Move;
    }));
    ASSERT_TRUE(app.RunUntil([&] { return done; }, 600));
    engine::Time::timeScale = 1;
    EXPECT_EQ(movesAtCompletion, 13);
}

}  // namespace
