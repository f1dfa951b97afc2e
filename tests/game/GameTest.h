#pragma once
// Boots the real game scenes headless: memory preference store, a manual device clock, a
// fixed seed, the shipped data folder; frames stepped on the fixed tick.
#include <gtest/gtest.h>

#include <memory>

#include "core/PrefKeys.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/GameScenes.h"
#include "platform/AdStandIn.h"
#include "ui/screens/TutorialManager.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::ResetEngine();
        engine::Screen::Reset();
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        prefs = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(prefs);
        Keys::GamePlayAgreement.Set(true);  // the terms were accepted (the consent tests clear it)
        clock = std::make_shared<engine::ManualClock>();
        clock->SetLocal(2026, 3, 14, 10, 0, 0);
        engine::Clock::SetSource(clock);
        engine::Random::InitState(1);
        // no ad fills unless a test asks for it: the game plays as it would with ads absent
        AdStandIn::ResetForTests();
        AdStandIn::SetFill("never");
        GameScenes::RegisterAll();
        engine::Input::Reset();
        engine::Input::Attach(app);  // scripted touches reach the scene
    }
    void TearDown() override {
        engine::App::ResetEngine();
        engine::Clock::SetSource(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // the game scene straight away (what "logo" loads). Stages play without their tutorial
    // pages unless a test keeps them (the tutorial's own tests).
    void LoadGame() {
        engine::SceneManager::LoadSceneNow(GameScenes::kGame);
        if (!keepTutorials && TutorialManager::Instance) TutorialManager::Instance->List_TutoInfo.clear();
    }
    bool keepTutorials = false;
    void Step(int64_t frames = 1) { app.RunFrames(frames); }
    template <class F>
    bool StepUntil(F pred, int64_t maxFrames = 2000) {
        return app.RunUntil(pred, maxFrames);
    }

    engine::App app;
    std::shared_ptr<engine::MemoryPrefsStore> prefs;
    std::shared_ptr<engine::ManualClock> clock;
};
