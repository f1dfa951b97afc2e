#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/ScriptedInput.h"
#include "match/pieces/PlainItem.h"
#include "tests/match/MatchStageFixture.h"

namespace {

using engine::ScriptedInput;

// A 4 x 4 board of fixed colours in the top-left corner: swapping (2,3) and (3,3) lines up
// three yellows; swapping (0,0) and (1,0) lines up nothing.
const std::vector<std::string> kBoard = {
    "RGRB",
    "GBGR",
    "BRBG",
    "YYBY",
};

class StageSwapTest : public MatchStageTest {};

// a piece that combines with any partner, with the base combination (it completes at once)
class Combiner : public PlainItem {
public:
    bool CheckCombine(ItemType) override { return true; }
};

}  // namespace

TEST_F(StageSwapTest, ASwapThatMatchesNothingSlidesBackAndCostsNoMove) {
    Play(Draw(kBoard));
    ASSERT_TRUE(Settle());
    Item* a = B(0, 0)->m_Item;
    Item* b = B(1, 0)->m_Item;
    const engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    Swap(0, 0, 1, 0);
    EXPECT_TRUE(mm->isSwitching);
    int frames = 0;
    // halfway the pieces have left their cells, and the cells are their own again at the end
    bool moved = false;
    while (mm->isSwitching && frames < 120) {
        Step();
        ++frames;
        moved = moved || a->transform()->position().x > pa.x + 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(frames, 5);
    EXPECT_FALSE(mm->m_LastSwapAccepted);
    EXPECT_EQ(B(0, 0)->m_Item, a);
    EXPECT_EQ(B(1, 0)->m_Item, b);
    EXPECT_EQ(a->m_Board, B(0, 0));
    EXPECT_EQ(b->m_Board, B(1, 0));
    EXPECT_FLOAT_EQ(a->transform()->position().x, pa.x);
    EXPECT_FLOAT_EQ(b->transform()->position().x, pb.x);
    EXPECT_EQ(mm->m_CSD.limit_Move, 20);
    EXPECT_FALSE(BaseStep::isItemStep);
    EXPECT_EQ(mm->m_StepType, StepType::Wait);
}

TEST_F(StageSwapTest, AMatchingSwapStandsSpendsAMoveAndBurstsTheLine) {
    Play(Draw(kBoard, 20, {{MissionType::OrderN, MissionKind::Yellow, 10}}));
    ASSERT_TRUE(Settle());
    Item* a = B(2, 3)->m_Item;
    Item* b = B(3, 3)->m_Item;
    Swap(2, 3, 3, 3);
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
    EXPECT_TRUE(mm->m_LastSwapAccepted);
    EXPECT_EQ(a->m_Board, B(3, 3));
    EXPECT_EQ(b->m_Board, B(2, 3));
    EXPECT_EQ(mm->m_CSD.limit_Move, 19);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Yellow), 7);
    EXPECT_GT(mm->GameScore, 0);
    EXPECT_TRUE(NoMatchStanding());
}

TEST_F(StageSwapTest, ASwapIntoASquareAloneStands) {
    Play(Draw({"RRGB", "RGRB", "GBYY", "BYGR"}));
    ASSERT_TRUE(Settle());
    Swap(1, 1, 2, 1);
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
    EXPECT_TRUE(mm->m_LastSwapAccepted);
    EXPECT_EQ(mm->m_CSD.limit_Move, 19);
    // the square's anchor becomes a butterfly once its burst ends
    EXPECT_TRUE(StepUntil([&] { return B(1, 1)->m_Item && B(1, 1)->m_Item->m_ItemType == ItemType::Butterfly; }, 60));
}

TEST_F(StageSwapTest, ACombinationRunsOnThePressedPiecesCellAndAlwaysCostsAMove) {
    Play(Draw(kBoard));
    ASSERT_TRUE(Settle());
    static const Prefab prefab{"Combiner", [](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Combiner", parent);
                                   go->AddComponent<Combiner>();
                                   return go;
                               }};
    Board* cell = B(0, 0);
    cell->ItemDestroy();
    auto* c = ObjectPool::Instance->GetObject<Combiner>(&prefab, mm->GameField->transform());
    c->Init(cell, ItemType::Line_X, ColorType::RED, 0, false);
    cell->m_Item = c;
    c->transform()->SetPosition(cell->GetBoardPos());
    Item* partner = B(1, 0)->m_Item;
    int combo = mm->ComboCnt;
    Swap(0, 0, 1, 0);
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
    EXPECT_TRUE(mm->m_LastSwapAccepted);
    EXPECT_EQ(mm->m_CSD.limit_Move, 19);
    EXPECT_EQ(mm->ComboCnt, combo + 1);  // counted without a sound
    EXPECT_EQ(c->m_Conbinetype, partner->m_ItemType);
    EXPECT_FALSE(c->m_BrustArround);
    ASSERT_TRUE(Settle());  // the base combination never holds the board
}

TEST_F(StageSwapTest, TouchesWaitWhileASwapRuns) {
    Play(Draw(kBoard));
    ASSERT_TRUE(Settle());
    Step();
    auto at = [&](int x, int y) { return ScriptedInput::ScreenPointOf(B(x, y)->m_Item->gameObject); };
    // a swap through the pointer
    ScriptedInput::Press(at(0, 0));
    Step();
    ScriptedInput::MoveTo(at(1, 0));
    Step();
    ASSERT_TRUE(mm->isSwitching);
    EXPECT_EQ(mm->m_SwapCount, 1);
    ScriptedInput::Release(at(1, 0));
    Step();
    // a second press and drag while the first still slides starts nothing
    ScriptedInput::Press(at(2, 3));
    Step();
    ScriptedInput::MoveTo(at(3, 3));
    Step();
    ScriptedInput::Release(at(3, 3));
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
    EXPECT_EQ(mm->m_SwapCount, 1);
    EXPECT_EQ(mm->m_CSD.limit_Move, 20);
    // once it has ended the board answers again
    ASSERT_TRUE(Settle());
    ScriptedInput::Press(at(2, 3));
    Step();
    ScriptedInput::MoveTo(at(3, 3));
    Step();
    ScriptedInput::Release(at(3, 3));
    Step();
    EXPECT_EQ(mm->m_SwapCount, 2);
}
