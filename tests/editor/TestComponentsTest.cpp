// The makers' small test components.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

#include "editor/ActivationTest.h"
#include "editor/Timetest.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScriptedInput.h"

class TestComponentsTest : public EngineFixture {};

TEST_F(TestComponentsTest, ActivationTestSwitchesItsObjectsByKey) {
    engine::Input::Reset();
    engine::Input::Attach(app);
    // A fixed seed makes the random position drawn below repeat from run to run. The check still
    // asks only for a whole number from 0 to 9, so another seed would do as well.
    engine::Random::InitState(3);
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    auto* grand = engine::GameObject::Create("ChildChild", child->transform());
    auto* t = root->AddComponent<ActivationTest>();
    t->child = child;
    t->childChild = grand;
    app.RunFrames(1);
    engine::ScriptedInput::KeyPress(engine::Key::S);
    app.RunFrames(1);
    EXPECT_FALSE(grand->activeSelf());
    float x = grand->transform()->localPosition.x;
    // Casting to int and back drops any fraction, so 3 passes and 3.5 fails.
    EXPECT_TRUE(x >= 0 && x <= 9 && x == (float)(int)x) << x;
    engine::ScriptedInput::KeyPress(engine::Key::A);
    app.RunFrames(1);
    EXPECT_FALSE(child->activeSelf());
    // The capture has to exist before Escape is sent, or the message would go by unrecorded.
    // Escape comes last because it switches off the root, which carries the component under test.
    engine::LogCapture log;
    engine::ScriptedInput::KeyPress(engine::Key::Escape);
    app.RunFrames(1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(log.Contains("Still getting routine"));
    EXPECT_FALSE(Timetest::ZoneName().empty());
}
