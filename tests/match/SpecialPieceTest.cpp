#include <gtest/gtest.h>

#include "core/JsonMapper.h"
#include "match/abilities/AbilityManager.h"
#include "match/pieces/ItemManager.h"
#include "tests/match/MatchStageFixture.h"

namespace {

// Special pieces in the real game scene: the stage controller, its step machine and refill.
class SpecialPieceTest : public MatchStageTest {
protected:
    // a board with no line of three and no move that makes one by colour alone
    Stage Board4() {
        return Draw({"RYGBRYGBR", "GBRYGBRYG", "RYGBRYGBR", "GBRYGBRYG", "RYGBRYGBR", "GBRYGBRYG", "RYGBRYGBR",
                     "GBRYGBRYG", "RYGBRYGBR"});
    }
    Item* Special(int x, int y, ItemType type, ColorType color) {
        return B(x, y)->GenItem(type, color, 0, false, false, false);
    }
    int Moves() const { return mm->m_CSD.limit_Move; }
};

TEST_F(SpecialPieceTest, BombAndLineHoldTheMatchingPassThenLetItGo) {
    Play(Board4());
    ASSERT_TRUE(Settle());
    Special(3, 4, ItemType::Bomb, ColorType::RED);
    Special(4, 4, ItemType::Line_X, ColorType::BLUE);
    const int moves = Moves();
    Swap(3, 4, 4, 4);
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
    EXPECT_EQ(Moves(), moves - 1);  // a combination takes one move
    EXPECT_TRUE(mm->SpecialEffect);
    // the walks start at 0.4 s; while the board is held nothing refills the cells they empty
    ASSERT_TRUE(StepUntil([&] { return B(4, 1)->m_Item == nullptr; }, 90));
    EXPECT_TRUE(mm->SpecialEffect);
    Step(10);
    EXPECT_EQ(B(4, 1)->m_Item, nullptr);
    EXPECT_TRUE(StepUntil([&] { return !mm->SpecialEffect; }, 40));
    ASSERT_TRUE(Settle());
    EXPECT_NE(B(4, 1)->m_Item, nullptr);  // refilled once let go
    EXPECT_EQ(Moves(), moves - 1);
}

TEST_F(SpecialPieceTest, OverlappingHoldsReleaseOnlyWithTheLast) {
    Play(Board4());
    ASSERT_TRUE(Settle());
    Special(1, 1, ItemType::Bomb, ColorType::RED);
    Special(2, 1, ItemType::Line_Y, ColorType::RED);
    Special(5, 6, ItemType::Bomb, ColorType::GREEN);
    Special(6, 6, ItemType::Line_X, ColorType::GREEN);
    AbilityManager* am = AbilityManager::Get();
    Item::Swap_A = B(1, 1)->m_Item, Item::Swap_B = B(2, 1)->m_Item;
    am->Ability_BombLine(ColorType::RED, nullptr);
    Step(18);  // 0.3 s later a second one starts
    Item::Swap_A = B(5, 6)->m_Item, Item::Swap_B = B(6, 6)->m_Item;
    am->Ability_BombLine(ColorType::GREEN, nullptr);
    EXPECT_EQ(mm->SpecialEffectCnt, 2);
    Step(40);  // past the first one's 0.9 s
    EXPECT_TRUE(mm->SpecialEffect) << "the second ability still runs";
    EXPECT_EQ(mm->SpecialEffectCnt, 1);
    EXPECT_TRUE(StepUntil([&] { return !mm->SpecialEffect; }, 30));
    EXPECT_TRUE(Settle());
}

TEST_F(SpecialPieceTest, TwoSpecialsSwappedRunOneCombinationOnTheAcceptingPiece) {
    Play(Board4());
    ASSERT_TRUE(Settle());
    Item* cross = Special(4, 4, ItemType::Line_C, ColorType::YELLOW);
    Item* line = Special(3, 4, ItemType::Line_X, ColorType::RED);
    ASSERT_FALSE(line->CheckCombine(ItemType::Line_C));
    ASSERT_TRUE(cross->CheckCombine(ItemType::Line_X));
    const int moves = Moves();
    Swap(3, 4, 4, 4);
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
    EXPECT_EQ(cross->m_Conbinetype, ItemType::Line_X);  // the cross piece runs it
    EXPECT_EQ(line->m_Conbinetype, ItemType::None);     // the line piece is consumed
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Moves(), moves - 1);
}

TEST_F(SpecialPieceTest, TheRunningPieceReportsItsCombinationAndTheConsumedOneOnlyItsKind) {
    struct Row {
        ItemType a, b;  // pressed, dragged onto
        std::vector<MissionKind> reported;
        std::vector<MissionKind> notReported;
    };
    const Row rows[] = {
        {ItemType::Line_X, ItemType::Line_C, {MissionKind::Cross, MissionKind::Cross_Line, MissionKind::Line},
         {MissionKind::Line_Line}},
        {ItemType::Bomb, ItemType::Bomb, {MissionKind::Bomb, MissionKind::Bomb_Bomb}, {MissionKind::Bomb_Line}},
        {ItemType::Line_Y, ItemType::Bomb, {MissionKind::Bomb, MissionKind::Bomb_Line, MissionKind::Line},
         {MissionKind::Bomb_Bomb}},
    };
    for (const Row& r : rows) {  // a stage shows at most four goals
        SCOPED_TRACE(JsonMapper::EnumName(r.a) + " onto " + JsonMapper::EnumName(r.b));
        std::vector<MissionInfo> goals;
        for (MissionKind k : r.reported) goals.push_back({MissionType::OrderS, k, 5});
        for (MissionKind k : r.notReported) goals.push_back({MissionType::OrderS, k, 5});
        Stage s = Board4();
        s.isOrderSMission = true;
        s.missionInfo = goals;
        Play(s);
        ASSERT_TRUE(Settle());
        Special(3, 4, r.a, ColorType::RED);
        Special(4, 4, r.b, ColorType::BLUE);
        Swap(3, 4, 4, 4);
        ASSERT_TRUE(Settle());
        auto left = [&](MissionKind k) {
            for (auto& g : mission->List_MsInfo_PC)
                if (g.kind == k) return g.count;
            return -1;
        };
        // two or more specials of a kind may go in the cascades; a combination goal only once
        for (MissionKind k : r.reported) {
            EXPECT_GE(left(k), 0) << JsonMapper::EnumName(k);
            EXPECT_LT(left(k), 5) << JsonMapper::EnumName(k);
        }
        for (MissionKind k : r.notReported) EXPECT_EQ(left(k), 5) << JsonMapper::EnumName(k);
    }
}

}  // namespace
