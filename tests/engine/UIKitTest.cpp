/*
 * Exercises the UI widgets under a newly built UI root and compares their positions, draw order,
 * text layout and reactions to the pointer with values worked out by hand. Checks that depend on
 * start-up, drawing or input run frames through the app first, while the size and layout checks
 * read the widgets directly. Draw order comes from a recording null renderer, and text sizes come
 * from null font metrics with fixed widths, so the expected numbers follow from simple arithmetic.
 * The largest test feeds the same random changes to two labels, one laid out late and one at once,
 * and demands identical results.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

#include "RenderFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/LayerMask.h"
#include "engine/NullFontMetrics.h"
#include "engine/NullRenderer.h"
#include "engine/Sprite.h"
#include "engine/ScriptedInput.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UIAnchor.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIProgressBar.h"
#include "engine/UIRoot.h"
#include "engine/UIToggle.h"
#include "engine/UITools.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees widgets left by another.
class UIKitTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        root = UIRoot::Create();
    }
    // screen point of a canvas point (the canvas fills the 640 x 1136 screen)
    static Vector2 At(float x, float y) { return {320 + x, 568 + y}; }
    // Borrowed pointer, set in SetUp; nothing in this class deletes it.
    UIRoot* root = nullptr;
};

// The expected points are in canvas units with the origin in the middle, so the edges lie at x =
// -320 and 320 and y = -568 and 568. TopLeft with pixels (20, -30) gives (-320 + 20, 568 - 30) =
// (-300, 538). The relative offset is a fraction of the canvas size: -0.014 of 1136 moves the Top
// case down by about 15.9.
TEST_F(UIKitTest, AnchorsFollowTheCanvasEdges) {
    struct Case {
        UIAnchorSide side;
        Vector2 relative, pixels;
        Vector2 expected;
    };
    const Case cases[] = {
        {UIAnchorSide::TopLeft, {0, 0}, {20, -30}, {-300, 538}},
        {UIAnchorSide::Bottom, {0, 0}, {0, 40}, {0, -528}},
        {UIAnchorSide::Top, {0, -0.014f}, {0, 0}, {0, 568 - 1136 * 0.014f}},
        {UIAnchorSide::Right, {0, 0}, {0, 0}, {320, 0}},
    };
    for (const Case& c : cases) {
        auto* g = UITools::AddChild(root->transform(), "Anchored");
        auto* a = g->AddComponent<UIAnchor>();
        a->side = c.side;
        a->relativeOffset = c.relative;
        a->pixelOffset = c.pixels;
        // The anchor is configured before this frame, since its position is checked after a single
        // step.
        app.Step();
        EXPECT_NEAR(g->transform()->position().x, c.expected.x, 1e-3);
        EXPECT_NEAR(g->transform()->position().y, c.expected.y, 1e-3);
        // The object also has to end up on the UI layer, though the test never sets a layer.
        EXPECT_EQ(g->layer, LayerMask::kUI);
        GameObject::DestroyImmediate(g);
    }
}

// Panel depth is compared first and widget depth only within one panel. The root's widget has
// depth 100 but is drawn first because its panel has depth 0; then come b2 and b9 of the panel at
// depth 1, and f0 is last with widget depth 0 because its panel has depth 5. The pointer takes the
// reverse order and hits what is drawn on top.
TEST_F(UIKitTest, PanelsDrawAndTakeThePointerByDepth) {
    auto rec = std::make_shared<NullRenderer>();
    rec->recordDrawList = true;
    Graphics::SetRenderer(rec);
    Graphics::Attach(app);
    auto* front = UITools::AddPanel(root->transform(), "Front", 5);
    auto* back = UITools::AddPanel(root->transform(), "Back", 1);
    auto* f0 = UITools::AddSprite(front->transform(), "ui_panel", 0, 300, 300);
    auto* b9 = UITools::AddSprite(back->transform(), "ui_panel", 9, 300, 300);
    auto* b2 = UITools::AddSprite(back->transform(), "ui_panel", 2, 300, 300);
    auto* rootWidget = UITools::AddSprite(root->transform(), "ui_dim", 100, 50, 50);  // in the root's panel (depth 0)
    app.Step();
    std::vector<const Renderer*> expected{rootWidget, b2, b9, f0};
    EXPECT_EQ(rec->lastDrawList(), expected);
    // Colliders are added only after the draw list is checked. All three cover the same 300 x 300
    // square, so depth alone decides which one the ray returns.
    for (auto* w : {f0, b9, b2}) {
        w->gameObject->AddComponent<BoxCollider2D>()->size = {300, 300};
    }
    EXPECT_EQ(Input::Raycast(At(0, 0)), f0->gameObject);
    // Takes effect without another frame: the front panel at 0 now lies below the back one at 1,
    // and b9 beats b2 inside the back panel.
    front->depth = 0;
    EXPECT_EQ(Input::Raycast(At(0, 0)), b9->gameObject);
    // a panel's alpha reaches its widgets; an invisible panel still counts for the pointer
    back->alpha = 0.5f;
    EXPECT_FLOAT_EQ(b2->panel()->finalAlpha(), 0.5f);
}

// The sprite sits on an object made with plain Create instead of through UITools, so its layer
// must be put right by its place under the root. Otherwise the board camera, whose mask holds
// everything but the UI layer, would draw it.
TEST_F(UIKitTest, ObjectsUnderTheRootAreOnItsLayerWhateverTheyWereMadeWith) {
    auto rec = std::make_shared<NullRenderer>();
    rec->recordDrawList = true;
    Graphics::SetRenderer(rec);
    Graphics::Attach(app);
    MakeCamera("Board", 0, ~(1 << LayerMask::kUI));  // a board camera that would show layer 0
    auto* g = GameObject::Create("Plain", root->transform());  // layer 0, as GameObject::Create makes it
    auto* s = g->AddComponent<UISprite>();
    s->SetDimensions(100, 100);
    g->AddComponent<BoxCollider2D>()->size = {100, 100};
    app.Step();
    EXPECT_EQ(rec->lastDrawList(), (std::vector<const Renderer*>{s}));  // drawn once, by the UI camera
    EXPECT_EQ(Input::Raycast(At(0, 0)), g);
    EXPECT_EQ(Input::eventCamera(), nullptr);  // nothing pressed yet
    // The optional second argument receives the camera the hit was made through.
    Camera* through = nullptr;
    Input::Raycast(At(0, 0), &through);
    EXPECT_EQ(through, root->uiCamera());
}

// The rectangle is relative to the transform, so a new pivot moves the rectangle and not the
// position. Centred, 200 x 100 starts at (-100, -50); with TopLeft it hangs down from the origin
// and starts at (0, -100). With the transform at (10, 20), corner 0 is the lower left at (10, 20 -
// 100) and corner 2 the upper right at (10 + 200, 20).
TEST_F(UIKitTest, WidgetRectanglesFollowThePivot) {
    auto* s = UITools::AddSprite(root->transform(), "ui_panel", 0, 200, 100);
    s->transform()->localPosition = {10, 20, 0};
    EXPECT_EQ(s->localRect(), (Rect{-100, -50, 200, 100}));
    s->pivot = UIPivot::TopLeft;
    EXPECT_EQ(s->localRect(), (Rect{0, -100, 200, 100}));
    auto c = s->worldCorners();
    EXPECT_EQ(c[0], (Vector3{10, -80, 0}));
    EXPECT_EQ(c[2], (Vector3{210, 20, 0}));
    s->MakePixelPerfect();  // the SVG's own size
    EXPECT_EQ(s->width(), 128);
    EXPECT_EQ(s->height(), 128);
    EXPECT_TRUE(s->sprite()->border.any());
}

TEST_F(UIKitTest, LabelsKnowTheirSizeHeadless) {
    // null metrics: 0.55 em a letter, 0.3 em a space, 1 em a wide character, 1.25 em a line
    auto* l = UITools::AddLabel(root->transform(), "Hello", 20, 0);
    EXPECT_FLOAT_EQ(l->printedSize().x, 55);
    EXPECT_FLOAT_EQ(l->printedSize().y, 25);
    EXPECT_EQ(l->width(), 55);  // resizes freely by default
    // Colour codes are markup: they take no width, but the run between them carries a colour.
    l->SetText("[c3c3c3]Hello[-]");
    EXPECT_FLOAT_EQ(l->printedSize().x, 55);
    ASSERT_EQ(l->layout().lines.size(), 1u);
    EXPECT_TRUE(l->layout().lines[0].runs[0].hasColor);
    l->SetText("日本語");
    EXPECT_FLOAT_EQ(l->printedSize().x, 60);
    // wrapping at the widget width
    l->SetOverflow(UILabelOverflow::ResizeHeight);
    l->SetWidth(80);  // "aaaa bbbb" would be 94
    // A width of 80 cannot hold two words (8 x 11 + 6 = 94), so each word gets its own line and
    // the height grows to 3 x 25 = 75.
    l->SetText("aaaa bbbb cccc");
    EXPECT_EQ(l->layout().lines.size(), 3u);
    EXPECT_EQ(l->height(), 75);
    // shrinking until it fits the box
    l->SetOverflow(UILabelOverflow::ShrinkContent);
    l->SetDimensions(100, 25);
    EXPECT_EQ(l->layout().lines.size(), 1u);
    EXPECT_LT(l->layout().style.fontSize, 20);
    EXPECT_LE(l->printedSize().x, 100);
    // clamped: only the lines that fit
    l->SetOverflow(UILabelOverflow::ClampContent);
    // At width 100 "aaaa bbbb" fits on one line and "cccc" goes to the next; the two lines take 50
    // of the 60 available.
    l->SetDimensions(100, 60);
    EXPECT_EQ(l->layout().lines.size(), 2u);
}

TEST_F(UIKitTest, LabelsFollowEveryChangeThatMovesTheirLayout) {
    // a layout is built again only when its inputs change: the box counts where the text shrinks
    auto* l = UITools::AddLabel(root->transform(), "aaaa bbbb cccc", 20, 0);
    l->SetOverflow(UILabelOverflow::ShrinkContent);
    l->SetDimensions(100, 25);
    EXPECT_LT(l->layout().style.fontSize, 20);
    // Only the height differs from the call before. If a layout were kept whenever the width
    // stayed the same, the small font would remain here; two full-size lines need 50 and the box
    // offers 80.
    l->SetDimensions(100, 80);  // the same width, room for two lines at full size
    EXPECT_FLOAT_EQ(l->layout().style.fontSize, 20);
    EXPECT_EQ(l->layout().lines.size(), 2u);
    l->SetDimensions(100, 25);
    EXPECT_LT(l->layout().style.fontSize, 20);
    // a freely sized label set to another size from outside takes its text's size again
    auto* free = UITools::AddLabel(root->transform(), "Hello", 20, 0);
    free->SetDimensions(300, 300);
    EXPECT_EQ(free->width(), 55);
    EXPECT_EQ(free->height(), 25);
    // The outline must not count towards the printed size: "Hi" is still 2 x 11 = 22 wide.
    free->SetEffect(TextEffect::Outline, Color::white(), {2, 2});
    free->SetText("Hi");
    EXPECT_FLOAT_EQ(free->printedSize().x, 22);
    free->SetText("Hello");
    EXPECT_EQ(free->width(), 55);
    EXPECT_EQ(free->layout().style.effect, TextEffect::Outline);
}

// Text measured 30 % wider than the null metrics: a renderer change moves every layout.
class WideMetrics : public NullFontMetrics {
public:
    // Scales the result of the base class, so colour codes, spaces and wide characters keep their
    // proportions and only the widths change. "Hello" at size 20 becomes 55 x 1.3 = 71.5.
    float Measure(const std::string& f, const std::string& l, const TextRun& r, float size) override {
        return NullFontMetrics::Measure(f, l, r, size) * 1.3f;
    }
};
class WideRenderer : public NullRenderer {
public:
    IFontMetrics& fontMetrics() override { return m_Wide; }

private:
    WideMetrics m_Wide;
};

// everything a reader can see of a label's layout and size, floats exact
std::string Seen(UILabel* l) {
    std::string s;
    auto num = [&](double v) {
        char b[40];
        std::snprintf(b, sizeof b, "%a ", v);
        s += b;
    };
    const TextLayoutResult& lay = l->layout();
    num(l->width()), num(l->height()), num(lay.width), num(lay.height), num(lay.style.fontSize);
    num((double)lay.missingGlyphs), num((double)lay.hash), num((double)lay.style.maxLines);
    for (auto& line : lay.lines) {
        s += "|";
        num(line.x), num(line.width), num(line.baseline);
        for (auto& r : line.runs) s += r.text + ":", num(r.x), num(r.width);
    }
    Rect r = l->localRect();
    num(r.x), num(r.y), num(r.width), num(r.height);
    Bounds b = l->bounds();
    num(b.min().x), num(b.max().y);
    return s;
}

// Reads only the collider and never asks the label for its size or layout, so the check itself
// cannot bring a late label up to date. Labels without a collider give an empty string and compare
// as equal.
std::string ColliderOf(UILabel* l) {
    auto* box = l->GetComponent<BoxCollider2D>();
    if (!box) return "";
    char b[120];
    std::snprintf(b, sizeof b, "%a %a %a %a", box->offset.x, box->offset.y, box->size.x, box->size.y);
    return b;
}

TEST_F(UIKitTest, LabelsLaidOutWhenReadMatchLabelsLaidOutAtEverySetter) {
    // The same random changes go to two labels, one laid out when read, one at every setter;
    // both are read now and then. Whatever a reader sees must be the same, and so must a
    // collider that follows the size, which is looked at without reading the label at all.
    const char* texts[] = {"", "Hello", "aaaa bbbb cccc dddd", "日本語のテキスト", "[ff0000]red[-] and plain",
                           "one\ntwo\nthree", "x"};
    const char* fonts[] = {"Font/BMJUA_TTF", "Font/JandaManateeSolid"};
    const char* langs[] = {"", "ja", "ko", "zh_CN"};
    const UILabelOverflow modes[] = {UILabelOverflow::ShrinkContent, UILabelOverflow::ClampContent,
                                     UILabelOverflow::ResizeFreely, UILabelOverflow::ResizeHeight};
    auto wide = std::make_shared<WideRenderer>();
    auto plain = std::make_shared<NullRenderer>();
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // The seed is the only source of randomness, so the seed, step and op printed on a failure
        // are enough to replay it. Plain modulo is used on mt19937 because the generator's
        // sequence is fixed by the standard, while the results of the library's distributions are
        // not.
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return (int)(rng() % (uint32_t)n); };
        // The previous seed may have ended on the wide renderer, so each seed starts again from
        // the plain one.
        Graphics::SetRenderer(plain);
        UILabel* lazy = UITools::AddLabel(root->transform(), "start", 20, 0);
        UILabel* eager = UITools::AddLabel(root->transform(), "start", 20, 0);
        eager->layoutAtOnce = true;
        // Every third seed, 20 of the 60, gives both labels a collider; in the others the collider
        // comparison is between empty strings.
        bool withBox = seed % 3 == 0;
        if (withBox)
            for (UILabel* l : {lazy, eager}) l->gameObject->AddComponent<BoxCollider2D>();
        for (int step = 0; step < 200; ++step) {
            int op = pick(19);
            float a = (float)(10 + pick(300)), b = (float)(10 + pick(120));
            // All values are drawn once, before the loop over the two labels. A draw inside that
            // loop would hand them different arguments and make them differ for no real reason.
            int n = pick(7), m = pick(4);
            if (op == 17) {  // the metrics change under both
                Graphics::SetRenderer(pick(2) ? std::static_pointer_cast<IRenderer>(wide) : plain);
            } else if (op == 16) {
                lazy->pivot = eager->pivot = (UIPivot)pick(9);
            } else {
                for (UILabel* l : {lazy, eager}) {
                    switch (op) {
                        case 0: case 1: case 2: l->SetText(texts[n]); break;
                        case 3: l->SetFont(fonts[n % 2]); break;
                        case 4: l->SetFontSize((float)(8 + n * 5)); break;
                        case 5: l->SetAlignment((TextAlignment)(m % 3)); break;
                        case 6: l->SetOverflow(modes[m]); break;
                        case 7: l->ShrinkInto(a, b); break;
                        case 8: l->SetSpacingY((float)n); break;
                        case 9: l->SetMaxLineCount(m); break;
                        case 10: l->SetSupportEncoding(n % 2 == 0); break;
                        case 11: l->SetEffect((TextEffect)m, Color::white(), {(float)n, 1}); break;
                        case 12: l->SetLanguage(langs[m]); break;
                        case 13: l->SetDimensions(a, b); break;
                        case 14: n % 2 ? l->SetWidth(a) : l->SetHeight(b); break;
                        case 15: l->autoResizeBoxCollider = withBox && n % 3 != 0; break;
                        case 18: if (l->autoResizeBoxCollider) l->ResizeCollider(); break;
                    }
                }
            }
            // This must come before Seen, which reads the lazy label and thereby lays it out; a
            // collider that had not followed the size could then be missed.
            ASSERT_EQ(ColliderOf(lazy), ColliderOf(eager)) << "seed " << seed << " step " << step << " op " << op;
            // On average one step in eight reads the labels, so changes pile up on the lazy one in
            // between. The last step is always compared.
            if (pick(8) == 0 || step == 199) {
                ASSERT_EQ(Seen(lazy), Seen(eager)) << "seed " << seed << " step " << step << " op " << op;
            }
        }
        // a stale label that goes leaves none of it behind
        lazy->autoResizeBoxCollider = false;
        // Appending to the present text guarantees a real change, whatever text the random steps
        // left behind.
        lazy->SetText(lazy->text() + "gone");
        size_t stale = UILabel::pendingCount();
        EXPECT_GE(stale, 1u);
        GameObject::DestroyImmediate(lazy->gameObject);
        GameObject::DestroyImmediate(eager->gameObject);
        // Exactly one entry may disappear: the lazy label was waiting for its layout, while the
        // eager one never waits.
        EXPECT_EQ(UILabel::pendingCount(), stale - 1);
        UILabel::SettleAll();
        EXPECT_EQ(UILabel::pendingCount(), 0u);
    }
}

// The press point (90, 30) lies inside the 200 x 80 button, and also inside the 184 x 73.6 it
// measures when shrunk to 0.92, so the release still lands on it and counts as a click.
TEST_F(UIKitTest, ButtonClicksShrinkAndSpringBack) {
    int clicks = 0;
    std::string who;
    UIButton* b = UITools::AddButton(root->transform(), "Play", "ui_button", 200, 80, "Play", 3, [&] {
        ++clicks;
        // UIButton::current is read inside the callback, where it names the button being clicked.
        who = UIButton::current->gameObject->name;
    });
    ASSERT_NE(b->GetComponent<BoxCollider2D>(), nullptr);
    ScriptedInput::Press(At(90, 30));
    app.RunFrames(10);
    EXPECT_NEAR(b->transform()->localScale.x, 0.92f, 1e-4);
    ScriptedInput::Release(At(90, 30));
    app.RunFrames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(who, "Play");
    EXPECT_FLOAT_EQ(b->transform()->localScale.x, 1);
    // outside its box nothing happens; disabled it does not click
    ScriptedInput::Tap(At(110, 0));
    app.Step();
    b->SetIsEnabled(false);
    ScriptedInput::Tap(At(0, 0));
    app.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(b->tweenTarget->color().r, 1);
    b->SetIsEnabled(true);
    // No frame runs after enabling, so the full colour has to be back at once.
    EXPECT_FLOAT_EQ(b->tweenTarget->color().r, 1);
}

TEST_F(UIKitTest, TogglesInAGroupAreRadioButtons) {
    UIToggle* t[3];
    int changes = 0;
    for (int i = 0; i < 3; ++i) {
        auto* s = UITools::AddSprite(root->transform(), "ui_button", 0, 80, 80);
        // The toggles are 80 wide and 100 apart, so a tap at x = 200 reaches only the third.
        s->transform()->localPosition = {i * 100.f, 0, 0};
        auto* check = UITools::AddSprite(s->transform(), "ui_star", 1);
        t[i] = s->gameObject->AddComponent<UIToggle>();
        t[i]->group = 1;
        t[i]->activeSprite = check;
        t[i]->startsActive = i == 0;
        t[i]->onChange.push_back([&] { ++changes; });
    }
    // The starting state is applied in this frame without calling onChange: the total of 2 after
    // the first tap is used up by the two toggles that switch.
    app.Step();
    EXPECT_TRUE(t[0]->value());
    ScriptedInput::Tap(At(200, 0));
    app.Step();
    EXPECT_FALSE(t[0]->value());
    EXPECT_TRUE(t[2]->value());
    EXPECT_EQ(changes, 2);  // one off, one on
    EXPECT_EQ(t[0]->activeSprite->alpha(), 0);
    EXPECT_EQ(t[2]->activeSprite->alpha(), 1);
    ScriptedInput::Tap(At(200, 0));  // clicking the one that is on keeps it on
    app.Step();
    EXPECT_TRUE(t[2]->value());
    EXPECT_EQ(changes, 2);
    // a lone toggle flips
    t[1]->group = 0;
    t[1]->OnClick();
    EXPECT_TRUE(t[1]->value());
    t[1]->OnClick();
    EXPECT_FALSE(t[1]->value());
}

TEST_F(UIKitTest, ProgressBarsResizeOrFill) {
    UIProgressBar* bar = UITools::AddProgressBar(root->transform(), "Bar", 400, 40, 0);
    int changes = 0;
    bar->onChange.push_back([&] { ++changes; });
    // The foreground takes its share of the bar's width, 0.25 x 400 = 100. Values outside 0 to 1
    // are clamped, and each of the three calls changes the value and so notifies once.
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(bar->foregroundWidget->width(), 100);
    bar->SetValue(7);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    bar->SetValue(-1);
    EXPECT_FLOAT_EQ(bar->foregroundWidget->width(), 0);
    EXPECT_EQ(changes, 3);
    bar->numberOfSteps = 5;
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 goes to the nearest, 0.25.
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // a filled foreground keeps its size and fills instead
    auto* fill = static_cast<UISprite*>(bar->foregroundWidget);
    fill->type = UISpriteType::Filled;
    bar->SetValue(0.75f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
}

}  // namespace
