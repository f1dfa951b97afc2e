// Stage pieces in the real game scene: the per-move steps meeting real time bombs, bears and
// chameleons.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "match/pieces/JellyMon.h"
#include "match/pieces/TimeBombItem.h"
#include "core/TableDataManager.h"
#include "engine/UILabel.h"
#include "tests/match/MatchStageFixture.h"
#include "ui/screens/UI_ThreeMatch.h"

namespace {

class StagePieceStageTest : public MatchStageTest {
protected:
    // a 6 x 6 board with no line and one move: swapping (2,0) and (3,0) lines up three reds
    // in the top row; plus a cell of its own at (8,8), out of reach of every line
    static Stage Board6(std::vector<MissionInfo> goals = {{MissionType::OrderN, MissionKind::Red, 999}}) {
        std::vector<std::string> rows;
        for (int y = 0; y < 6; ++y) {
            std::string r;
            for (int x = 0; x < 6; ++x) r += "RYGB"[(x + 2 * y) % 4];
            rows.push_back(r + "###");
        }
        rows[0][1] = rows[0][3] = 'R';
        rows.push_back("#########");
        rows.push_back("#########");
        rows.push_back("########P");
        return Draw(rows, 20, std::move(goals));
    }
    static void Place(Stage& s, int x, int y, ItemType type, ColorType color) {
        s.items[x + 9 * y] = type;
        s.colors[x + 9 * y] = color;
    }
    // any accepted swap of the waiting board
    void AnyMove() {
        for (Board* b : mm->m_ListBoard) {
            auto to = mm->GetCanSwitching(b);
            if (to.empty()) continue;
            Swap(b->X, b->Y, to[0]->X, to[0]->Y);
            return;
        }
        FAIL() << "no move on the board";
    }
    TimeBombItem* BombAt(int x, int y) const { return dynamic_cast<TimeBombItem*>(B(x, y)->m_Item); }
    // the continue offers the stage asks for
    void RecordContinues() {
        mm->hooks.openContinuePop = [this](int type, int) { continues.push_back(type); };
    }
    std::vector<int> continues;
};

TEST_F(StagePieceStageTest, ATimeBombCountsEachMoveAndFailsWithItsOwnContinueWhenItRunsOut) {
    Stage s = Board6();
    s.isOrderSMission = true;
    s.TimeBomb_FirstCount = 2;
    Place(s, 8, 8, ItemType::TimeBomb, ColorType::PURPLE);
    Play(s);
    RecordContinues();
    ASSERT_TRUE(Settle());
    ASSERT_NE(BombAt(8, 8), nullptr);
    EXPECT_EQ(BombAt(8, 8)->m_TimeBombCnt(), 2);  // the stage's count; the start is no move

    Swap(2, 0, 3, 0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(BombAt(8, 8)->m_TimeBombCnt(), 1);

    AnyMove();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mm->m_MatchState, MatchState::GameFail);
    EXPECT_EQ(mission->m_FailType, FailType::TimeBombOver);
    EXPECT_EQ(continues, std::vector<int>{5});
    EXPECT_EQ(BombAt(8, 8)->m_TimeBombCnt(), 0);

    // the continue gives every bomb five more moves and play goes on
    mission->ContinueBonus(5);
    EXPECT_EQ(BombAt(8, 8)->m_TimeBombCnt(), 5);
    EXPECT_EQ(BombAt(8, 8)->m_TextMesh->text(), "5");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Waiting());
    AnyMove();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(BombAt(8, 8)->m_TimeBombCnt(), 4);
    EXPECT_EQ(continues.size(), 1u);
}

TEST_F(StagePieceStageTest, TheMoveThatMeetsTheLastGoalClearsThoughABombRunsOutInIt) {
    Stage s = Board6({{MissionType::OrderN, MissionKind::Red, 3}});
    s.TimeBomb_FirstCount = 1;
    Place(s, 8, 8, ItemType::TimeBomb, ColorType::PURPLE);
    Play(s);
    RecordContinues();
    ASSERT_TRUE(Settle());
    Swap(2, 0, 3, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BombAt(8, 8)->m_TimeBombCnt(), 0);
    EXPECT_TRUE(mm->m_MatchState == MatchState::BonusTime || mm->m_MatchState == MatchState::GameClear);
    EXPECT_TRUE(continues.empty());
}

