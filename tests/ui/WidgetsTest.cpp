// The small animation components on the fixed tick, in a bare engine scene.
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UILabel.h"
#include "tests/engine/EngineFixture.h"
#include "ui/widgets/AddUITextList.h"
#include "ui/widgets/AnimatorController.h"
#include "ui/widgets/ArchedText.h"
#include "ui/widgets/ObjectControl.h"
#include "ui/widgets/UITextList.h"
#include "ui/widgets/WidgetAnimator.h"

using engine::GameObject;
using engine::UILabel;

namespace {

using P = AnimatorController::Property;

class WidgetsTest : public EngineFixture {
protected:
    // an object built off, given its values, then switched on, as the scenes do
    GameObject* Off(const std::string& name, engine::Transform* parent = nullptr) {
        auto* g = Make(name, parent);
        g->SetActive(false);
        return g;
    }
};

// ---------------------------------------------------------------- ObjectControl

TEST_F(WidgetsTest, ObjectControlRevealsItsObjectsATenthOfASecondApart) {
    auto* g = Off("Reveal");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Make("kid" + std::to_string(i), g->transform()));
    auto* oc = g->AddComponent<ObjectControl>();
    oc->m_ListObj = {kids[0], nullptr, kids[1], kids[2]};  // an empty entry costs no wait
    g->SetActive(true);
    for (auto* k : kids) EXPECT_FALSE(k->activeSelf() && k != kids[0]);
    EXPECT_TRUE(kids[0]->activeSelf());  // at once

    int64_t start = engine::Time::frameCount;
    int64_t second = FrameWhen([&] { return kids[1]->activeSelf(); });
    int64_t third = FrameWhen([&] { return kids[2]->activeSelf(); });
    EXPECT_EQ(second - start, 6);  // 0.1 s
    EXPECT_EQ(third - start, 12);  // 0.2 s

    // switched off at 0.15 s: everything hides and stays hidden
    g->SetActive(false);
    g->SetActive(true);
    Step(9);
    EXPECT_TRUE(kids[1]->activeSelf());
    EXPECT_FALSE(kids[2]->activeSelf());
    g->SetActive(false);
    for (auto* k : kids) EXPECT_FALSE(k->activeSelf());
    Step(20);
    for (auto* k : kids) EXPECT_FALSE(k->activeSelf());

    // each showing starts over from the first
    g->SetActive(true);
    EXPECT_TRUE(kids[0]->activeSelf());
    EXPECT_FALSE(kids[1]->activeSelf());
}

// ---------------------------------------------------------------- AddUITextList

TEST_F(WidgetsTest, AddUITextListAppendsItsTextOncePerShowing) {
    auto* g = Off("List");
    auto* label = g->AddComponent<UILabel>();
    label->SetText("Welcome back!");
    auto* list = g->AddComponent<UITextList>();
    list->textLabel = label;
    auto* add = g->AddComponent<AddUITextList>();
    g->SetActive(true);
    EXPECT_EQ(add->m_Text, "Welcome back!");
    ASSERT_EQ(list->paragraphs().size(), 1u);
    list->SetScrollValue(1);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(list->paragraphs(), (std::deque<std::string>{"Welcome back!", "Welcome back!"}));
    EXPECT_EQ(list->scrollValue(), 0);
    EXPECT_EQ(label->text(), "Welcome back!\nWelcome back!");
}

// ---------------------------------------------------------------- WidgetAnimator

std::shared_ptr<AnimatorController> Blink() {
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::Layer base{"Base", "Idle", {}, {}};
    base.states.push_back({"Idle", 0, false, {}, {}});
    base.states.push_back({"Grow", 0.5f, false, {{P::Scale, AnimationCurve::Linear({{0, 1}, {0.5f, 2}})}}, {{0.5f, "Grown"}}});
    base.states.push_back({"Spin", 1, true, {{P::RotationZ, AnimationCurve::Linear({{0, 0}, {1, 360}})}}, {{0, "Round"}}});
    base.transitions.push_back({"", "Grow", "GROW", true, false});
    base.transitions.push_back({"Grow", "Idle", "GROW", false, true});
    c->layers.push_back(base);
    AnimatorController::Layer fade{"Fade", "Half", {}, {}};
    fade.states.push_back({"Half", 0, false, {{P::Scale, AnimationCurve::Flat({{0, 0.5f}})}}, {}});
    c->layers.push_back(fade);
    return c;
}

