#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "tests/match/PieceFixture.h"

namespace {

using engine::Vector3;

class ItemFallTest : public PieceFixture {
protected:
    struct Fall {
        int steps = 0;       // ticks in which the piece moved, the starting one included
        int completions = 0;
        std::vector<float> moved;  // distance of each step
        double gameTime = 0;       // from the start to the arrival
    };

    // moves piece from where it stands into cell `to` the way the refill does: the cell
    // takes the piece, is busy while it moves and is free again when it lands
    Fall Run(Item* piece, Board* to, bool create, bool side, DROP_DIR dir = DROP_DIR::U, int limit = 600) {
        Fall f;
        if (piece->m_Board && piece->m_Board->m_Item == piece) piece->m_Board->m_Item = nullptr;
        to->m_Item = piece;
        piece->m_Board = to;
        to->m_DropAnim = true;
        double start = engine::Time::timeAsDouble;
        Vector3 last = piece->transform()->position();
        auto sample = [&] {
            Vector3 now = piece->transform()->position();
            float d = Vector3::Distance(now, last);
            if (d > 1e-6f) {
                ++f.steps;
                f.moved.push_back(d);
            }
            last = now;
        };
        piece->DropAnim(to->GetBoardPos(), create, side, to, [&f, to, start] {
            ++f.completions;
            f.gameTime = engine::Time::timeAsDouble - start;
            to->m_DropAnim = false;
        }, dir);
        sample();
        for (int i = 0; i < limit && f.completions == 0; ++i) {
            app.Step();
            sample();
        }
        return f;
    }
};

TEST_F(ItemFallTest, APieceOnTheBoardTakesFourteenTicksForItsFirstCellAndFiveForTheNext) {
    Item* p = Put(B(4, 0));
    Fall first = Run(p, B(4, 1), false, false);
    EXPECT_EQ(first.completions, 1);
    EXPECT_EQ(first.steps, 14);
    // it lands exactly on the cell, and every step is longer than the one before
    EXPECT_EQ(p->transform()->position(), B(4, 1)->GetBoardPos());
    for (size_t i = 1; i + 1 < first.moved.size(); ++i) EXPECT_GT(first.moved[i], first.moved[i - 1]) << i;
    EXPECT_FALSE(p->m_ItemDrop.FirstBoardDrop);  // the cells below were empty: the fall goes on

    Fall second = Run(p, B(4, 2), false, false);
    EXPECT_EQ(second.steps, 5);
    EXPECT_EQ(p->transform()->position(), B(4, 2)->GetBoardPos());
    app.RunFrames(3);
    EXPECT_FALSE(p->IsFalling());
}

TEST_F(ItemFallTest, ANewPieceEntersAtSpeedAndCrossesACellInFiveTicks) {
    Item* p = Put(B(2, 0));
    p->transform()->SetPosition(B(2, 0)->GetBoardPos() + Vector3{0, 0.72f, 0});  // one cell upstream
    Fall f = Run(p, B(2, 0), true, false);
    EXPECT_EQ(f.steps, 5);
    EXPECT_NEAR(f.moved[0], (8.8f + 0.03f) / 60, 1e-5);
    EXPECT_EQ(p->transform()->position(), B(2, 0)->GetBoardPos());
}

TEST_F(ItemFallTest, SpeedsNeverPassTwenty) {
    for (bool create : {true, false}) {
        SCOPED_TRACE(create ? "new piece" : "piece on the board");
        Item* p = Put(B(6, 8), ItemType::Normal, ColorType::BLUE);
        p->transform()->SetPosition(B(6, 8)->GetBoardPos() + Vector3{0, 9.5f, 0});
        Fall f = Run(p, B(6, 8), create, false);
        ASSERT_GT(f.steps, 30);
        float fastest = 0;
        for (float d : f.moved) fastest = std::max(fastest, d);
        EXPECT_LE(fastest, 20.f / 60 + 1e-5f);
        EXPECT_GT(fastest, 19.f / 60);  // it got there
        // the bottom row: nothing below takes it, so it rests and shakes where it landed
        EXPECT_EQ(p->m_ItemDrop.E_Speed, ItemDrop::E_StartSpeed);
        EXPECT_EQ(p->m_ItemDrop.C_Speed, ItemDrop::C_StartSpeed);
        EXPECT_TRUE(p->m_ItemDrop.FirstBoardDrop);
        app.RunFrames(10);
        EXPECT_EQ(p->transform()->position(), B(6, 8)->GetBoardPos());
        B(6, 8)->ItemDestroy();
    }
}

TEST_F(ItemFallTest, AFallLastsTheSameGameTimeWhateverTheRateOfTicks) {
    Item* p = Put(B(1, 0));
    Fall normal = Run(p, B(1, 1), false, false);
    B(1, 1)->ItemDestroy();

    // game time at half speed: two frames per tick of game time
    engine::Time::timeScale = 0.5f;
    Item* q = Put(B(3, 0));
    Fall slow = Run(q, B(3, 1), false, false);
    engine::Time::timeScale = 1;
    EXPECT_EQ(slow.steps, normal.steps);
    EXPECT_NEAR(slow.gameTime, normal.gameTime, 1e-4);
    EXPECT_EQ(q->transform()->position(), B(3, 1)->GetBoardPos());
}

TEST_F(ItemFallTest, EachDirectionStopsOnItsCellFromItsOwnSide) {
    struct Case {
        DROP_DIR dir;
        Vector3 from;  // offset from the cell
    };
    const Case cases[] = {
        {DROP_DIR::U, {0, 0.72f, 0}},   // from above
        {DROP_DIR::D, {0, -0.72f, 0}},  // from below
        {DROP_DIR::L, {-0.72f, 0, 0}},  // from the left
        {DROP_DIR::R, {0.72f, 0, 0}},   // from the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JsonMapper::EnumName(c.dir));
        Item* p = Put(B(4, 4), ItemType::Normal, ColorType::GREEN);
        p->transform()->SetPosition(B(4, 4)->GetBoardPos() + c.from);
        Fall f = Run(p, B(4, 4), true, false, c.dir);
        EXPECT_EQ(f.completions, 1);
        EXPECT_EQ(f.steps, 5);
        EXPECT_EQ(p->transform()->position(), B(4, 4)->GetBoardPos());
        app.RunFrames(10);  // the landing shake ends where it began
        EXPECT_EQ(p->transform()->position(), B(4, 4)->GetBoardPos());
        B(4, 4)->ItemDestroy();
    }
}

TEST_F(ItemFallTest, AFallThatNeverArrivesIsSnappedOnItsCellWhenItStrays) {
    engine::LogCapture log;
    Item* p = Put(B(0, 4));
    p->transform()->SetPosition(B(0, 4)->GetBoardPos() + Vector3{0, 0.72f, 0});
    // List is no direction: the test never holds, so the piece passes the cell and goes on
    Fall f = Run(p, B(0, 4), true, false, DROP_DIR::List);
    EXPECT_EQ(f.completions, 1);
    EXPECT_EQ(p->transform()->position(), B(0, 4)->GetBoardPos());
    EXPECT_TRUE(log.Contains("블록이 위로 이동 중이네...? List"));
}

TEST_F(ItemFallTest, AFallWaitsForTheCreationAnimation) {
    Item* p = Put(B(5, 0));
    p->transform()->SetPosition(B(5, 0)->GetBoardPos() + Vector3{0, 0.72f, 0});
    p->m_CreateAnim = true;
    int done = 0;
    B(5, 0)->m_DropAnim = true;
    p->DropAnim(B(5, 0)->GetBoardPos(), true, false, B(5, 0), [&done] { ++done; }, DROP_DIR::U);
    Vector3 held = p->transform()->position();
    app.RunFrames(8);
    EXPECT_EQ(p->transform()->position(), held);
    p->m_CreateAnim = false;
    app.RunFrames(6);
    EXPECT_EQ(done, 1);
}

TEST_F(ItemFallTest, AFallOnAPieceThatIsNoLongerOutEndsAtOnce) {
    Item* p = Put(B(7, 0));
    p->gameObject->SetActive(false);
    int done = 0;
    p->DropAnim(B(7, 1)->GetBoardPos(), false, false, B(7, 1), [&done] { ++done; }, DROP_DIR::U);
    // the receiving cell is not left waiting for an arrival that cannot come
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p->transform()->position(), B(7, 1)->GetBoardPos());
}

