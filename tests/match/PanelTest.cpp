/*
 * Checks the board's panels kind by kind: the flags a panel is built with, what it does when hit,
 * and what it shows. A test usually lays a layer through Layer, calls Brust on it, and reads back
 * Defence, the sprite name, the sounds played and the effect copies active in the pool. Brust
 * tells its callback whether the hit counted, and the callback then books the goal with
 * MissionApply. Goal checks need the stage laid first and MissionSetting called after it. Static
 * counters, sounds and effects are mostly compared with a value read just before the action.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/BoxCollider2D.h"
#include "engine/Log.h"
#include "engine/ScriptedInput.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "match/effects/EffectTemplates.h"
#include "match/panels/BreadPanel.h"
#include "match/panels/CrackerPanel.h"
#include "match/panels/CreatorEmptyPanel.h"
#include "match/panels/CreatorPanel.h"
#include "match/panels/DefaultPanel.h"
#include "match/panels/EmptyPanel.h"
#include "match/panels/FixedPanel.h"
#include "match/panels/FoodArvPanel.h"
#include "match/panels/IceCagePanel.h"
#include "match/panels/IceCreamCreatorPanel.h"
#include "match/panels/IceCreamPanel.h"
#include "match/panels/JamPanel.h"
#include "match/panels/LollyCagePanel.h"
#include "match/panels/MagicColorPanel.h"
#include "match/panels/PanelRules.h"
#include "match/panels/S_TreePanel.h"
#include "match/panels/WaferPanel.h"
#include "match/panels/WarpInPanel.h"
#include "match/panels/WarpOutPanel.h"
#include "tests/match/PieceFixture.h"

namespace {

// SetUp of the base has already laid a plain stage without pieces, so a test that calls Layer
// straight away stacks its panel on a cell that has a floor tile.
class PanelTest : public PieceFixture {
protected:
    // a layer of that kind laid on cell (x, y) as a stage file lays it
    Panel* Layer(int x, int y, PanelType type, int def = 1) { return B(x, y)->GenPanel(type, def, 0, std::nullopt); }
    // Counts the objects in the pool's list for this prefab that are still active, so copies
    // switched off again are left out. It uses find because the method is const and a prefab
    // without a list must give 0, not a new entry.
    int ActiveCopies(const Prefab* prefab) const {
        auto it = pool->objectPools.find(prefab);
        int n = 0;
        if (it != pool->objectPools.end())
            for (auto* g : it->second) n += g->activeSelf();
        return n;
    }
};

// Runs the rule table against the factory in both directions: each row must produce a panel
// carrying the row's flags, and each named PanelType must have a row. A new enum value without a
// row fails in the second loop.
TEST_F(PanelTest, TheFactoryMakesEveryKindWithItsFlags) {
    for (const PanelRule& r : PanelRules::All()) {
        SCOPED_TRACE(JsonMapper::EnumName(r.type));
        Panel* p = panels->CreatePanel(r.type, B(0, 0)->transform());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->transform()->parent(), B(0, 0)->transform());
        EXPECT_EQ(p->ItemExist, r.ItemExist);
        EXPECT_EQ(p->ItemDrop, r.ItemDrop);
        EXPECT_EQ(p->ItemMatch, r.ItemMatch);
        EXPECT_EQ(p->ItemSwitch, r.ItemSwitch);
        EXPECT_EQ(p->ItemBrust, r.ItemBrust);
        EXPECT_EQ(p->PanelBrust, r.PanelBrust);
        EXPECT_EQ(p->PanelDestroy, r.PanelDestroy);
        EXPECT_EQ(p->ArountBrust, r.ArountBrust);
        EXPECT_EQ(p->TogetherMission, r.TogetherMission);
        EXPECT_EQ(p->DestoryScore, r.DestoryScore);
        EXPECT_EQ(p->List_Sprite, r.List_Sprite);
        // The names come from the table as plain text, so a misspelt sprite shows up here as a
        // missing atlas entry.
        for (auto& name : r.List_Sprite) EXPECT_TRUE(engine::SpriteAtlas::Exists(name)) << name;
        // The shared info for a kind is checked apart from the created panel, since code can ask
        // for the flags without making one.
        const Panel* info = panels->GetPanelInfo(r.type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ItemExist, r.ItemExist);
        EXPECT_EQ(info->PanelDestroy, r.PanelDestroy);
        EXPECT_EQ(info->TogetherMission, r.TogetherMission);
        // The panel goes back to the pool before the next row, so the panels do not pile up under
        // cell (0, 0).
        ObjectPool::Return(p->gameObject);
    }
    // every kind of the stage files has a row
    for (int v = -40; v <= 110; ++v) {
        auto name = JsonMapper::EnumName((PanelType)v);
        // Values without an enumerator are skipped: their name is empty or is the number itself,
        // such as "57" or "-12". The cast matters because isdigit is undefined for a negative
        // char.
        if (name.empty() || std::isdigit((unsigned char)name[0]) || name[0] == '-') continue;
        EXPECT_NE(PanelRules::Find((PanelType)v), nullptr) << name;
    }
}

// Compares the exact dynamic class, so a panel of a class derived from the expected one would fail
// too. Two creator kinds are listed with the same CreatorPanel class, so kind and class are not
// one to one.
TEST_F(PanelTest, EachSingleCellKindIsItsOwnClass) {
    const std::pair<PanelType, const std::type_info&> kinds[] = {
        {PanelType::Default_Full, typeid(DefaultPanel)},       {PanelType::Default_Empty, typeid(EmptyPanel)},
        {PanelType::Fixed_Block, typeid(FixedPanel)},          {PanelType::Bread_Block, typeid(BreadPanel)},
        {PanelType::IceCream_Creator, typeid(IceCreamCreatorPanel)}, {PanelType::IceCream_Block, typeid(IceCreamPanel)},
        {PanelType::Cracker, typeid(CrackerPanel)},            {PanelType::S_Tree, typeid(S_TreePanel)},
        {PanelType::MagicColor, typeid(MagicColorPanel)},      {PanelType::Wafer_floor, typeid(WaferPanel)},
        {PanelType::Jam, typeid(JamPanel)},                    {PanelType::Lolly_Cage, typeid(LollyCagePanel)},
        {PanelType::Ice_Cage, typeid(IceCagePanel)},           {PanelType::Creator_Empty, typeid(CreatorEmptyPanel)},
        {PanelType::Creator_Food, typeid(CreatorPanel)},       {PanelType::Creator_Key_TimeBomb, typeid(CreatorPanel)},
        {PanelType::FoodArrive, typeid(FoodArvPanel)},         {PanelType::Warp_In, typeid(WarpInPanel)},
        {PanelType::Warp_Out, typeid(WarpOutPanel)},
    };
    for (auto& [type, cls] : kinds) {
        Panel* p = panels->CreatePanel(type, field->transform());
        ASSERT_NE(p, nullptr);
        // Dereferencing p makes typeid look at the object itself; typeid(p) would only name the
        // pointer type.
        EXPECT_EQ(typeid(*p), cls) << JsonMapper::EnumName(type);
    }
}

// Lays one kind at a time on cell (4, 4) and asks the cell, not the panel, so this covers how
// Board turns its layers' flags into answers.
TEST_F(PanelTest, TheCellRulesFollowFromTheFlags) {
    Lay(PlainStage());
    struct Case {
        PanelType type;
        bool fixed, cage, itemExist, brustDestroy, around, neverMission;
    };
    const Case cases[] = {
        // holes and fixed blocks hold no piece and are never destroyed
        {PanelType::Default_Empty, true, false, false, false, false, true},
        {PanelType::Fixed_Block, true, false, false, false, false, true},
        {PanelType::Creator_Empty, true, false, false, false, false, true},
        {PanelType::IceCream_Creator, true, false, false, false, false, true},
        {PanelType::JewelTree_A, true, false, false, false, true, true},
        // cages keep a piece in place
        {PanelType::Lolly_Cage, false, true, true, true, false, false},
        {PanelType::Ice_Cage, false, true, true, true, false, false},
        {PanelType::Bottle_Cage, false, true, true, false, false, false},
        // blockers are hit by matches next to them
        {PanelType::Bread_Block, false, false, false, true, true, false},
        {PanelType::Cracker, false, false, false, true, true, false},
        {PanelType::IceCream_Block, false, false, false, true, true, false},
        {PanelType::S_Tree, false, false, false, true, true, false},
        {PanelType::CandyBar_Cage, false, false, false, true, true, false},
        // floors
        {PanelType::Wafer_floor, false, false, true, true, false, false},
        {PanelType::Jam, false, false, true, false, false, false},
        {PanelType::MagicColor, false, false, true, false, false, false},
        {PanelType::Creator_Food, false, false, true, false, false, false},
        // a ring cell holds no piece; candy bars take no ordinary hit
        {PanelType::Ring, false, false, false, false, false, false},
        {PanelType::CandyBar_R4_A, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JsonMapper::EnumName(c.type));
        Board* b = B(4, 4);
        // Clears the layer of the case before; otherwise a fixed block laid earlier would still
        // count towards the answers of the next kind.
        b->PanelDestroy();
        // For a cracker def is the colour it breaks for, not a number of hits, so it gets 1 where
        // the other kinds get 2.
        ASSERT_NE(Layer(4, 4, c.type, c.type == PanelType::Cracker ? 1 : 2), nullptr);
        EXPECT_EQ(b->IsPanelFixed(), c.fixed);
        EXPECT_EQ(b->IsPanelCage(), c.cage);
        EXPECT_EQ(b->IsPanelItemExist(), c.itemExist);
        EXPECT_EQ(b->IsPanelBrustDestroy(), c.brustDestroy);
        EXPECT_EQ(b->IsPanelArountBrust(), c.around);
        EXPECT_EQ(b->IsPanelNeverMission(), c.neverMission);
    }
}

// Each case lays one panel, hits it the given number of times and compares the callback results,
// the remaining Defence, the sounds, the effects and the goal. Counted hits lower Defence by one:
// Ice_Cage starts at 3, takes 2 and ends at 1. Kinds that refuse hits keep their Defence and
// report false each time.
TEST_F(PanelTest, HitsOnEachSingleCellKind) {
    struct Case {
        PanelType type;
        int def;
        int hits;
        std::vector<bool> counted;  // per hit
        int defenceAfter;
        const char* sound;  // once per counted hit, "" for none
        const Prefab* effect;
        MissionType goalType;
        MissionKind goal;  // None: reports nothing
    };
    const Case cases[] = {
        {PanelType::Bread_Block, 3, 3, {true, true, true}, 0, "bread_destroy", &EffectTemplates::PF_BreadEffect,
         MissionType::OrderN, MissionKind::Bread},
        {PanelType::Wafer_floor, 2, 2, {true, true}, 0, "w_crush", &EffectTemplates::PF_WaferEffect, MissionType::Wafer,
         MissionKind::Wafer},
        {PanelType::IceCream_Block, 2, 1, {true}, 1, "icecream_removed", &EffectTemplates::PF_IceCreamEffect,
         MissionType::IceCream, MissionKind::IceCream},
        {PanelType::Lolly_Cage, 2, 2, {true, true}, 0, "cage_destroy", &EffectTemplates::PF_LollyCageEffect,
         MissionType::OrderN, MissionKind::LollyCage},
        {PanelType::Ice_Cage, 3, 2, {true, true}, 1, "ice_crush", &EffectTemplates::PF_IceCageEffect,
         MissionType::OrderN, MissionKind::IceCage},
        {PanelType::S_Tree, 2, 1, {true}, 1, "defense_destroy", &EffectTemplates::PF_S_TreeEffect, MissionType::OrderN,
         MissionKind::S_Tree},
        {PanelType::Cracker, 1, 1, {true}, 0, "cracker_destroy", &EffectTemplates::PF_CrackerEffect,
         MissionType::OrderN, MissionKind::Cracker},
        {PanelType::Fixed_Block, 1, 2, {false, false}, 1, "", nullptr, MissionType::OrderN, MissionKind::None},
        {PanelType::IceCream_Creator, 1, 1, {false}, 1, "", nullptr, MissionType::OrderN, MissionKind::None},
        {PanelType::MagicColor, 1, 1, {false}, 1, "", nullptr, MissionType::OrderN, MissionKind::None},
        {PanelType::Creator_Empty, 1, 1, {false}, 1, "", nullptr, MissionType::OrderN, MissionKind::None},
        {PanelType::Creator_Sprial, 1, 1, {false}, 1, "", nullptr, MissionType::OrderN, MissionKind::None},
        {PanelType::Default_Empty, 1, 1, {false}, 1, "", nullptr, MissionType::OrderN, MissionKind::None},
        {PanelType::Jam, 1, 1, {false}, 1, "", nullptr, MissionType::Jam, MissionKind::Jam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JsonMapper::EnumName(c.type));
        Stage s = PlainStage();
        s.limit_Move = 20;
        s.isOrderNMission = s.isWaferMission = s.isIceCreamMission = s.isJamMission = true;
        // The goal of 10 exceeds the hits of any case, so the count left cannot reach zero and
        // hide a hit.
        if (c.goal != MissionKind::None) s.missionInfo = {{c.goalType, c.goal, 10}};
        // laid from the stage file, so the goal counts what the layout holds
        s.panels[4 + 9 * 4].listinfo.push_back({c.type, c.def, 0, std::nullopt});
        // The layer was pushed at index 4 + 9 * 4 = 40, which is x + 9 * y for cell (4, 4), behind
        // the floor tile already in that list.
        Lay(s);
        missions->MissionSetting(csd);
        // Read after MissionSetting, which sets the goals up from the stage just laid; an earlier
        // reading would not belong to this case.
        int goalBefore = c.goal == MissionKind::None ? 0 : missions->GetMissionLeftCnt(c.goalType, c.goal);
        int soundBefore = *c.sound ? Played(c.sound) : 0;
        int effectsBefore = c.effect ? ActiveCopies(c.effect) : 0;
        ASSERT_FALSE(B(4, 4)->m_ListPanel.empty());
        // The last entry is the top layer. The check of its type below makes sure the hits go to
        // the panel under test and not to the floor.
        Panel* p = B(4, 4)->m_ListPanel.back();
        ASSERT_EQ(p->m_PanelType, c.type);
        std::vector<bool> counted;
        int reported = 0;
        for (int i = 0; i < c.hits; ++i) {
            int calls = 0;
            p->Brust(nullptr, [&](bool ok, Panel* who) {
                ++calls;
                EXPECT_EQ(who, p);
                counted.push_back(ok);
                // The goal is booked here, by the receiver of the callback, and only for a hit
                // that counted. That makes reported the number that sounds, effects and goal must
                // all match.
                if (ok) p->MissionApply(), ++reported;
            });
            EXPECT_EQ(calls, 1);  // exactly once
            app.Step();
        }
        // Compares hit by hit, so a right total in the wrong order still fails.
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(p->Defence, c.defenceAfter);
        if (*c.sound) {
            EXPECT_EQ(Played(c.sound) - soundBefore, reported);
        }
        if (c.effect) {
            // Effects of earlier hits must still be active at this point: the bread takes three
            // hits with a Step after each, and three copies are expected.
            EXPECT_EQ(ActiveCopies(c.effect) - effectsBefore, reported);
        }
        // Jam is left out because its goal moves when it is created;
        // JamLaidDuringPlayReportsItsGoal covers that.
        if (c.goal != MissionKind::None && c.type != PanelType::Jam) {
            EXPECT_EQ(goalBefore - missions->GetMissionLeftCnt(c.goalType, c.goal), reported);
        }
    }
}

// Follows bread from 3 to 0: the sprite goes panel_bread_3, panel_bread_2, panel_bread_1, and the
// hit that brings Defence to 0 leaves panel_bread_1 in place.
TEST_F(PanelTest, ASpriteFollowsTheDefenceAndKeepsItsLastLookAtZero) {
    Panel* bread = Layer(2, 2, PanelType::Bread_Block, 3);
    EXPECT_EQ(bread->m_SpriteRender->spriteName(), "panel_bread_3");
    // An empty callback is passed on purpose: Brust has to work when nobody listens for the
    // result.
    bread->Brust(nullptr, {});
    EXPECT_EQ(bread->m_SpriteRender->spriteName(), "panel_bread_2");
    bread->Brust(nullptr, {});
    bread->Brust(nullptr, {});
    EXPECT_EQ(bread->Defence, 0);
    EXPECT_EQ(bread->m_SpriteRender->spriteName(), "panel_bread_1");
    // beyond the drawn levels the last sprite stays
    Panel* big = Layer(3, 2, PanelType::Bread_Block, 9);
    EXPECT_EQ(big->m_SpriteRender->spriteName(), "panel_bread_1");
    // 5 has a sprite of its own and 7 has none, so the second call must change nothing. Falling
    // back to a fixed sprite would fail here.
    big->SetSprite(5);
    big->SetSprite(7);
    EXPECT_EQ(big->m_SpriteRender->spriteName(), "panel_bread_5");
}

// The shade follows the parity of x + y: even is light, odd is dark.
TEST_F(PanelTest, TheFloorIsACheckerboard) {
    EXPECT_EQ(B(0, 0)->m_DefaultPanel->m_SpriteRender->spriteName(), "tile_light");
    EXPECT_EQ(B(1, 1)->m_DefaultPanel->m_SpriteRender->spriteName(), "tile_light");
    EXPECT_EQ(B(1, 0)->m_DefaultPanel->m_SpriteRender->spriteName(), "tile_dark");
    EXPECT_EQ(B(0, 1)->m_DefaultPanel->m_SpriteRender->spriteName(), "tile_dark");
    // 8 + 3 = 11 is odd, hence dark; this cell also shows the pattern holds away from the corner.
    EXPECT_EQ(B(8, 3)->m_DefaultPanel->m_SpriteRender->spriteName(), "tile_dark");
}

// Brust gets the cell the hit came from. The cracker compares that cell's piece with its own
// colour, and nullptr stands for a direct hit, which skips the comparison.
TEST_F(PanelTest, ACrackerBreaksOnlyForItsColourFromTheSide) {
    Put(B(3, 4), ItemType::Normal, ColorType::BLUE);
    Put(B(5, 4), ItemType::Normal, ColorType::RED);
    // The result starts as false, so a Brust that never called back would look like a refused hit.
    auto hit = [](Panel* p, Board* from) {
        bool result = false;
        p->Brust(from, [&result](bool ok, Panel*) { result = ok; });
        return result;
    };
    auto* red = dynamic_cast<CrackerPanel*>(Layer(4, 4, PanelType::Cracker, (int)ColorType::RED));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->m_Color, ColorType::RED);
    EXPECT_EQ(red->m_SpriteRender->spriteName(), "panel_cracker_red");
    EXPECT_FALSE(hit(red, B(3, 4)));  // a blue match next to it
    // A refused hit must leave Defence alone, as it still holds the colour's number.
    EXPECT_EQ(red->Defence, (int)ColorType::RED);
    {
        // The block ends the capture's life after this one hit, so the message is tied to the
        // empty neighbour.
        engine::LogCapture log;
        // No piece was put on (4, 3), so there is no colour to compare; the hit is refused and a
        // message is logged.
        EXPECT_FALSE(hit(red, B(4, 3)));  // nothing there
        EXPECT_TRUE(log.Contains("아이템은 무조껀 있을꺼라고 예상했는데 어떻게 타는거지??"));
    }
    EXPECT_TRUE(hit(red, B(5, 4)));  // a red one
    // One accepted hit goes straight to 0 from whatever number the colour has; it does not count
    // down.
    EXPECT_EQ(red->Defence, 0);
    // a direct hit breaks any colour
    auto* green = dynamic_cast<CrackerPanel*>(Layer(6, 6, PanelType::Cracker, (int)ColorType::GREEN));
    EXPECT_TRUE(hit(green, nullptr));
    // laid with 7 it takes a colour in play
    stage.colours = {ColorType::PURPLE};
    auto* rnd = dynamic_cast<CrackerPanel*>(Layer(7, 7, PanelType::Cracker, (int)ColorType::Rnd));
    // PURPLE is the only colour the stage offers now, so the random pick has one outcome and the
    // check does not depend on the seed.
    EXPECT_EQ(rnd->m_Color, ColorType::PURPLE);
    EXPECT_EQ(rnd->m_SpriteRender->spriteName(), "panel_cracker_purple");
}

// Covers the weighted draw by itself first, then a whole tree: the piece may appear only with the
// hit that takes Defence to 0.
TEST_F(PanelTest, TheTreeLeavesAWeightedPieceWhenItsLastCrownGoes) {
    // the draw walks the running sum: the first index whose sum exceeds it
    const std::vector<int> w{0, 3, 0, 2, 5};
    // The running sums of these weights are 0, 3, 3, 5, 10. A draw of 0 to 2 gives index 1, 3 or 4
    // gives index 3, and 5 to 9 gives index 4; indices with weight 0 are never picked.
    EXPECT_EQ(S_TreePanel::PickIndex(w, 0), 1);
    EXPECT_EQ(S_TreePanel::PickIndex(w, 2), 1);
    EXPECT_EQ(S_TreePanel::PickIndex(w, 3), 3);
    EXPECT_EQ(S_TreePanel::PickIndex(w, 4), 3);
    EXPECT_EQ(S_TreePanel::PickIndex(w, 5), 4);
    // 99 is past the total of 10, so no sum exceeds it and the pick falls back to index 0.
    EXPECT_EQ(S_TreePanel::PickIndex(w, 99), 0);
    S_TreeData none;
    none.InitTotal();
    EXPECT_EQ(S_TreePanel::DrawIndex(&none, 0), 0);  // no weights: no range to draw from

    // a row with only the time bomb always leaves one, of a colour in play
    items->m_S_TreeData = S_TreeData{};
    items->m_S_TreeData.List_Prob[2][9] = 4;
    // The total depends on the weights, so it is worked out again after the table is changed.
    items->m_S_TreeData.InitTotal();
    Stage s = PlainStage();
    s.S_Tree_SettingType = S_TreeSettingType::Normal;
    Lay(s);
    // Three trees in a row, because a single draw could give the time bomb by luck.
    for (int i = 0; i < 3; ++i) {
        Board* b = B(i, 5);
        Panel* tree = Layer(i, 5, PanelType::S_Tree, 2);
        tree->Brust(nullptr, {});
        EXPECT_EQ(b->m_Item, nullptr);  // one crown left
        tree->Brust(nullptr, {});
        ASSERT_NE(b->m_Item, nullptr);
        EXPECT_EQ(b->m_Item->m_ItemType, ItemType::TimeBomb);
        // The drawn outcome must end up as a real colour: neither the missing one nor the
        // placeholder for a random one may reach the piece.
        EXPECT_NE(b->m_Item->m_Color, ColorType::None);
        EXPECT_NE(b->m_Item->m_Color, ColorType::Rnd);
    }
    EXPECT_EQ(S_TreePanel::OutcomeOf(5).color, ColorType::None);   // a rainbow has no colour
    EXPECT_EQ(S_TreePanel::OutcomeOf(13).type, ItemType::Ghost);
}

// The counts are static and outlive a test, so only the differences from the starting values are
// checked.
TEST_F(PanelTest, IceCreamIsCountedWhileOutAndMarksItsHit) {
    int blocks = IceCreamPanel::m_Count, sources = IceCreamCreatorPanel::m_Count;
    Panel* a = Layer(1, 1, PanelType::IceCream_Block, 2);
    Layer(2, 1, PanelType::IceCream_Block, 1);
    Panel* src = Layer(3, 1, PanelType::IceCream_Creator);
    EXPECT_EQ(IceCreamPanel::m_Count, blocks + 2);
    EXPECT_EQ(IceCreamCreatorPanel::m_Count, sources + 1);
    // Cleared first, because the flag is static and an earlier hit could have left it true.
    IceCreamPanel::m_IceCreamBrust = false;
    a->Brust(nullptr, {});
    EXPECT_TRUE(IceCreamPanel::m_IceCreamBrust);
    // Removing the panel from its cell lowers the count; the hit before it did not destroy the
    // block, which started with Defence 2.
    B(1, 1)->PanelDestroy(a);
    EXPECT_EQ(IceCreamPanel::m_Count, blocks + 1);
    // the source's swirl turns clockwise at 150 degrees a second
    float before = src->m_SpriteRender->transform()->localRotationZ;
    // Sixty frames are one second of game time, hence a change of -150. The plain subtraction
    // works only while the angle is not wrapped into a fixed range.
    app.RunFrames(60);
    EXPECT_NEAR(src->m_SpriteRender->transform()->localRotationZ - before, -150, 0.5);
}

TEST_F(PanelTest, JamLaidDuringPlayReportsItsGoal) {
    Stage s = PlainStage();
    s.limit_Move = 20;
    s.isJamMission = true;
    s.missionInfo = {{MissionType::Jam, MissionKind::Jam, 30}};
    Lay(s);
    missions->MissionSetting(csd);
    int left = missions->GetMissionLeftCnt(MissionType::Jam, MissionKind::Jam);
    Panel* jam = Layer(2, 6, PanelType::Jam);
    // Layer and Create together must report exactly once: one off the goal, one sound and one
    // effect.
    jam->Create();
    EXPECT_EQ(missions->GetMissionLeftCnt(MissionType::Jam, MissionKind::Jam), left - 1);
    EXPECT_EQ(Played("icecream_grows"), 1);
    EXPECT_EQ(ActiveCopies(&EffectTemplates::PF_JamEffect), 1);
}

// The handle has its own renderer beside the panel's main one, so it can turn while the body stays
// still.
TEST_F(PanelTest, ACreatorTurnsItsHandleOnceAPieceIsMade) {
    auto* creator = dynamic_cast<CreatorPanel*>(Layer(5, 0, PanelType::Creator_Key));
    ASSERT_NE(creator, nullptr);
    ASSERT_NE(creator->sr_handle, nullptr);
    EXPECT_NE(creator->sr_handle, creator->m_SpriteRender);
    EXPECT_EQ(creator->m_SpriteRender->spriteName(), "panel_creator_key");
    creator->AddAction();
    app.RunFrames(15);
    // Read in mid-turn; negative angles are clockwise, so below -180 means more than half a turn
    // is done after 15 frames.
    float mid = creator->sr_handle->transform()->localRotationZ;
    EXPECT_LT(mid, -180);  // out-quart: most of the turn early
    app.RunFrames(20);
    // After 35 frames the turn is over and the angle is back at exactly 0, not left at a full
    // negative turn.
    EXPECT_EQ(creator->sr_handle->transform()->localRotationZ, 0);
}

TEST_F(PanelTest, AHoleCutsItsMaskInTheCellsPlane) {
    auto* hole = dynamic_cast<EmptyPanel*>(Layer(0, 8, PanelType::Default_Empty));
    ASSERT_NE(hole, nullptr);
    ASSERT_NE(hole->m_Mask, nullptr);
    EXPECT_FLOAT_EQ(hole->m_Mask->localPosition.x, -0.36f);
    EXPECT_FLOAT_EQ(hole->m_Mask->localPosition.y, -0.36f);
    // Compares world depth, so an offset anywhere between the mask and its parents would show up.
    EXPECT_NEAR(hole->m_Mask->position().z, B(0, 8)->GetBoardPos().z, 1e-5);
}

TEST_F(PanelTest, ABoosterAimedAtACellWithoutAPieceGoesOffThroughItsPanel) {
    Layer(4, 2, PanelType::Bread_Block, 2);
    stage.touch = TouchState::CashItemUse;
    engine::ScriptedInput::Tap(engine::ScriptedInput::ScreenPointOf(B(4, 2)->m_ListPanel.back()->gameObject));
    app.Step();
    // An ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(stage.boosters.size(), 1u);
    EXPECT_EQ(stage.boosters[0], B(4, 2));
    // only what stands in for a piece and can be hit takes the tap
    EXPECT_NE(B(4, 2)->m_ListPanel.back()->GetComponent<engine::BoxCollider2D>(), nullptr);
    // These four fail one condition each way: holes and fixed blocks hold no piece but cannot be
    // destroyed, while wafer floors and ice cages can be destroyed but leave the piece in the cell
    // to take the tap.
    for (PanelType t : {PanelType::Default_Empty, PanelType::Fixed_Block, PanelType::Wafer_floor, PanelType::Ice_Cage})
        EXPECT_EQ(Layer(7, 7, t)->GetComponent<engine::BoxCollider2D>(), nullptr) << JsonMapper::EnumName(t);
    // not while the board is busy
    stage.step = StepType::Matching;
    // The touch state is still CashItemUse, so the step alone must be what keeps this second tap
    // from adding a booster.
    engine::ScriptedInput::Tap(engine::ScriptedInput::ScreenPointOf(B(4, 2)->m_ListPanel.back()->gameObject));
    app.Step();
    EXPECT_EQ(stage.boosters.size(), 1u);
}

}  // namespace
