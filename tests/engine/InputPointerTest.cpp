/*
 * Checks which object a pointer event reaches and in what order the handlers are called.
 * ScriptedInput queues presses, moves and releases, and app.Step() runs the frame that delivers
 * them. Recorder components write each callback to one shared log, which Take() hands over and
 * empties, so an expectation covers the events since the previous Take(). Most tests place objects
 * with Box() and aim with At(), which matches the board camera made in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/IPointerHandler.h"
#include "engine/LayerMask.h"
#include "engine/ScriptedInput.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"

using namespace engine;

namespace {

// One log for all recorders, so the order of events across different objects is kept as well.
std::vector<std::string> g_Log;

struct Recorder : Behaviour, IPointerHandler {
    // Drag callbacks may carry no object, which is logged as "null" rather than dereferenced.
    std::string Tag(GameObject* g) { return g ? g->name : "null"; }
    void Add(const std::string& e) { g_Log.push_back(gameObject->name + "." + e); }
    void OnPress(bool d) override { Add(d ? "press" : "release"); }
    void OnClick() override { Add("click"); }
    void OnDragStart() override { Add("dragstart"); }
    void OnDrag(Vector2) override { Add("drag"); }
    void OnDragEnd() override { Add("dragend"); }
    void OnPointerEnter() override { Add("enter"); }
    void OnPointerExit() override { Add("exit"); }
    void OnDragOver(GameObject* g) override { Add("dragover(" + Tag(g) + ")"); }
    void OnDragOut(GameObject* g) override { Add("dragout(" + Tag(g) + ")"); }
    void OnDrop(GameObject* g) override { Add("drop(" + Tag(g) + ")"); }
    void OnScroll(float d) override { Add("scroll(" + std::to_string((int)d) + ")"); }
};

class InputPointerTest : public RenderFixture {
protected:
    // The base set-up runs first, since MakeCamera needs the engine it prepares. The log is global
    // and outlives each test, so it is cleared here.
    void SetUp() override {
        RenderFixture::SetUp();
        g_Log.clear();
        board = MakeCamera("Board", 0);
    }
    // With the default size a box reaches 0.5 units, or 50 pixels, to each side of pos. Boxes at x
    // 0 and 1 therefore meet at 0.5 without overlapping.
    GameObject* Box(const std::string& name, Vector3 pos, float size = 1) {
        auto* g = GameObject::Create(name);
        g->transform()->localPosition = pos;
        g->AddComponent<BoxCollider2D>()->size = {size, size};
        g->AddComponent<Recorder>();
        return g;
    }
    // screen point of a world point through the board camera (100 px per unit, centre 320,568)
    static Vector2 At(float x, float y) { return {320 + x * 100, 568 + y * 100}; }
    std::vector<std::string> Take() {
        auto l = g_Log;
        g_Log.clear();
        return l;
    }
    Camera* board = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(InputPointerTest, PressDragOverAndBackThenReleaseClicks) {
    Box("A", {0, 0, 0});
    Box("B", {1, 0, 0});
    ScriptedInput::Press(At(0, 0));
    app.Step();
    EXPECT_EQ(Take(), (Events{"A.press"}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ScriptedInput::MoveTo(At(1, 0));
    app.Step();
    // The drag begins on the pressed object, then the old target is left before the new one is
    // entered. The object in brackets is the one being dragged, so it stays A on both sides.
    EXPECT_EQ(Take(), (Events{"A.dragstart", "A.drag", "A.exit", "A.dragout(A)", "B.enter", "B.dragover(A)"}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::hoveredObject()->name, "B");
    ScriptedInput::MoveTo(At(0.1f, 0));
    // The move and the release share one frame, and the move is handled first: A is entered again
    // before it is released. x 0.1 lies within A's half width of 0.5, so the release counts as a
    // click despite the trip over B.
    ScriptedInput::Release(At(0.1f, 0));
    app.Step();
    EXPECT_EQ(Take(), (Events{"A.drag", "B.exit", "B.dragout(A)", "A.enter", "A.dragover(A)", "A.release",
                              "A.dragend", "A.drop(A)", "A.click"}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::pressedObject(), nullptr);
}

TEST_F(InputPointerTest, ReleaseOverAnotherObjectDropsThereWithoutAClick) {
    Box("A", {0, 0, 0});
    Box("B", {1, 0, 0});
    ScriptedInput::Drag(At(0, 0), At(1, 0), 2);
    ScriptedInput::Release(At(1, 0));
    app.Step();
    auto log = Take();
    ASSERT_GE(log.size(), 3u);
    // Only the tail is compared, so the number of drag events before it does not matter. The drop
    // goes to B with A as its argument, and A gets no click.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (Events{"A.release", "A.dragend", "B.drop(A)"}));
}

TEST_F(InputPointerTest, PressOutsideEveryColliderReachesNone) {
    Box("A", {0, 0, 0});
    ScriptedInput::Tap(At(3, 3));
    app.Step();
    EXPECT_TRUE(Take().empty());
    // Button state is kept apart from hits: the button reads as down although no object took the
    // press.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::pressedObject(), nullptr);
    // a tap beside the letterboxed view (off screen) hits nothing either
    ScriptedInput::Tap({-50, 568});
    app.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputPointerTest, TopmostColliderWins) {
    struct Case {
        const char* what;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        const char* winner;
    };
    // Each row gives sorting layer, sorting order and z for A, then for B. The third row sets
    // layer 1 with order 0 against layer 0 with order 9, and the layer wins. In the last row all
    // is equal, so B wins as the one created later.
    const Case cases[] = {
        {"higher sorting order", 0, 1, 0, 0, 0, 0, "A"},
        {"smaller z is in front", 0, 0, 0, 0, 0, -1, "B"},
        {"sorting layer before order", 1, 0, 0, 0, 9, 0, "A"},
        {"a tie goes to the later one", 0, 0, 0, 0, 0, 0, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* a = Box("A", {0, 0, c.zA});
        auto* b = Box("B", {0, 0, c.zB});
        auto* ra = a->AddComponent<SpriteRenderer>();
        ra->sortingLayer = c.layerA;
        ra->sortingOrder = c.orderA;
        auto* rb = b->AddComponent<SpriteRenderer>();
        rb->sortingLayer = c.layerB;
        rb->sortingOrder = c.orderB;
        ScriptedInput::Tap(At(0, 0));
        app.Step();
        EXPECT_EQ(Take(), (Events{std::string(c.winner) + ".press", std::string(c.winner) + ".release",
                                  std::string(c.winner) + ".click"}));
        // Both boxes go at once, or they would still lie under the next row's tap and could win
        // it.
        GameObject::DestroyImmediate(a);
        GameObject::DestroyImmediate(b);
    }
}

TEST_F(InputPointerTest, HigherCameraAndDeeperPanelComeFirst) {
    // the UI camera (depth 1) sees only the UI layer; the board camera all but UI
    board->cullingMask = ~(1 << LayerMask::kUI);
    // Half height 568 on a 1136 pixel screen makes one UI unit one pixel, so the 200 x 200 widgets
    // cover the screen centre that At(0, 0) taps.
    Camera* ui = MakeCamera("UI", 1, 1 << LayerMask::kUI, 568);
    auto* piece = Box("Piece", {0, 0, 0});
    piece->AddComponent<SpriteRenderer>()->sortingOrder = 100;
    auto* panelLow = GameObject::Create("Low");
    panelLow->layer = LayerMask::kUI;
    panelLow->AddComponent<UIPanel>()->depth = 1;
    auto* panelHigh = GameObject::Create("High");
    panelHigh->layer = LayerMask::kUI;
    panelHigh->AddComponent<UIPanel>()->depth = 2;
    auto widget = [&](const char* name, GameObject* panel, int depth) {
        auto* g = GameObject::Create(name, panel->transform());
        g->layer = LayerMask::kUI;
        auto* w = g->AddComponent<UISprite>();
        w->depth = depth;
        w->SetDimensions(200, 200);
        g->AddComponent<BoxCollider2D>()->size = {200, 200};
        g->AddComponent<Recorder>();
        return g;
    };
    // The widget depths run against the panel depths on purpose: 50 in the lower panel still loses
    // to 0 in the higher one.
    auto* deepWidget = widget("InLow", panelLow, 50);
    widget("InHigh", panelHigh, 0);
    ScriptedInput::Tap(At(0, 0));
    app.Step();
    EXPECT_EQ(Take(), (Events{"InHigh.press", "InHigh.release", "InHigh.click"}));
    EXPECT_EQ(Input::eventCamera(), ui);
    // Switching off the winner each time uncovers the next: the other panel's widget, then the
    // board piece. The piece's sorting order of 100 never beats the UI, because the higher camera
    // is asked first.
    panelHigh->SetActive(false);
    ScriptedInput::Tap(At(0, 0));
    app.Step();
    EXPECT_EQ(Take(), (Events{"InLow.press", "InLow.release", "InLow.click"}));
    deepWidget->SetActive(false);
    ScriptedInput::Tap(At(0, 0));
    app.Step();
    EXPECT_EQ(Take(), (Events{"Piece.press", "Piece.release", "Piece.click"}));
}

TEST_F(InputPointerTest, MissesWhatCannotBeHit) {
    auto* off = Box("Off", {0, 0, 0});
    off->GetComponent<BoxCollider2D>()->SetEnabled(false);
    auto* hidden = Box("Hidden", {0, 0, 0});
    hidden->layer = 7;
    board->cullingMask = ~(1 << 7);
    auto* sleeping = Box("Sleeping", {0, 0, 0});
    sleeping->GetComponent<Recorder>()->SetEnabled(false);  // hit, but its handler is off
    ScriptedInput::Tap(At(0, 0));
    app.Step();
    EXPECT_TRUE(Take().empty());
    // The raycast looks at colliders only, so it still finds the object whose handler is disabled.
    // That is why the tap above reaches nothing yet has a target.
    EXPECT_EQ(Input::Raycast(At(0, 0))->name, "Sleeping");
    // outside a clipping panel's region the widget is not there
    auto* panel = GameObject::Create("Clip");
    auto* p = panel->AddComponent<UIPanel>();
    p->clipping = UIClipping::SoftClip;
    p->SetBaseClipRegion(0, 0, 2, 2);
    // The collider spans x 0.5 to 3.5, so it covers both test points and the clip region alone
    // decides. The region takes in 0.9 but not 2, until the offset of 2 moves it across.
    auto* inside = Box("Clipped", {2, 0, -5}, 3);
    inside->transform()->SetParent(panel->transform());
    EXPECT_EQ(Input::Raycast(At(2, 0)), nullptr);
    EXPECT_EQ(Input::Raycast(At(0.9f, 0))->name, "Clipped");
    p->clipOffset = {2, 0};
    EXPECT_EQ(Input::Raycast(At(2, 0))->name, "Clipped");
}

TEST_F(InputPointerTest, CircleCollidersFollowScale) {
    auto* g = GameObject::Create("Round");
    g->AddComponent<CircleCollider2D>()->radius = 0.5f;
    g->transform()->localScale = {2, 2, 1};
    EXPECT_EQ(Input::Raycast(At(0.9f, 0)), g);
    // The scale doubles the radius to 1. This point is about 1.06 from the centre, so it misses,
    // though a square of the same extent would contain it.
    EXPECT_EQ(Input::Raycast(At(0.75f, 0.75f)), nullptr);
    EXPECT_EQ(Input::Raycast(At(1.1f, 0)), nullptr);
}

TEST_F(InputPointerTest, DestroyedWhilePressedGetsNothingMore) {
    auto* a = Box("A", {0, 0, 0});
    ScriptedInput::Press(At(0, 0));
    app.Step();
    // The release is sent only after a further frame, when the pressed object is gone. It must
    // bring no release or click to A, yet the button state still has to clear.
    GameObject::Destroy(a);
    app.Step();
    ScriptedInput::Release(At(0, 0));
    app.Step();
    EXPECT_EQ(Take(), (Events{"A.press"}));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputPointerTest, CancelledPressReleasesWithoutClick) {
    Box("A", {0, 0, 0});
    ScriptedInput::Press(At(0, 0));
    // A queued cancel ends the press itself: A gets its release without any real one being sent,
    // and no click.
    Input::QueuePointerCancel();
    app.Step();
    EXPECT_EQ(Take(), (Events{"A.press", "A.release"}));
    ScriptedInput::Press(At(0, 0));
    app.Step();
    // Called directly between frames, this drops only the click; the later release still arrives.
    Input::CancelClick();
    ScriptedInput::Release(At(0, 0));
    app.Step();
    EXPECT_EQ(Take(), (Events{"A.press", "A.release"}));
}

TEST_F(InputPointerTest, BackKeyAndWheel) {
    int backs = 0;
    int id = Input::AddBackKeyListener([&] { ++backs; });
    ScriptedInput::BackKey();
    app.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_EQ(backs, 1);
    app.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    // No key up follows, so the key stays held. After the second frame GetKey is still true, while
    // GetKeyDown was true for the first frame only.
    ScriptedInput::KeyDown(Key::LeftControl);
    app.Step();
    app.Step();
    EXPECT_TRUE(Input::GetKey(Key::LeftControl));
    EXPECT_FALSE(Input::GetKeyDown(Key::LeftControl));
    Input::RemoveBackKeyListener(id);
    ScriptedInput::BackKey();
    app.Step();
    EXPECT_EQ(backs, 1);

    Box("A", {0, 0, 0});
    ScriptedInput::MoveTo(At(0, 0));
    // The wheel goes to the object under the pointer, so the move is queued before it. The delta
    // lasts one frame and reads 0 after the next step.
    ScriptedInput::Scroll(-2);
    app.Step();
    EXPECT_EQ(Input::mouseScrollDelta().y, -2);
    EXPECT_EQ(Take(), (Events{"A.scroll(-2)"}));
    app.Step();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
}

TEST_F(InputPointerTest, ScriptedPointsOfObjectsFollowTheirCamera) {
    auto* a = Box("A", {1.5f, -2, 0});
    Vector2 p = ScriptedInput::ScreenPointOf(a);
    // 320 + 1.5 * 100 = 470 and 568 - 2 * 100 = 368, the same mapping as At().
    EXPECT_NEAR(p.x, 470, 1e-3);
    EXPECT_NEAR(p.y, 368, 1e-3);
    ScriptedInput::Tap(p);
    app.Step();
    EXPECT_EQ(Take(), (Events{"A.press", "A.release", "A.click"}));
}

}  // namespace

TEST_F(InputPointerTest, OtherButtonsReachObjectsOnlyWhenAScreenAsksForThem) {
    Box("A", {0, 0, 0});
    ScriptedInput::Press(At(0, 0), 1);
    app.Step();
    ScriptedInput::Release(At(0, 0));
    app.Step();
    EXPECT_TRUE(Take().empty());  // a right click is no tap in the game
    Input::AcceptOtherButtons(true);
    // The arguments after the point are the button and the click count, read back below as
    // pointerButton and pointerClicks. Once accepted, the right button gives the same callbacks as
    // the left, so a handler has to ask for pointerButton to tell them apart.
    ScriptedInput::Press(At(0, 0), 1, 2);
    app.Step();
    EXPECT_EQ(Input::pointerButton(), 1);
    EXPECT_EQ(Input::pointerClicks(), 2);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ScriptedInput::Release(At(0, 0));
    app.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.press", "A.release", "A.click"}));
    Input::Reset();
    ScriptedInput::Press(At(0, 0), 2);
    app.Step();
    EXPECT_TRUE(Take().empty());  // a reset drops the permission again
}
