/*
 * Drives a real scroll view with scripted touches and wheel notches, and checks how its panel
 * moves and where it comes to rest. The list is built afresh for each test; a test then queues
 * input, steps the app so that a frame takes it in, and reads y(), the panel's offset from its
 * starting place. Scrolling moves the panel and shifts its clip offset by the opposite amount, so
 * the sum of the two can be checked after a frame whatever the gesture was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/ScriptedInput.h"
#include "engine/SpringPanel.h"
#include "engine/UIButton.h"
#include "engine/UIDragScrollView.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"

using namespace engine;

namespace {

// A vertical list: a 200 x 300 clip region at the canvas centre over a 200 x 1000 page whose
// top starts at the clip's top edge, so the panel may move from y 0 (top) to y 700 (bottom).
class UIScrollViewTest : public RenderFixture {
protected:
    // The page hangs from its top edge at y 150, half the clip height of 300, which lines the two
    // top edges up. Its collider is sized before the first frame so that a press on the page has
    // something to hit. The button lies over the page at the centre, so tests pressing at (0, 0)
    // press the button, while those starting at y -100 or lower press the page itself.
    void SetUp() override {
        RenderFixture::SetUp();
        root = UIRoot::Create();
        auto* g = UITools::AddChild(root->transform(), "List");
        panel = g->AddComponent<UIPanel>();
        panel->depth = 1;
        panel->clipping = UIClipping::SoftClip;
        panel->SetBaseClipRegion(0, 0, 200, 300);
        sv = g->AddComponent<UIScrollView>();
        page = UITools::AddSprite(g->transform(), "", 0, 200, 1000);
        page->pivot = UIPivot::Top;
        page->transform()->localPosition = {0, 150, 0};
        page->gameObject->AddComponent<BoxCollider2D>();
        page->autoResizeBoxCollider = true;
        page->ResizeCollider();
        page->gameObject->AddComponent<UIDragScrollView>();
        button = UITools::AddButton(g->transform(), "Button", "", 120, 60, "", 1, [this] { ++clicks; });
        button->gameObject->AddComponent<UIDragScrollView>();
        sv->onStoppedMoving = [this] { ++stops; };
        app.Step();
    }
    // Turns an offset from the canvas centre into a touch position with y upward: At(0, -100) is
    // 100 below the middle.
    static Vector2 At(float x, float y) { return {320 + x, 568 + y}; }
    float y() const { return panel->transform()->localPosition.y; }
    // the panel's position plus its clip offset stays put while it scrolls
    void ExpectClipStill() const { EXPECT_NEAR(y() + panel->clipOffset.y, 0, 1e-3); }
    // Steps frame by frame instead of in one run, so a clip offset that lags the panel for a
    // single frame is caught.
    void SettleFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
            ExpectClipStill();
        }
    }

    UIRoot* root = nullptr;
    UIPanel* panel = nullptr;
    UIScrollView* sv = nullptr;
    UISprite* page = nullptr;
    UIButton* button = nullptr;
    int clicks = 0, stops = 0;
};

TEST_F(UIScrollViewTest, ContentFollowsTheDragWhileTheClipRegionStaysOnScreen) {
    // The page's top is at 150 and it is 1000 high, so its lower edge is 150 - 1000 = -850.
    EXPECT_EQ(sv->bounds(), Rect(-100, -850, 200, 1000));
    ScriptedInput::Drag(At(0, -100), At(0, 20), 6);
    app.Step();
    EXPECT_NEAR(y(), 120, 1e-3);
    ExpectClipStill();
    Rect clip;
    ASSERT_TRUE(panel->WorldClipRect(clip));
    EXPECT_EQ(clip, Rect(-100, -150, 200, 300)) << "the clip region moved with the content";
    // Still held, the finger goes from 20 down to -30 and the panel follows one to one: 120 - 50 =
    // 70.
    ScriptedInput::MoveTo(At(0, -30));
    app.Step();
    EXPECT_NEAR(y(), 70, 1e-3);
    ScriptedInput::Release(At(0, -30));
    app.Step();
    EXPECT_TRUE(sv->isPressed() == false);
}

TEST_F(UIScrollViewTest, AThrowGlidesOnSlowingDownThenStops) {
    // fast strokes upward, released while moving
    ScriptedInput::Press(At(0, -120));
    app.Step();
    // Four moves of 30 bring the panel to 120 under the finger, so whatever lies beyond 120 later
    // comes from the throw.
    for (int i = 1; i <= 4; ++i) {
        ScriptedInput::MoveTo(At(0, -120 + 30.f * i));
        app.Step();
    }
    ScriptedInput::Release(At(0, 0));
    app.Step();
    float released = y();
    EXPECT_GT(released, 120) << "the release frame already glides";
    std::vector<float> steps;
    float last = released;
    // The cap of 240 frames turns a glide that does not end into a failed check instead of a hang.
    for (int i = 0; i < 240 && sv->isMoving(); ++i) {
        app.Step();
        ExpectClipStill();
        steps.push_back(y() - last);
        last = y();
    }
    EXPECT_FALSE(sv->isMoving());
    ASSERT_GT(steps.size(), 10u);
    EXPECT_GT(last - 120, 80) << "the throw carried on after the release";
    // The glide may only slow down; the 1e-4 absorbs rounding in differences of floats.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4) << "at glide frame " << i;
    EXPECT_GE(steps.back(), 0);
    app.Step();
    EXPECT_EQ(stops, 1);
}

TEST_F(UIScrollViewTest, HoldingStillBeforeTheReleaseKillsTheThrow) {
    ScriptedInput::Drag(At(0, -120), At(0, 0), 4);
    app.Step();
    app.RunFrames(60);  // held down, not moving
    ScriptedInput::Release(At(0, 0));
    app.Step();
    float released = y();
    SettleFor(30);
    EXPECT_NEAR(y(), released, 1.0);
}

TEST_F(UIScrollViewTest, TheWheelScrollsAboutOneStepPerNotchAndStopsAtTheEnds) {
    ScriptedInput::MoveTo(At(0, 0));
    ScriptedInput::Scroll(-1);  // down the list
    SettleFor(120);
    float one = y();
    EXPECT_GT(one, 100);
    EXPECT_LT(one, 250);
    // Two notches queued for the same frame must add up. If one replaced the other, the list would
    // end near twice the first distance, below the 2.5 times asked for.
    ScriptedInput::Scroll(-1);
    ScriptedInput::Scroll(-1);
    SettleFor(120);
    EXPECT_GT(y(), one * 2.5f);
    // many notches: stopped at the bottom, never resting past it
    for (int i = 0; i < 10; ++i) ScriptedInput::Scroll(-1);
    // A notch is worth more than 100, so ten more overrun the range of 700 from any position.
    SettleFor(240);
    EXPECT_NEAR(y(), 700, 1.0);
    // and back up to the top
    for (int i = 0; i < 12; ++i) ScriptedInput::Scroll(1);
    SettleFor(240);
    EXPECT_NEAR(y(), 0, 1.0);
    EXPECT_FALSE(sv->isMoving());
}

// Pulled down past the top by 120: how far it follows, then where it rests after the release.
TEST_F(UIScrollViewTest, PulledPastAnEndByDragEffect) {
    struct Case {
        UIScrollView::DragEffect effect;
        bool stretch;
        float whilePulled;  // after the pull, before the release
    };
    const Case cases[] = {
        {UIScrollView::DragEffect::MomentumAndSpring, true, -65},  // 10, then half of each later step
        {UIScrollView::DragEffect::MomentumAndSpring, false, -120},
        {UIScrollView::DragEffect::Momentum, true, 0},  // held at the end
        {UIScrollView::DragEffect::None, true, 0},
    };
    // The cases share one view, so each relies on the one before it having settled back at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE((int)c.effect * 10 + c.stretch);
        sv->dragEffect = c.effect;
        sv->iOSDragEmulation = c.stretch;
        ScriptedInput::Press(At(0, 0));
        app.Step();
        // Twelve moves of 10, one a frame. With the stretch the first counts in full and the other
        // eleven by half, 10 + 11 * 5 = 65; without it all 120 come through.
        for (int i = 1; i <= 12; ++i) {
            ScriptedInput::MoveTo(At(0, -10.f * i));
            app.Step();
        }
        EXPECT_NEAR(y(), c.whilePulled, 1e-3);
        ScriptedInput::Release(At(0, -120));
        SettleFor(90);
        EXPECT_NEAR(y(), 0, 0.5) << "rests inside the bounds";
        EXPECT_FALSE(sv->isMoving());
    }
}

TEST_F(UIScrollViewTest, AThrowAtTheBottomSpringsBackInside) {
    // Starts 50 short of the end at 700, so the three strokes of 40 cross it before the finger
    // lifts.
    sv->MoveRelative({0, 650, 0});
    ScriptedInput::Press(At(0, -120));
    app.Step();
    for (int i = 1; i <= 3; ++i) {
        ScriptedInput::MoveTo(At(0, -120 + 40.f * i));
        app.Step();
    }
    ScriptedInput::Release(At(0, 0));
    float highest = 0;
    for (int i = 0; i < 180; ++i) {
        app.Step();
        ExpectClipStill();
        highest = std::max(highest, y());
    }
    EXPECT_GT(highest, 700) << "it ran past the end";
    EXPECT_NEAR(y(), 700, 0.5);
}

TEST_F(UIScrollViewTest, ATapClicksAButtonInTheListButADragOverItScrolls) {
    ScriptedInput::Tap(At(0, 0));
    app.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(y(), 0, 1e-3);
    ScriptedInput::Drag(At(0, 0), At(0, 40), 4);
    app.Step();
    // Returning to the start puts the list back at 0 and the button under the finger again, so
    // only the travel in between tells this release from a tap.
    ScriptedInput::MoveTo(At(0, 0));
    ScriptedInput::Release(At(0, 0));  // back over the button
    SettleFor(60);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(y(), 0, 0.5);
}

TEST_F(UIScrollViewTest, ADisabledScrollViewIgnoresDragsAndTheWheel) {
    sv->SetEnabled(false);
    ScriptedInput::Drag(At(0, -100), At(0, 0), 4);
    app.Step();
    // The finger lifts while the view is still disabled, so the later drag begins with a fresh
    // press.
    ScriptedInput::Release(At(0, 0));
    ScriptedInput::Scroll(-3);
    app.RunFrames(30);
    EXPECT_EQ(y(), 0);
    sv->SetEnabled(true);
    ScriptedInput::Drag(At(0, -100), At(0, 0), 4);
    app.Step();
    EXPECT_NEAR(y(), 100, 1e-3);
}

TEST_F(UIScrollViewTest, ASpringMovesThePanelToItsTargetAndReportsOnceOnArrival) {
    int arrived = 0;
    // The spring has to close in on 400 with every frame, land on it exactly and switch itself
    // off.
    SpringPanel* sp = SpringPanel::Begin(panel->gameObject, {0, 400, 0}, 8);
    sp->onFinished = [&] { ++arrived; };
    float last = 0;
    for (int i = 0; i < 120 && sp->enabled(); ++i) {
        app.Step();
        ExpectClipStill();
        EXPECT_GT(y(), last);
        last = y();
    }
    EXPECT_FALSE(sp->enabled());
    EXPECT_EQ(y(), 400);
    EXPECT_EQ(arrived, 1);
    app.RunFrames(5);
    EXPECT_EQ(arrived, 1);
    // a strength of 1000 gets there on the next frame
    SpringPanel::Begin(panel->gameObject, {0, 100, 0}, 1000);
    app.Step();
    EXPECT_EQ(y(), 100);
    // a press stops a running spring where it is
    SpringPanel::Begin(panel->gameObject, {0, 600, 0}, 8);
    app.Step();
    // Pressed one frame into the spring toward 600; the exact comparison below lets no further
    // creep pass.
    ScriptedInput::Press(At(0, 0));
    app.Step();
    float held = y();
    app.RunFrames(10);
    EXPECT_EQ(y(), held);
}

}  // namespace
