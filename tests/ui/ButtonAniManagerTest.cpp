// Animated buttons in the game scene (the attention pop reads GameManager's flags).
#include "engine/GameObject.h"
#include "engine/UISprite.h"
#include "tests/ui/PopupTest.h"
#include "ui/widgets/AnimatorControllers.h"
#include "ui/widgets/ButtonAniManager.h"
#include "ui/widgets/WidgetAnimator.h"

namespace {

// Builds one animated button per check and reads its animator back by state name. Make sets four
// flags on an inactive object and then activates it; the tests step frames and look at three
// layers: 0 holds the idle look or the pop, 1 the display clip and 2 the press. The pop also
// depends on a flag in GameManager, so that flag is set before the button is made.
class ButtonAniTest : public PopupTest {
protected:
    ButtonAniManager* Make(bool def, bool special, bool display, bool pop) {
        auto* g = engine::GameObject::Create("AnimatedButton");
        // Kept inactive until the flags are set, so that start-up code running on activation sees
        // them and not the defaults.
        g->SetActive(false);
        g->AddComponent<engine::UISprite>()->SetSpriteName("ui_button");
        auto* ani = g->AddComponent<WidgetAnimator>();
        ani->controller = AnimatorControllers::Button();
        auto* b = g->AddComponent<ButtonAniManager>();
        b->default_ani = def;
        b->m_special_ani = special;
        b->button_diplay = display;
        b->button_pop = pop;
        g->SetActive(true);
        return b;
    }
};

TEST_F(ButtonAniTest, InitPicksTheLookFromItsFlags) {
    struct Case {
        bool def, special, display, pop, noticeSeen;
        const char* idle;
        const char* display_;
        bool popping;
    };
    // The default look wins when both looks are asked for. The pop replaces the idle look only
    // while the notice is unseen; once seen, a button asking for special and pop shows the plain
    // "Button".
    const Case cases[] = {
        {true, false, false, false, false, "Button", "Display_None", false},
        {false, true, false, false, false, "Button_Special", "Display_None", false},
        {true, true, false, false, false, "Button", "Display_None", false},
        {true, false, true, false, false, "Button", "Button_Display", false},
        {true, false, false, true, false, "Button_Pop", "Display_None", true},
        {false, true, false, true, true, "Button", "Display_None", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.def << c.special << c.display << c.pop << c.noticeSeen);
        gm->m_specialPopchk = c.noticeSeen;
        auto* b = Make(c.def, c.special, c.display, c.pop);
        Step();
        EXPECT_EQ(b->m_animator->currentState(0), c.idle);
        EXPECT_EQ(b->m_animator->currentState(1), c.display_);
        EXPECT_EQ(b->m_animator->GetBool("BUTTON_POP"), c.popping);
    }
}

TEST_F(ButtonAniTest, ThePopEndsWithItsClipAndLeavesTheIdleLook) {
    for (bool special : {false, true}) {
        SCOPED_TRACE(special ? "special" : "default");
        gm->m_specialPopchk = false;
        auto* b = Make(false, special, false, true);
        Step();
        ASSERT_EQ(b->m_animator->currentState(), "Button_Pop");
        // The clip length is in seconds, 60 frames each. With the one frame already stepped this
        // stops two frames short of the end, and the five below go three past it.
        Step((int)(AnimatorControllers::kButtonPop * 60) - 3);
        EXPECT_TRUE(b->button_pop);  // still popping
        Step(5);
        EXPECT_FALSE(b->button_pop);
        EXPECT_FALSE(b->m_animator->GetBool("BUTTON_POP"));
        // Make passed false for the default look, so in the plain case the end of the pop has to
        // turn it on.
        EXPECT_EQ(b->default_ani, !special);
        EXPECT_EQ(b->m_animator->currentState(), special ? "Button_Special" : "Button");
    }
}

TEST_F(ButtonAniTest, PressDisplayAndTheSpecialSwitch) {
    auto* b = Make(true, false, true, false);
    auto* t = b->transform();
    Step((int)(AnimatorControllers::kButtonDisplay * 60) + 2);
    EXPECT_EQ(b->m_animator->currentState(1), "Display_None");  // its end event put it back

    b->OnPress(true);
    Step(10);
    EXPECT_EQ(b->m_animator->currentState(2), "Button_Press");
    // Ten frames into the press the button has shrunk below 0.95 of its size; one frame after the
    // release it is above that again.
    EXPECT_LT(t->localScale.x, 0.95f);
    b->OnPress(false);
    Step();
    EXPECT_EQ(b->m_animator->currentState(2), "Press_None");
    EXPECT_GT(t->localScale.x, 0.95f);

    // Cleared first because the default look wins over the special one when both are set.
    b->default_ani = false;
    b->special_ani(true);
    EXPECT_TRUE(b->special_ani());
    EXPECT_EQ(b->m_animator->currentState(), "Button_Special");
    // a reset while pressed lets go of the press
    b->OnPress(true);
    b->Init();
    EXPECT_FALSE(b->m_animator->GetBool("BUTTON_PRESS"));
}

}  // namespace
