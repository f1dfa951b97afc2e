#include <gtest/gtest.h>

#include "engine/ScriptedInput.h"
#include "tests/match/PieceFixture.h"

namespace {

using engine::ScriptedInput;
using engine::Vector2;

// A 3 x 3 block of pieces around (4, 4), touched through the scripted pointer.
class ItemTouchTest : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        for (int y = 3; y <= 5; ++y)
            for (int x = 2; x <= 6; ++x) Put(B(x, y), ItemType::Normal, (ColorType)(1 + (x + y) % 6));
        clicks = 0;
        Item::OnClickItem.Add([this](Item*) { ++clicks; });
        app.Step();
    }
    Vector2 At(int x, int y) const { return ScriptedInput::ScreenPointOf(B(x, y)->m_Item->gameObject); }
    Item* P(int x, int y) const { return B(x, y)->m_Item; }

    // press on (x0, y0), move straight to (x1, y1), release
    void Drag(int x0, int y0, int x1, int y1, bool release = true) {
        ScriptedInput::Press(At(x0, y0));
        app.Step();
        ScriptedInput::MoveTo(At(x1, y1));
        app.Step();
        if (release) {
            ScriptedInput::Release(At(x1, y1));
            app.Step();
        }
    }
    int clicks = 0;
};

TEST_F(ItemTouchTest, DraggingOntoASideNeighbourStartsTheSwap) {
    const std::pair<int, int> sides[] = {{5, 4}, {3, 4}, {4, 3}, {4, 5}};
    for (auto [x, y] : sides) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        stage.swaps.clear();
        Drag(4, 4, x, y);
        EXPECT_EQ(Item::Swap_A, P(4, 4));
        EXPECT_EQ(Item::Swap_B, P(x, y));
        EXPECT_TRUE(Item::SwitchingTouch);
        EXPECT_FALSE(Item::SwitchStart);
        ASSERT_EQ(stage.swaps.size(), 1u);
        EXPECT_EQ(stage.swaps[0], std::make_pair(P(4, 4), P(x, y)));
    }
    EXPECT_EQ(clicks, 4);
}

TEST_F(ItemTouchTest, ADiagonalOrFarCellStartsNothing) {
    // a straight line to the diagonal passes the corner between the side neighbours
    for (auto [x, y] : {std::pair{5, 5}, std::pair{3, 3}, std::pair{6, 4}, std::pair{2, 4}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        Item::Swap_B = nullptr;
        Drag(4, 4, x, y, false);
        EXPECT_EQ(Item::Swap_A, P(4, 4));
        EXPECT_EQ(Item::Swap_B, nullptr);
        EXPECT_TRUE(Item::SwitchStart);
        ScriptedInput::Release(At(x, y));
        app.Step();
        EXPECT_FALSE(Item::SwitchStart);  // the release ends the press
    }
    // a diagonal drag in small moves does not touch a side neighbour either
    ScriptedInput::Drag(At(4, 4), At(5, 5), 8);
    app.Step(); app.Step();
    ScriptedInput::Release(At(5, 5));
    app.RunFrames(10);
    EXPECT_TRUE(stage.swaps.empty());
}

TEST_F(ItemTouchTest, DraggingBackOntoThePressedPieceSetsNothing) {
    ScriptedInput::Press(At(4, 4));
    app.Step();
    ScriptedInput::MoveTo(At(4, 4) + Vector2{36, 0});  // off the piece, into the gap
    app.Step();
    ScriptedInput::MoveTo(At(4, 4));
    app.Step();
    EXPECT_EQ(Item::Swap_B, nullptr);
    EXPECT_TRUE(stage.swaps.empty());
}

TEST_F(ItemTouchTest, ThePressGoesThroughOnlyWhenTheStageWaitsForAMove) {
    struct Case {
        const char* what;
        MatchState state;
        StepType step;
        bool switching;
        bool answers;
    };
    const Case cases[] = {
        {"playing and waiting", MatchState::Playing, StepType::Wait, false, true},
        {"matching", MatchState::Playing, StepType::Matching, false, false},
        {"shuffling", MatchState::Shuffling, StepType::Wait, false, false},
        {"bonus time", MatchState::BonusTime, StepType::Wait, false, false},
        {"a swap still running", MatchState::Playing, StepType::Wait, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.state = c.state;
        stage.step = c.step;
        stage.switching = c.switching;
        clicks = 0;
        Item::Swap_A = Item::Swap_B = nullptr;
        stage.swaps.clear();
        Drag(4, 4, 5, 4);
        EXPECT_EQ(clicks, c.answers ? 1 : 0);  // not even the click event when it does not
        EXPECT_EQ(Item::Swap_A, c.answers ? P(4, 4) : nullptr);
        EXPECT_EQ(stage.swaps.size(), c.answers ? 1u : 0u);
    }
}

TEST_F(ItemTouchTest, TheTouchStateDecidesWhatAPressDoes) {
    // a booster goes off on the pressed cell and nothing else happens
    stage.touch = TouchState::CashItemUse;
    Drag(4, 4, 5, 4);
    ASSERT_EQ(stage.boosters.size(), 1u);
    EXPECT_EQ(stage.boosters[0], B(4, 4));
    EXPECT_EQ(Item::Swap_A, nullptr);
    EXPECT_TRUE(stage.swaps.empty());

    // the eating piece: the press and the piece dragged onto are kept, the release drops it
    stage.touch = TouchState::JellyMonDrop;
    Drag(4, 4, 6, 5);
    EXPECT_EQ(Item::Swap_A, P(4, 4));
    EXPECT_EQ(Item::Swap_B, P(6, 5));  // any piece, not only a neighbour
    EXPECT_TRUE(Item::SwitchingTouch);
    ASSERT_EQ(stage.drops.size(), 1u);
    EXPECT_EQ(stage.drops[0], B(4, 4));  // the cell of the piece the press began on
    EXPECT_TRUE(stage.swaps.empty());

    stage.touch = TouchState::NotTouch;
    Item::Swap_A = Item::Swap_B = nullptr;
    Drag(4, 4, 5, 4);
    EXPECT_EQ(Item::Swap_A, nullptr);
    EXPECT_EQ(clicks, 3);  // the click event comes first, whatever the state
}

TEST_F(ItemTouchTest, UnderATutorialOnlyItsTargetsAnswer) {
    stage.tutorial = true;
    Drag(4, 4, 5, 4);
    EXPECT_EQ(Item::Swap_A, nullptr);
    P(4, 4)->isTutorialTarget = true;
    Drag(4, 4, 5, 4);
    EXPECT_EQ(Item::Swap_A, P(4, 4));
    EXPECT_EQ(Item::Swap_B, nullptr);  // the neighbour is not a target
    EXPECT_TRUE(stage.swaps.empty());
    P(5, 4)->isTutorialTarget = true;
    Drag(4, 4, 5, 4);
    ASSERT_EQ(stage.swaps.size(), 1u);
    EXPECT_FALSE(P(5, 4)->isTutorialTarget);  // the target reached is done
    EXPECT_TRUE(P(4, 4)->isTutorialTarget);
}

}  // namespace
