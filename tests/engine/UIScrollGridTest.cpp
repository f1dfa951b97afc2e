/*
 * Checks two ways of placing children: a long list shown by a few reused rows, and a grid that
 * lays out its children in cells. The list fixture builds a clipped scroll view whose wrap
 * component reports through a callback which item each row now shows. The tests then scroll by
 * drag, wheel or code and compare the row positions with those reports. The grid tests compare
 * child positions with hand-worked tables and check when a new layout happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "RenderFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/ScriptedInput.h"
#include "engine/UIDragScrollView.h"
#include "engine/UIGrid.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "engine/UIWrapContent.h"

using namespace engine;

namespace {

// 40 items 100 apart, shown by 6 reused rows in a 200 x 300 clip region; a widget the length
// of the whole list stands for the rows that are not built.
class UIWrapContentTest : public RenderFixture {
protected:
    // The list stays inactive while it is put together, so the wrap component does not start
    // before its limits, its callback and its six rows are there. Activating it and running one
    // frame then gives each row its first item.
    void SetUp() override {
        RenderFixture::SetUp();
        root = UIRoot::Create();
        auto* g = UITools::AddChild(root->transform(), "List");
        g->SetActive(false);
        panel = g->AddComponent<UIPanel>();
        panel->clipping = UIClipping::SoftClip;
        panel->SetBaseClipRegion(0, 0, 200, 300);
        sv = g->AddComponent<UIScrollView>();
        // 40 items of 100 make a span 4000 high. Hung from y = 150 by its top edge, it gives the
        // scroll view the full length to scroll through: 4000 - 300 = 3700 from start to end.
        auto* span = UITools::AddSprite(g->transform(), "", 0, 200, 100 * 39 + 100);
        span->pivot = UIPivot::Top;
        span->transform()->localPosition = {0, 150, 0};  // the first item's top edge, at the clip's
        auto* grid = UITools::AddChild(g->transform(), "Grid");
        grid->transform()->localPosition = {0, 100, 0};
        wrap = grid->AddComponent<UIWrapContent>();
        wrap->itemSize = 100;
        // Items further down have lower numbers, matching their y: item 0 is at the top and item
        // -39 at y = -3900 in the grid.
        wrap->minIndex = -39;
        wrap->maxIndex = 0;
        // Records the item under the row that now shows it, overwriting the row's earlier item,
        // and counts each call.
        wrap->onInitializeItem = [this](GameObject* item, int, int real) { shown[item] = real; ++fills; };
        for (int i = 0; i < 6; ++i) {
            auto* row = UITools::AddSprite(grid->transform(), "", 0, 200, 100);
            row->gameObject->name = "Row" + std::to_string(i);
            row->gameObject->AddComponent<BoxCollider2D>();
            row->autoResizeBoxCollider = true;
            row->ResizeCollider();
            row->gameObject->AddComponent<UIDragScrollView>();
            rows.push_back(row->transform());
        }
        g->SetActive(true);
        app.Step();
    }
    static Vector2 At(float x, float y) { return {320 + x, 568 + y}; }

    // every row stands on its own step and shows the item of that step, and the rows
    // together cover the clip region without a gap
    void ExpectRowsCoverTheClip() {
        std::set<int> reals;
        for (Transform* t : rows) {
            float y = t->localPosition.y;
            EXPECT_NEAR(y, std::round(y / 100) * 100, 1e-3);
            int real = (int)std::lround(y / 100);
            EXPECT_EQ(shown[t->gameObject], real) << t->gameObject->name;
            reals.insert(real);
        }
        // Six different numbers whose ends are 5 apart can only be consecutive, so this check and
        // the next together rule out both doubles and holes.
        EXPECT_EQ(reals.size(), rows.size());
        EXPECT_EQ(*reals.rbegin() - *reals.begin(), (int)rows.size() - 1) << "rows on consecutive steps";
        // the clip region in the grid's units
        float top = 150 - panel->transform()->localPosition.y - 100;
        float bottom = top - 300;
        // A row reaches 50 above and below its centre, hence the half steps added to the outer
        // rows.
        float rowsTop = 50 + *reals.rbegin() * 100.f, rowsBottom = -50 + *reals.begin() * 100.f;
        // Where the clip reaches past the list there is nothing to show, so the demand stops at
        // the list's own edges: 50 above item 0 and -3950 below item -39.
        EXPECT_GE(rowsTop, std::min(top, 50.f)) << "a gap above";
        EXPECT_LE(rowsBottom, std::max(bottom, -3950.f)) << "a gap below";
        EXPECT_GE(*reals.begin(), -39);
        EXPECT_LE(*reals.rbegin(), 0);
    }

    UIRoot* root = nullptr;
    UIPanel* panel = nullptr;
    UIScrollView* sv = nullptr;
    UIWrapContent* wrap = nullptr;
    std::vector<Transform*> rows;
    // Last item reported for each row, keyed by the row's object.
    std::map<GameObject*, int> shown;
    int fills = 0;
};

TEST_F(UIWrapContentTest, StartStandsTheRowsInOrderAndFillsEach) {
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->localPosition.y, -100.f * i);
    // One fill for each row: starting must not fill a row twice.
    EXPECT_EQ(fills, 6);
    ExpectRowsCoverTheClip();
}

// The frames after each release are checked as well, because the list glides on and rows must keep
// wrapping without a pointer.
TEST_F(UIWrapContentTest, RowsFollowTheListDownAndBackWithoutGaps) {
    // drag down the whole list and back in strokes, checking after every frame
    for (int stroke = 0; stroke < 12; ++stroke) {
        ScriptedInput::Press(At(0, -100));
        app.Step();
        for (int i = 1; i <= 4; ++i) {
            ScriptedInput::MoveTo(At(0, -100 + 50.f * i));
            app.Step();
            ExpectRowsCoverTheClip();
        }
        ScriptedInput::Release(At(0, 100));
        for (int i = 0; i < 20; ++i) {
            app.Step();
            ExpectRowsCoverTheClip();
        }
    }
    float far = panel->transform()->localPosition.y;
    // Twelve strokes of 200 add up to 2400, so getting past that takes the glide after the
    // releases.
    EXPECT_GT(far, 2400);
    for (int i = 0; i < 30; ++i) ScriptedInput::Scroll(-1);  // on to the end
    for (int i = 0; i < 400; ++i) {
        app.Step();
        ExpectRowsCoverTheClip();
    }
    // 3700 is the 4000 of the span less the 300 of the clip, which puts the last item's lower edge
    // on the clip's.
    EXPECT_NEAR(panel->transform()->localPosition.y, 3700, 0.5) << "rests at the last item";
    std::set<int> reals;
    for (auto* t : rows) reals.insert(shown[t->gameObject]);
    EXPECT_EQ(*reals.begin(), -39);
    for (int i = 0; i < 60; ++i) ScriptedInput::Scroll(1);
    for (int i = 0; i < 600; ++i) app.Step();
    ExpectRowsCoverTheClip();
    EXPECT_NEAR(panel->transform()->localPosition.y, 0, 0.5);
}

TEST_F(UIWrapContentTest, MovingThePanelFromCodeWrapsTooAndTheLimitsHold) {
    // No pointer is involved here, so wrapping has to react to the panel's movement and not to
    // dragging.
    sv->MoveRelative({0, 1234, 0});
    app.Step();
    ExpectRowsCoverTheClip();
    sv->MoveRelative({0, 10000, 0});  // past the end: rows stop at the last item
    app.Step();
    std::set<int> reals;
    for (auto* t : rows) reals.insert(shown[t->gameObject]);
    EXPECT_EQ(*reals.begin(), -39);
    EXPECT_TRUE(sv->restrictWithinPanel) << "near an end the scroll view keeps the content in";
    // Counted from the moves alone, 1234 + 10000 - 11234 + 1500 leaves the panel at 1500, far from
    // both ends at 0 and 3700.
    sv->MoveRelative({0, -11234 + 1500, 0});
    app.Step();
    EXPECT_FALSE(sv->restrictWithinPanel) << "in the middle the list runs free";
}

// Needs nothing beyond the base fixture: the grids hang on plain objects, with no UI root.
class UIGridTest : public RenderFixture {};

TEST_F(UIGridTest, CellsByArrangementLineLengthAndPivot) {
    struct Case {
        UIGrid::Arrangement arrangement;
        int maxPerLine;
        UIPivot pivot;
        std::vector<Vector2> expected;  // five children, 100 x 50 cells
    };
    using A = UIGrid::Arrangement;
    // A maxPerLine of 0 never starts a new line. The pivot shifts the whole block by its extent
    // between first and last cell: five in a row span 400, so Center moves them by -200. Two per
    // line gives three lines spanning 100 x 100, and BottomRight moves each child by (-100, 100).
    // The fifth child stays in the left column and is not pushed to the right.
    const Case cases[] = {
        {A::Horizontal, 0, UIPivot::TopLeft, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {A::Horizontal, 2, UIPivot::TopLeft, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {A::Vertical, 2, UIPivot::TopLeft, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {A::Horizontal, 0, UIPivot::Center, {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}},
        {A::Horizontal, 2, UIPivot::BottomRight, {{-100, 100}, {0, 100}, {-100, 50}, {0, 50}, {-100, 0}}},
    };
    for (const Case& c : cases) {
        auto* g = GameObject::Create("Grid");
        for (int i = 0; i < 5; ++i) GameObject::Create("c" + std::to_string(i), g->transform());
        auto* grid = g->AddComponent<UIGrid>();
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        grid->pivot = c.pivot;
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->Reposition();
        for (int i = 0; i < 5; ++i) {
            Vector3 p = g->transform()->GetChild(i)->localPosition;
            // Subtracting the array from the address of c gives the index of the case, which works
            // because c is a reference into it.
            EXPECT_EQ(Vector2(p.x, p.y), c.expected[i]) << "case " << (&c - cases) << " child " << i;
        }
        GameObject::DestroyImmediate(g);
    }
}

TEST_F(UIGridTest, HiddenChildrenGiveUpTheirCellOnTheNextLayout) {
    auto* g = GameObject::Create("Grid");
    // Created out of order on purpose, so that only the alphabetic sorting can put a first.
    for (const char* n : {"b", "a", "c"}) GameObject::Create(n, g->transform());
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 10;
    grid->hideInactive = true;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    int layouts = 0;
    grid->onReposition = [&] { ++layouts; };
    app.Step();  // lays out when it starts
    EXPECT_EQ(layouts, 1);
    // Looks children up by name, so it does not depend on the order sorting leaves them in.
    auto x = [&](const char* n) { return g->transform()->Find(n)->localPosition.x; };
    EXPECT_EQ(x("a"), 0);
    EXPECT_EQ(x("b"), 10);
    EXPECT_EQ(x("c"), 20);
    g->transform()->Find("a")->gameObject->SetActive(false);
    // Requests a layout for the next frame, where a gives up its cell and b and c each move 10 to
    // the left.
    grid->repositionNow = true;
    app.Step();
    EXPECT_EQ(layouts, 2);
    EXPECT_EQ(x("b"), 0);
    EXPECT_EQ(x("c"), 10);
}

}  // namespace