TEST_F(StagePieceStageTest, ABearJumpThatLinesUpItsColourIsMatchedAndCounted) {
    Stage s = Board6();
    s.isBearMission = true;
    s.missionInfo.push_back({MissionType::Bear, MissionKind::Bear, 5});
    // two purples in row 1; the purple bear below the first cell of the row climbs into it
    Place(s, 1, 1, ItemType::Normal, ColorType::PURPLE);
    Place(s, 2, 1, ItemType::Normal, ColorType::PURPLE);
    Place(s, 0, 2, ItemType::JellyBear, ColorType::PURPLE);
    Play(s);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(B(0, 2)->m_Item->m_ItemType, ItemType::JellyBear);
    Swap(2, 0, 3, 0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(NoMatchStanding());
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear), 4);
    EXPECT_EQ(mm->LiveCount(ItemType::JellyBear), 0);
}

TEST_F(StagePieceStageTest, AChameleonTakesAnotherColourAfterEachMoveAndShowsItsPlainLook) {
    Stage s = Board6();
    Place(s, 8, 8, ItemType::Chameleon, ColorType::PURPLE);
    Play(s);
    ASSERT_TRUE(Settle());
    Item* cham = B(8, 8)->m_Item;
    ASSERT_NE(cham, nullptr);
    const char* names[] = {"", "red", "yellow", "green", "blue", "purple", "orange"};
    ColorType before = cham->m_Color;
    Swap(2, 0, 3, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(B(8, 8)->m_Item, cham);
    EXPECT_NE(cham->m_Color, before);
    EXPECT_NE(cham->m_Color, ColorType::None);
    EXPECT_EQ(cham->m_SpriteRender->spriteName(), std::string("item_chameleon_") + names[(int)cham->m_Color]);
    EXPECT_FLOAT_EQ(cham->m_SpriteRender->color.a, 1.f);
    before = cham->m_Color;
    AnyMove();
    ASSERT_TRUE(Settle());
    EXPECT_NE(cham->m_Color, before);
}

TEST_F(StagePieceStageTest, AnEatingPieceFedElevenIsFullThenATapAndACellDropItThereHungryInANewColour) {
    Stage s = Board6();
    Place(s, 1, 0, ItemType::JellyMon, ColorType::RED);
    Place(s, 8, 8, ItemType::JellyMon, ColorType::PURPLE);
    Play(s);
    ASSERT_TRUE(Settle());
    auto* jm = dynamic_cast<JellyMon*>(B(1, 0)->m_Item);
    ASSERT_NE(jm, nullptr);
    jm->m_EatCnt = 9;
    // not full yet: a tap selects nothing
    jm->OnPress(true);
    jm->OnPress(false);
    EXPECT_EQ(mm->m_TouchState, TouchState::Switching);

    // the line of three holds it: it eats the other two and stays
    Swap(2, 0, 3, 0);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(B(1, 0)->m_Item, jm);
    EXPECT_EQ(jm->m_EatCnt, 11);
    EXPECT_TRUE(jm->m_IsFull());
    EXPECT_EQ(jm->m_SpriteRender->spriteName(), "item_jellymon_red_full");
    EXPECT_TRUE(jm->TouchEffect->activeSelf());
    const int moves = mm->m_CSD.limit_Move;

    // a tap selects it, a second tap lets it go, a third selects it again
    // (the HUD shows its hint while one is picked up)
    engine::GameObject* hint = UI_ThreeMatch::Instance ? UI_ThreeMatch::Instance->UI_JellyMonText : nullptr;
    ASSERT_NE(hint, nullptr);
    const std::string hintText = TableDataManager::Instance()->GetLocalizeText(UI_ThreeMatch::kJellyMonHintRow);
    EXPECT_FALSE(hintText.empty());
    EXPECT_EQ(hint->GetComponent<engine::UILabel>()->text(), hintText);
    for (TouchState want : {TouchState::JellyMonDrop, TouchState::Switching, TouchState::JellyMonDrop}) {
        jm->OnPress(true);
        jm->OnPress(false);
        EXPECT_EQ(mm->m_TouchState, want);
        EXPECT_EQ(JellyMon::m_BrustJellyMon, want == TouchState::JellyMonDrop ? jm : nullptr);
        EXPECT_EQ(hint->activeSelf(), want == TouchState::JellyMonDrop);
    }
    // a hungry one is no place to drop it, and it keeps the selection
    Item* hungry = B(8, 8)->m_Item;
    hungry->OnPress(true);
    hungry->OnPress(false);
    EXPECT_FALSE(JellyMon::JellyMon_Fly);
    EXPECT_EQ(JellyMon::m_BrustJellyMon, jm);
    EXPECT_EQ(mm->m_TouchState, TouchState::JellyMonDrop);
    // a tap on a cell drops it there
    Item* under = B(3, 3)->m_Item;
    under->OnPress(true);
    under->OnPress(false);
    EXPECT_TRUE(JellyMon::JellyMon_Fly);
    EXPECT_FALSE(hint->activeSelf());
    Step(30);
    EXPECT_TRUE(JellyMon::JellyMon_Fly);
    EXPECT_GT(jm->transform()->localScale.x, 1.5f);
    // lands after a second, blasts, and stands on the cell
    ASSERT_TRUE(StepUntil([&] { return B(3, 3)->m_Item && B(3, 3)->m_Item->m_ItemType == ItemType::JellyMon; }, 120));
    auto* landed = dynamic_cast<JellyMon*>(B(3, 3)->m_Item);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->m_EatCnt, 0);
    EXPECT_FALSE(JellyMon::JellyMon_Fly);
    EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(B(3, 3)->m_Item, landed);
    EXPECT_FALSE(landed->m_IsFull());
    EXPECT_FALSE(landed->TouchEffect->activeSelf());
    EXPECT_NE(landed->m_Color, ColorType::None);
    EXPECT_EQ(landed->m_SpriteRender->spriteName().rfind("item_jellymon_", 0), 0u);
    EXPECT_EQ(landed->m_SpriteRender->spriteName().find("_full"), std::string::npos);
    // its old cell was refilled by an ordinary piece; the drop is no move
    ASSERT_NE(B(1, 0)->m_Item, nullptr);
    EXPECT_NE(B(1, 0)->m_Item->m_ItemType, ItemType::JellyMon);
    EXPECT_EQ(mm->LiveCount(ItemType::JellyMon), 2);
    EXPECT_EQ(mm->m_CSD.limit_Move, moves);
    EXPECT_TRUE(NoMatchStanding());
}

