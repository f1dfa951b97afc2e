#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "tests/game/GameTest.h"
#include "ui/popups/GameQuitPop.h"
#include "ui/popups/Popup_Manager.h"

// The back key on the map asks whether to quit; quitting writes the store and ends the game.
TEST_F(GameTest, BackKeyOnTheMapAsksToQuitAndQuitEndsTheGame) {
    Keys::GamePalyFirst.Set(false);
    LoadGame();
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance->startupDone(); }, 200));
    Step(30);
    auto* pm = Popup_Manager::instance;
    ASSERT_TRUE(pm);
    engine::Input::QueueKey(engine::Key::Escape, true);
    Step();
    engine::Input::QueueKey(engine::Key::Escape, false);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(13); }, 120));
    auto* pop = engine::GameObject::FindObjectOfType<GameQuitPop>();
    ASSERT_TRUE(pop);

    // the back key again keeps playing
    pop->BackButtonClick();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    EXPECT_FALSE(app.quitRequested());

    pm->Popup_Push(13);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(13); }, 120));
    prefs->Save();
    Keys::MyGold.Set(1234);  // a change not yet on disk
    pop->GameQuit();
    pop->GameQuit();
    Step(29);
    EXPECT_FALSE(app.quitRequested());
    ASSERT_TRUE(StepUntil([&] { return app.quitRequested(); }, 10));
    EXPECT_FALSE(prefs->Dirty());
}