TEST_F(ItemFallTest, SideDropsInAStreakStartFasterUntilTheStreakLapses) {
    Item* p = Put(B(3, 0));
    const float expectedStart[] = {3.4f, 4.4f, 5.4f};
    Board* path[] = {B(4, 1), B(3, 2), B(4, 3)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Fall f = Run(p, path[i], false, true);
        EXPECT_EQ(p->m_ItemDrop.consecutively, i + 1);
        EXPECT_TRUE(p->IsDropAnimCheck);
        // the first step of each drop: its start speed and one more tick of acceleration
        EXPECT_NEAR(f.moved[0], (expectedStart[i] + 0.08f) / 60, 1e-4);
        EXPECT_EQ(p->transform()->position(), path[i]->GetBoardPos());
    }
    // the streak allows two idle ticks, the landing one included; the third ends it
    app.RunFrames(1);
    EXPECT_TRUE(p->IsDropAnimCheck);
    app.RunFrames(1);
    EXPECT_FALSE(p->IsDropAnimCheck);
    EXPECT_EQ(p->m_ItemDrop.consecutively, 0);
    // a straight fall ends a streak at once
    Run(p, B(3, 4), false, true);
    EXPECT_EQ(p->m_ItemDrop.consecutively, 1);
    Run(p, B(3, 5), false, false);
    EXPECT_FALSE(p->IsDropAnimCheck);
    EXPECT_EQ(p->m_ItemDrop.consecutively, 0);
}

TEST_F(ItemFallTest, AWarpCopyTakesOverTheFallStateOfThePieceThatWentIn) {
    ItemDrop in;
    in.C_Speed = 12;
    in.E_Speed = 7;
    in.Accel = 0.4f;
    in.consecutively = 2;
    in.CreateDrop = true;
    in.FirstBoardDrop = false;
    ItemDrop out;
    out.Copy(in);
    EXPECT_EQ(out.C_Speed, 12);
    EXPECT_EQ(out.E_Speed, 7);
    EXPECT_EQ(out.Accel, 0.4f);
    EXPECT_EQ(out.consecutively, 2);
    EXPECT_TRUE(out.CreateDrop);
    EXPECT_FALSE(out.FirstBoardDrop);
    out.Init_Side();
    EXPECT_EQ(out.E_Speed, 7);  // speeds kept
    EXPECT_EQ(out.Accel, 0);
    EXPECT_FALSE(out.CreateDrop);
    EXPECT_FALSE(out.FirstBoardDrop);
}

}  // namespace