TEST_F(StagePieceStageTest, AStageStartedWhileAnEatingPieceFliesGetsNothingOfIt) {
    Stage s = Board6();
    Place(s, 1, 0, ItemType::JellyMon, ColorType::RED);
    Play(s);
    ASSERT_TRUE(Settle());
    auto* jm = dynamic_cast<JellyMon*>(B(1, 0)->m_Item);
    ASSERT_NE(jm, nullptr);
    jm->m_EatCnt = 11;
    jm->FullCheck();
    jm->OnPress(true);
    jm->OnPress(false);
    Item* under = B(3, 3)->m_Item;
    under->OnPress(true);
    under->OnPress(false);
    ASSERT_TRUE(JellyMon::JellyMon_Fly);
    Step(20);
    Play(s);
    ASSERT_TRUE(Settle());
    Step(120);
    EXPECT_FALSE(JellyMon::JellyMon_Fly);
    EXPECT_EQ(mm->LiveCount(ItemType::JellyMon), 1);
    ASSERT_NE(B(1, 0)->m_Item, nullptr);
    EXPECT_EQ(B(1, 0)->m_Item->m_ItemType, ItemType::JellyMon);
    EXPECT_TRUE(Waiting());
    // the old pick-up is gone with its stage: a tap drops nothing and the board swaps again
    B(4, 4)->m_Item->OnPress(true);
    B(4, 4)->m_Item->OnPress(false);
    EXPECT_FALSE(JellyMon::JellyMon_Fly);
    EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
}

}  // namespace