TEST_F(WidgetsTest, AnimatorRunsClipsOnGameTimeAndForgetsEverythingWhenHidden) {
    auto* g = Off("Animated");
    auto* ani = g->AddComponent<WidgetAnimator>();
    ani->controller = Blink();
    std::vector<int64_t> grown, round;
    ani->SetEventHandler("Grown", [&] { grown.push_back(engine::Time::frameCount); });
    ani->SetEventHandler("Round", [&] { round.push_back(engine::Time::frameCount); });
    g->SetActive(true);
    // layers multiply: the second one halves the scale
    EXPECT_FLOAT_EQ(g->transform()->localScale.x, 0.5f);

    ani->SetBool("GROW", true);
    int64_t set = engine::Time::frameCount;
    Step(15);
    EXPECT_EQ(ani->currentState(), "Grow");
    EXPECT_NEAR(g->transform()->localScale.x, 0.5f * (1 + 15 / 60.f / 0.5f), 1e-4);
    Step(15);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(grown[0] - set, 30);  // the clip's 0.5 s, counted from the tick it started
    EXPECT_FLOAT_EQ(g->transform()->localScale.x, 1.f);
    ani->SetBool("GROW", false);
    Step();
    EXPECT_EQ(ani->currentState(), "Idle");
    EXPECT_FLOAT_EQ(g->transform()->localScale.x, 0.5f);

    // a loop fires its start event each time round
    ani->Play("Spin");
    Step(130);
    EXPECT_EQ(round.size(), 3u);

    // hidden halfway through a clip: the object is put back and the event never fires
    ani->SetBool("GROW", true);
    Step(10);
    g->SetActive(false);
    EXPECT_FLOAT_EQ(g->transform()->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(g->transform()->localRotationZ, 0.f);
    Step(60);
    EXPECT_EQ(grown.size(), 1u);
    // shown again: entry states, bools false
    g->SetActive(true);
    EXPECT_EQ(ani->currentState(), "Idle");
    EXPECT_FALSE(ani->GetBool("GROW"));
    Step(60);
    EXPECT_EQ(grown.size(), 1u);

    // another controller, animating only the height: the scale is left as it stands
    g->SetActive(false);
    auto bob = std::make_shared<AnimatorController>();
    AnimatorController::Layer only{"Base", "Bob", {}, {}};
    only.states.push_back({"Bob", 1, true, {{P::PositionY, AnimationCurve::Linear({{0, 0}, {1, 6}})}}, {}});
    bob->layers.push_back(only);
    ani->controller = bob;
    g->transform()->localScale = {3, 3, 3};
    g->SetActive(true);
    Step(30);
    EXPECT_FLOAT_EQ(g->transform()->localScale.x, 3.f);
    EXPECT_NEAR(g->transform()->localPosition.y, 3.f, 0.2f);
}

// ---------------------------------------------------------------- ArchedText

class ArchedTextTest : public WidgetsTest {
protected:
    void Build(const std::string& text) {
        auto* g = Off("Combo");
        label = g->AddComponent<UILabel>();
        label->SetFontSize(40);
        label->SetText(text);
        arch = g->AddComponent<ArchedText>();
        g->SetActive(true);
    }
    // where a character's baseline middle went: up from the middle of its lower edge
    static engine::Vector2 BaselineMid(const ArchedText::Glyph& g) {
        const auto& v = g.vertices;
        float ux = v[1].x - v[0].x, uy = v[1].y - v[0].y, len = std::hypot(ux, uy);
        float descent = (1.25f - 0.9f) * 40;
        return {(v[0].x + v[3].x) / 2 + ux / len * descent, (v[0].y + v[3].y) / 2 + uy / len * descent};
    }
    UILabel* label = nullptr;
    ArchedText* arch = nullptr;
};

TEST_F(ArchedTextTest, TheDefaultCurveLiftsTheMiddleByItsScaleAndTiltsTheSides) {
    Build("ABCDE");
    const auto& gl = arch->glyphs();
    ASSERT_EQ(gl.size(), 5u);
    // null metrics: 0.55 em a letter, the label centred on its object
    float w = 0.55f * 40, x0 = -2.5f * w;
    float flatBaseline = label->localRect().y + (1.25f - 0.9f) * 40;
    for (size_t i = 0; i < gl.size(); ++i) {
        float t = ((i + 0.5f) * w) / (5 * w);
        engine::Vector2 m = BaselineMid(gl[i]);
        EXPECT_NEAR(m.x, x0 + (i + 0.5f) * w, 1e-3) << i;
        EXPECT_NEAR(m.y - flatBaseline, arch->vertexCurve.Evaluate(t) * 100, 1e-3) << i;
        EXPECT_EQ(gl[i].text, std::string(1, char('A' + i)));
    }
    EXPECT_NEAR(BaselineMid(gl[2]).y - flatBaseline, 25, 1e-3);
    // the curve's ends are on the line
    EXPECT_FLOAT_EQ(arch->vertexCurve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(arch->vertexCurve.Evaluate(1), 0);
    // rising on the left, falling on the right, level in the middle, mirror images
    EXPECT_GT(gl[0].angle, 0);
    EXPECT_LT(gl[0].angle, 90);
    EXPECT_GT(gl[4].angle, 270);
    EXPECT_NEAR(gl[0].angle + gl[4].angle, 360, 0.1);
    for (size_t i = 0; i < gl.size(); ++i) {
        float t = (i + 0.5f) / 5;
        float slope = (arch->vertexCurve.Evaluate(t + 0.0001f) - arch->vertexCurve.Evaluate(t)) * 100;
        float want = std::atan2(slope, 5 * w * 0.0001f) * 180 / 3.14159265f;
        EXPECT_NEAR(std::fmod(gl[i].angle - want + 540, 360) - 180, 0, 1e-2) << i;
    }
    EXPECT_NEAR(std::fmod(gl[2].angle + 180, 360) - 180, 0, 0.5);
    // each character keeps its size: the corners turn about the baseline middle
    float h = 1.25f * 40;
    auto& v = gl[0].vertices;
    EXPECT_NEAR(std::hypot(v[1].x - v[0].x, v[1].y - v[0].y), h, 1e-3);
    EXPECT_NEAR(std::hypot(v[3].x - v[0].x, v[3].y - v[0].y), w, 1e-3);
    float rad = gl[0].angle * 3.14159265f / 180;
    EXPECT_NEAR(std::atan2(v[3].y - v[0].y, v[3].x - v[0].x), rad, 1e-4);

    // drawn bent: one child label per character on its lower left corner, the flat one hidden
    EXPECT_FALSE(label->enabled());
    int shown = 0;
    for (auto* t : label->transform()->children()) {
        auto* l = t->gameObject->GetComponent<UILabel>();
        if (!l || !t->gameObject->activeSelf()) continue;
        const auto& g = gl[shown++];
        EXPECT_EQ(l->text(), g.text);
        EXPECT_NEAR(t->localPosition.x, g.vertices[0].x, 1e-4);
        EXPECT_NEAR(t->localPosition.y, g.vertices[0].y, 1e-4);
        EXPECT_FLOAT_EQ(t->localRotationZ, g.angle);
    }
    EXPECT_EQ(shown, 5);
}

TEST_F(ArchedTextTest, FollowsItsLabelAndFallsFlatWhenHidden) {
    Build("");
    EXPECT_TRUE(arch->glyphs().empty());  // nothing to bend: the text is left alone
    EXPECT_TRUE(label->enabled());

    label->SetText("GO GO");  // spaces take room but are not characters
    Step(3);                  // a fixed update notices
    ASSERT_EQ(arch->glyphs().size(), 4u);
    EXPECT_FALSE(label->enabled());
    label->SetText("WOW");
    Step(3);
    EXPECT_EQ(arch->glyphs().size(), 3u);

    label->gameObject->SetActive(false);
    EXPECT_TRUE(label->enabled());
    label->gameObject->SetActive(true);
    EXPECT_EQ(arch->glyphs().size(), 3u);
    EXPECT_FALSE(label->enabled());
}

}  // namespace
