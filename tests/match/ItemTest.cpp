/*
 * Checks the pieces made by the item factory against the ItemRules table and through their shared
 * life: creation, a hit, a combination, being taken, return to the pool and reuse. Tests about all
 * kinds loop over kEveryKind and look the kind up in ItemRules, which supplies both the input and
 * part of the expected answers. The others set the fixture's stage (colours, rare rate, combo,
 * goals) and then ask a placed piece what it draws, scores or reports. Completions are counted
 * through callbacks, so a test shows both that one came and that it did not come twice; where it
 * takes game time, the test runs frames first.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "match/effects/EffectTemplates.h"
#include "match/pieces/ItemRules.h"
#include "match/pieces/NormalItem.h"
#include "tests/match/PieceFixture.h"

namespace {

class ItemTest : public PieceFixture {
protected:
    // Counts the effect objects that are switched on in the pool kept for the ordinary piece's
    // effect. Objects switched off stay in the list and add 0, and a pool that has no entry yet
    // gives 0 instead of being created by the lookup.
    int ActivePieceEffects() const {
        auto it = pool->objectPools.find(effects->PF_DefaultPiece);
        int n = 0;
        if (it != pool->objectPools.end())
            for (auto* g : it->second) n += g->activeSelf();
        return n;
    }
};

// The loops below cover just the kinds listed here, so a new ItemType has to be added by hand or
// it goes untested. None and CondItem_Last are left out because the factory returns null for them.
const ItemType kEveryKind[] = {
    ItemType::Normal,       ItemType::Butterfly,    ItemType::Line_X,       ItemType::Line_Y,
    ItemType::Line_C,       ItemType::Bomb,         ItemType::Rainbow,      ItemType::Donut,
    ItemType::Spiral,       ItemType::JellyBear,    ItemType::TimeBomb,     ItemType::Mystery,
    ItemType::Chameleon,    ItemType::JellyMon,     ItemType::Ghost,        ItemType::Key,
    ItemType::BonusCross,   ItemType::BonusBomb,    ItemType::Misson_Food1, ItemType::Misson_Food2,
    ItemType::Misson_Food3, ItemType::Misson_Food4, ItemType::Misson_Food5, ItemType::Misson_Food6,
};

// Tests the numeric value of the enum, so renumbering ItemType changes which kinds take the food
// branches below.
bool IsFood(ItemType t) { return (int)t >= 100 && (int)t <= 105; }

TEST_F(ItemTest, TheFactoryMakesEveryKindWithItsTemplateValues) {
    for (ItemType type : kEveryKind) {
        SCOPED_TRACE(JsonMapper::EnumName(type));
        const ItemRule* rule = ItemRules::Find(type);
        ASSERT_NE(rule, nullptr);
        // Asked for directly, without Put, so the values compared are those the factory itself
        // leaves on the piece, before it is given a cell or a colour.
        Item* it = items->CreateItem(type);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->gameObject->transform()->parent(), field->transform());
        EXPECT_EQ(it->Match, rule->Match);
        EXPECT_EQ(it->Switch, rule->Switch);
        EXPECT_EQ(it->Drop, rule->Drop);
        EXPECT_EQ(it->m_Brust, rule->m_Brust);
        EXPECT_EQ(it->ArountBrust, rule->ArountBrust);
        EXPECT_EQ(it->HaveNextItem, rule->HaveNextItem);
        EXPECT_EQ(it->DestoryScore, rule->DestoryScore);
        EXPECT_EQ(it->List_KindSprite, rule->List_KindSprite);
        ASSERT_NE(it->m_SpriteRender, nullptr);
        // A misspelt sprite name in the rule table would otherwise show up only when that look is
        // drawn.
        for (auto& name : rule->List_KindSprite) EXPECT_TRUE(engine::SpriteAtlas::Exists(name)) << name;
        if (type == ItemType::Normal) {
            EXPECT_NE(dynamic_cast<NormalItem*>(it), nullptr);
        } else {
            // the special and stage pieces have their own classes (their own tests)
            EXPECT_EQ(dynamic_cast<NormalItem*>(it), nullptr);
        }
        it->Destroy();
    }
    EXPECT_EQ(items->CreateItem(ItemType::None), nullptr);
    EXPECT_EQ(items->CreateItem(ItemType::CondItem_Last), nullptr);
    // a piece given back is the one the next ask gets
    Item* a = items->CreateItem(ItemType::Bomb);
    a->Destroy();
    EXPECT_EQ(items->CreateItem(ItemType::Bomb), a);
}

TEST_F(ItemTest, TheRulesHoldWhatTheBoardExpectsOfEachKind) {
    std::set<ItemType> colourless{ItemType::Rainbow,      ItemType::Donut,        ItemType::Spiral,
                                  ItemType::Ghost,        ItemType::BonusCross,   ItemType::BonusBomb,
                                  ItemType::Misson_Food1, ItemType::Misson_Food2, ItemType::Misson_Food3,
                                  ItemType::Misson_Food4, ItemType::Misson_Food5, ItemType::Misson_Food6};
    for (ItemType type : kEveryKind) {
        SCOPED_TRACE(JsonMapper::EnumName(type));
        const ItemRule* r = ItemRules::Find(type);
        // colourless kinds would line up with each other
        if (colourless.count(type)) {
            EXPECT_FALSE(r->Match);
        } else {
            // The look is picked by colour value minus one, so sprites must come in full sets of
            // six: 6 or 12 names pass, 7 would leave colours without a look.
            EXPECT_EQ(r->List_KindSprite.size() % 6, 0u);  // one look per colour
        }
        // the eating piece and food leave only by their own rules
        if (type == ItemType::JellyMon || IsFood(type)) {
            EXPECT_FALSE(r->m_Brust);
        }
        // Relies on the order of the enum: the kinds numbered up to Rainbow must all be swappable,
        // falling and burstable, and of these only the rainbow does not match.
        if ((int)type <= (int)ItemType::Rainbow) {
            EXPECT_TRUE(r->Switch && r->Drop && r->m_Brust);
            EXPECT_EQ(r->Match, type != ItemType::Rainbow);
        }
    }
    EXPECT_TRUE(ItemRules::Find(ItemType::Donut)->ArountBrust);
    EXPECT_TRUE(ItemRules::Find(ItemType::Spiral)->ArountBrust);
    EXPECT_FALSE(ItemRules::Find(ItemType::Normal)->ArountBrust);
    EXPECT_TRUE(ItemRules::Find(ItemType::Mystery)->HaveNextItem);
}

// Puts a fresh piece of the kind on the same cell for three endings in turn: Brust, CombineBrust
// and Take. The counter done runs on through the first two, so it must read 1 and then 2.
TEST_F(ItemTest, EveryKindFinishesAHitAndAColourlessOneKeepsItsLook) {
    for (ItemType type : kEveryKind) {
        SCOPED_TRACE(JsonMapper::EnumName(type));
        // JellyMon is excepted where the colour is chosen: it is placed in blue even if its rule
        // says it does not match.
        bool colourless = !ItemRules::Find(type)->Match || IsFood(type);
        Item* it = Put(B(4, 4), type, colourless && type != ItemType::JellyMon ? ColorType::None : ColorType::BLUE);
        ASSERT_NE(it, nullptr);
        int done = 0;
        it->Brust([&done] { ++done; });
        // bombs hold their cell until their blast, a rainbow until its colour has burst, a
        // ghost until its bombs are set; every other kind completes at once
        const bool holds = type == ItemType::Bomb || type == ItemType::BonusBomb || type == ItemType::Rainbow ||
                           type == ItemType::Ghost;
        if (holds) app.RunFrames(100);
        EXPECT_EQ(done, 1);  // a hit never leaves its cell busy
        // Two more frames would expose a completion that is delivered a second time, which would
        // free the cell twice.
        app.RunFrames(2);
        EXPECT_EQ(done, 1);
        it = Put(B(4, 4), type, colourless && type != ItemType::JellyMon ? ColorType::None : ColorType::BLUE);
        // consumed in a combination: no ability of its own, except the ghost's
        it->CombineBrust(ItemType::None, [&done] { ++done; });
        if (type == ItemType::Ghost) app.RunFrames(90);
        EXPECT_EQ(done, 2);
        EXPECT_EQ(it->m_Conbinetype, ItemType::None);
        it = Put(B(4, 4), type, colourless && type != ItemType::JellyMon ? ColorType::None : ColorType::BLUE);
        int taken = 0;
        it->Take([&taken] { ++taken; });
        // food is carried off its exit in half a second; the rest at once
        if (IsFood(type)) {
            EXPECT_EQ(taken, 0);
            // Half a second is 30 ticks at 60 a second; the 31st leaves one to spare.
            app.RunFrames(31);
        }
        EXPECT_EQ(taken, 1);
        const auto& sprites = ItemRules::Find(type)->List_KindSprite;
        // Without a colour the first sprite counts; otherwise the index is the colour's value
        // minus one, so value 4 reads sprites[3]. Take must not have changed the look.
        std::string expected = it->m_Color == ColorType::None ? sprites[0] : sprites[(size_t)it->m_Color - 1];
        EXPECT_EQ(it->m_SpriteRender->spriteName(), expected);
        B(4, 4)->ItemDestroy();
    }
}

TEST_F(ItemTest, TheRainbowTakesColouredPartnersAndTheGhostTakesAnyPiece) {
    // The rainbow is in its own set, so two rainbows combine. The ghost is not: that pair is
    // accepted only when the ghost is the one asked.
    const std::set<ItemType> rainbowTakes{ItemType::Normal,    ItemType::Butterfly, ItemType::Line_X,
                                          ItemType::Line_Y,    ItemType::Line_C,    ItemType::Bomb,
                                          ItemType::Rainbow,   ItemType::JellyBear, ItemType::TimeBomb,
                                          ItemType::Mystery,   ItemType::Chameleon, ItemType::JellyMon,
                                          ItemType::Key};
    Item* rainbow = Put(B(1, 1), ItemType::Rainbow, ColorType::None);
    Item* ghost = Put(B(3, 1), ItemType::Ghost, ColorType::None);
    for (ItemType type : kEveryKind) {
        SCOPED_TRACE(JsonMapper::EnumName(type));
        EXPECT_EQ(rainbow->CheckCombine(type), rainbowTakes.count(type) == 1);
        EXPECT_TRUE(ghost->CheckCombine(type));
        Item* it = Put(B(5, 5), type, ColorType::BLUE);
        // the other kinds leave the choice to the rainbow or the ghost
        EXPECT_EQ(it->CheckCombine(ItemType::Rainbow), type == ItemType::Rainbow || type == ItemType::Ghost);
        EXPECT_EQ(it->CheckCombine(ItemType::Ghost), type == ItemType::Ghost);
    }
}

TEST_F(ItemTest, InitSetsUpAReusedPieceAfresh) {
    Item* it = Put(B(1, 1), ItemType::Normal, ColorType::GREEN);
    // The serial names one use of the object, not the object. Code that holds a piece across
    // frames can compare it to learn whether the pointer still means the same piece.
    uint64_t first = it->UseSerial();
    // Every field set from here on gets a value other than its starting one, so a reset missing
    // from Init shows up after the reuse. A new per-use field belongs both here and in the checks
    // below.
    it->m_BrustEffect = it->m_BrustScore = it->m_BrustArround = it->m_BrustSound = false;
    it->m_MissionApplied = true;
    it->m_WarpPassCount = 3;
    it->ItemDestoryTime = 0.5f;
    it->m_Conbinetype = ItemType::Bomb;
    it->transform()->localScale = {0.3f, 0.3f, 1};
    it->SetVisible(false);
    EXPECT_TRUE(it->IsSameUse(first));
    it->Destroy();
    // given back: not the piece that was hit any more
    EXPECT_FALSE(it->IsSameUse(first));
    Item* again = Put(B(2, 2), ItemType::Normal, ColorType::Rnd);
    // Must be the same object: on a newly made piece the checks that follow would pass without any
    // reset having happened.
    ASSERT_EQ(again, it);
    EXPECT_FALSE(again->IsSameUse(first));
    EXPECT_TRUE(again->IsSameUse(again->UseSerial()));
    EXPECT_TRUE(again->m_BrustEffect && again->m_BrustScore && again->m_BrustArround && again->m_BrustSound);
    EXPECT_FALSE(again->m_MissionApplied);
    EXPECT_EQ(again->m_WarpPassCount, 0);
    EXPECT_EQ(again->ItemDestoryTime, 0.25f);
    EXPECT_EQ(again->m_Conbinetype, ItemType::None);
    EXPECT_EQ(again->transform()->localScale, engine::Vector3::one());
    EXPECT_TRUE(again->m_SpriteRender->enabled());
    EXPECT_EQ(again->m_Board, B(2, 2));
    EXPECT_NE(again->m_Color, ColorType::Rnd);  // a colour in play was drawn
    // The colour was drawn at random, so the expected sprite is derived from the colour that came
    // out.
    EXPECT_EQ(again->m_SpriteRender->spriteName(), again->List_KindSprite[(size_t)again->m_Color - 1]);
}

TEST_F(ItemTest, ASpriteBeyondTheListIsLoggedAndTheOldOneKept) {
    Item* it = Put(B(0, 0), ItemType::Normal, ColorType::PURPLE);
    engine::LogCapture log;
    // The valid indexes are 0 to 5, so 6 and -1 are the nearest values outside on either side.
    // Both calls must be refused, hence two log entries.
    it->SetSprite(6);
    it->SetSprite(-1);
    EXPECT_EQ(log.Count("이미지 갯수를 넘어가는 세팅 : Normal"), 2u);
    EXPECT_EQ(it->m_SpriteRender->spriteName(), "item_purple");
}

TEST_F(ItemTest, TheRareColourIsDrawnAtItsRate) {
    struct Case {
        int colours;
        int rate;
        bool include;
        double last;   // share of the rare colour
        double other;  // share of each other colour
    };
    // Worked for 5 colours at rate 5: the rare one gets 5 / (10 * 5) = 0.1 and the other four
    // share 0.9, which is 0.225 each. For 6 colours at rate 3 it is 3 / 60 = 0.05, and 0.95 / 5 =
    // 0.19.
    const Case cases[] = {
        {5, 0, true, 0.2, 0.2},      // no rare colour: all alike
        {5, 10, true, 0.2, 0.2},     // at the full rate the rare colour is as common
        {5, 5, true, 0.1, 0.225},    // half rate: p / (10 n) and the rest shared
        {6, 3, true, 0.05, 0.19},
        {5, 5, false, 0.0, 0.25},    // without the rare colour at all
    };
    const ColorType all[] = {ColorType::RED, ColorType::YELLOW, ColorType::GREEN,
                             ColorType::BLUE, ColorType::PURPLE, ColorType::ORANGE};
    Item* it = Put(B(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours, rate " << c.rate);
        // The rare colour is the last in the stage's list: PURPLE when five are in play, ORANGE
        // when six are.
        stage.colours.assign(all, all + c.colours);
        stage.crazy = c.rate;
        std::map<ColorType, int> seen;
        // With this many draws the standard deviation of a share is about 0.002 at most, so the
        // tolerance of 0.01 does not fail by chance in practice.
        const int draws = 40000;
        for (int i = 0; i < draws; ++i) ++seen[it->GetColorRandom(c.include)];
        // Has to come before the share checks: seen[...] inserts a missing colour with count 0,
        // which would raise the size from 4 to 5 in the case without the rare colour.
        EXPECT_EQ(seen.size(), (size_t)(c.last > 0 ? c.colours : c.colours - 1));
        EXPECT_NEAR(seen[stage.colours.back()] / (double)draws, c.last, 0.01);
        for (int i = 0; i + 1 < c.colours; ++i) EXPECT_NEAR(seen[stage.colours[i]] / (double)draws, c.other, 0.01);
    }
}

TEST_F(ItemTest, AnotherColourIsAlwaysAnotherOrTheOwnWhenNoneIsLeft) {
    Item* it = Put(B(0, 0), ItemType::Normal, ColorType::RED);
    stage.colours = {ColorType::RED, ColorType::BLUE, ColorType::GREEN};
    for (int i = 0; i < 200; ++i) EXPECT_NE(it->GetColorRandomOther(true), ColorType::RED);
    // the only other colour is the rare one and it may not be drawn
    stage.colours = {ColorType::RED, ColorType::BLUE};
    // A rate above 0 makes the last colour, BLUE, the rare one. Passing false then leaves no
    // candidate, and the piece's own RED comes back.
    stage.crazy = 5;
    EXPECT_EQ(it->GetColorRandomOther(false), ColorType::RED);
    EXPECT_EQ(it->GetColorRandomOther(true), ColorType::BLUE);
    stage.colours = {ColorType::RED};
    it->SetColorRandomOther();
    EXPECT_EQ(it->m_Color, ColorType::RED);
}

TEST_F(ItemTest, NeighboursAreTheFourSideCells) {
    Item* c = Put(B(4, 4));
    // The four side cells, then two diagonals and a cell two columns away, which must all be
    // refused.
    for (auto [x, y, side] : {std::tuple{4, 3, true}, std::tuple{4, 5, true}, std::tuple{3, 4, true},
                              std::tuple{5, 4, true}, std::tuple{5, 5, false}, std::tuple{3, 3, false},
                              std::tuple{6, 4, false}}) {
        Item* n = Put(B(x, y), ItemType::Normal, ColorType::BLUE);
        EXPECT_EQ(c->CheackNeighbor(n), side) << x << "," << y;
    }
    EXPECT_FALSE(c->CheackNeighbor(c));
    EXPECT_FALSE(c->CheackNeighbor(nullptr));
}

TEST_F(ItemTest, AnOrdinaryPieceBurstsWithItsEffectAndSoundAndScoresByTheCombo) {
    auto* it = dynamic_cast<NormalItem*>(Put(B(3, 3), ItemType::Normal, ColorType::YELLOW));
    ASSERT_NE(it, nullptr);
    int done = 0;
    // The burst has to clear this mark itself, or the next hit on the piece would still count as a
    // rainbow's.
    it->m_isRainbowBurst = true;
    it->Brust([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(it->isRainbowBurst());
    EXPECT_EQ(ActivePieceEffects(), 1);
    EXPECT_EQ(Played("combo1"), 1);

    // a fed or gathered piece bursts without effect, sound or score
    app.RunFrames(2);
    it->m_BrustEffect = it->m_BrustSound = false;
    // Counted afresh, since the first burst's effect may have ended during the two frames. The
    // sound count is a running total and so stays at 1.
    int before = ActivePieceEffects();
    it->Brust([&done] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(ActivePieceEffects(), before);
    EXPECT_EQ(Played("combo1"), 1);

    it->DestoryScore = 20;
    stage.combo = 3;
    // With the combo the score is multiplied, 20 * 3 = 60; without it the plain 20 is returned.
    // Clearing m_BrustScore overrides both and gives 0.
    EXPECT_EQ(it->GetDestoryScore(true), 60);
    EXPECT_EQ(it->GetDestoryScore(false), 20);
    it->m_BrustScore = false;
    EXPECT_EQ(it->GetDestoryScore(true), 0);
    EXPECT_FALSE(it->CheckCombine(ItemType::Line_X));
}

TEST_F(ItemTest, AnOrdinaryPieceReportsItsColourGoalOnce) {
    Stage s = PlainStage();
    s.isOrderNMission = true;
    s.limit_Move = 20;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Yellow, 5}, {MissionType::OrderN, MissionKind::Red, 5}};
    Lay(s);
    missions->MissionSetting(csd);
    Item* it = Put(B(2, 2), ItemType::Normal, ColorType::YELLOW);
    // Three reports from one use of a piece count once, so 5 - 1 = 4 yellow are left and red stays
    // at 5. Init clears m_MissionApplied, which lets a reused piece report again.
    for (int i = 0; i < 3; ++i) it->MissionApply();
    EXPECT_EQ(missions->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Yellow), 4);
    EXPECT_EQ(missions->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Red), 5);
    // a stage piece made by this factory without its own class reports nothing yet
    Item* donut = Put(B(3, 2), ItemType::Donut, ColorType::None);
    donut->MissionApply();
    EXPECT_TRUE(donut->m_MissionApplied);
}

}  // namespace
