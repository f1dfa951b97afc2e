/*
 * Feeds hand-made SDL events to SdlInput and checks what the engine's Input reports. Events passed
 * to Handle are read back after Input::ProcessFrame, so each test handles its events, processes a
 * frame and then asks. Window positions, counted from the top left, must come out as pixels of the
 * game area, counted from its bottom left.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/Input.h"
#include "engine/sdl/SdlInput.h"

using namespace engine;

namespace {

// Motion and button events use different members of the SDL_Event union, so the position must go
// into the one that matches the type. Passing SDL_TOUCH_MOUSEID as which marks a mouse event that
// SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not points.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // a 1000 x 1136 point window at 2 pixels a point; the canvas letterboxed in its middle
        in.SetView(2, 2000, 2272, {360, 0, 1280, 2272});
    }
    void TearDown() override { Input::Reset(); }
    sdl::SdlInput in;
};

TEST_F(SdlInputTest, WindowPointsBecomeScreenPixelsOfTheGameArea) {
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 100));
    Input::ProcessFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 500 points are 1000 pixels, less the 360 pixel margin on the left: 640. Down the window, 100
    // points are 200 pixels, which is 2072 from the bottom.
    EXPECT_EQ(Input::mousePosition().x, 1000 - 360);
    EXPECT_EQ(Input::mousePosition().y, 2272 - 200);
}

TEST_F(SdlInputTest, ATouchCountsOnceAndOnlyTheFirstFinger) {
    in.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 568, SDL_TOUCH_MOUSEID));  // made up by SDL from the touch
    in.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8));                    // a second finger
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));                       // a mouse during the touch
    Input::ProcessFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 1000 - 360);
    EXPECT_EQ(Input::mousePosition().y, 2272 - 1136);
    in.Handle(Finger(SDL_FINGERUP, 0.1f, 0.1f, 8));  // not the finger that pressed
    Input::ProcessFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    in.Handle(Finger(SDL_FINGERMOTION, 0.25f, 0.5f, 7));
    in.Handle(Finger(SDL_FINGERUP, 0.25f, 0.5f, 7));
    Input::ProcessFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The release reports where the finger had moved to: 0.25 of 2000 pixels is 500, less the
    // margin, 140.
    EXPECT_EQ(Input::mousePosition().x, 500 - 360);
}

TEST_F(SdlInputTest, KeysBackKeyWheelAndText) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    in.Handle(k);
    k.key.repeat = 1;  // held keys repeat: not a new press
    in.Handle(k);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -1;
    // A flipped wheel reports the opposite sign, so -1 must arrive as +1.
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.Handle(w);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "é", sizeof t.text.text);
    in.Handle(t);
    int backs = 0;
    // Added after the events but before ProcessFrame, which is when the listener is called. The
    // repeated key must not call it a second time.
    int id = Input::AddBackKeyListener([&] { ++backs; });
    Input::ProcessFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Input::mouseScrollDelta().y, 1);
    EXPECT_EQ(Input::inputString(), "é");
    EXPECT_EQ(sdl::SdlInput::KeyOf(SDLK_a), Key::A);
    EXPECT_EQ(sdl::SdlInput::KeyOf(SDLK_LCTRL), Key::LeftControl);
    // The listener refers to the local backs, so it must be gone before the test returns.
    Input::RemoveBackKeyListener(id);
}

}  // namespace
