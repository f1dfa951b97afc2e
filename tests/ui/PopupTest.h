#pragma once
// The real game scene, past its start-up, with the popup layer; stand-in popups fill the
// slots whose popups land later.
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/NullAudioBackend.h"
#include "engine/ScriptedInput.h"
#include "engine/Time.h"
#include "engine/UIPanel.h"
#include "tests/game/GameTest.h"
#include "ui/popups/BackClickPop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"

// a popup that lands with a later issue: counts its set-ups and back presses
struct StubPop : BackClickPop {
    int inits = 0, backs = 0;
    std::vector<std::string>* trace = nullptr;
    void Init() override {
        ++inits;
        if (trace) trace->push_back("init " + gameObject->name);
    }
    void BackButtonClick() override { ++backs; }
};

class PopupTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        audio = std::make_shared<engine::NullAudioBackend>();
        engine::Audio::SetBackend(audio);
        Keys::GamePalyFirst.Set(false);  // a returning player: start-up ends on the world map
        Keys::CurrenLanguage.Set(StartLanguage());
        BeforeLoad();
        LoadGame();
        gm = GameManager::Instance;
        ASSERT_TRUE(gm);
        ASSERT_TRUE(StepUntil([&] { return gm->startupDone(); }, 200));
        Step();
        pm = Popup_Manager::instance;
        ASSERT_TRUE(pm);
    }
    void TearDown() override {
        engine::Audio::SetBackend(nullptr);
        GameTest::TearDown();
    }

    // the stored language the game starts in (English)
    virtual int StartLanguage() const { return 1; }

    // what a fixture sets before the game scene is made (ad fill, settings)
    virtual void BeforeLoad() {}

    StubPop* Stub(int slot, PopupScene::Closer closer = PopupScene::Closer::Parent) {
        auto* g = PopupScene::MakePopup(pm, slot, "Stub" + std::to_string(slot), closer);
        auto* s = g->AddComponent<StubPop>();
        s->trace = &trace;
        return s;
    }
    // frames from now until the slot's popup is up, -1 when it is not within max
    int FramesUntilShown(int slot, int max = 100) {
        for (int i = 1; i <= max; ++i) {
            Step();
            if (pm->IsShowing(slot)) return i;
        }
        return -1;
    }
    int Depth(engine::GameObject* g) { return g->GetComponent<engine::UIPanel>()->depth; }
    int BgDepth() { return Depth(pm->popup_bg); }
    void Tap(engine::GameObject* g) {
        engine::ScriptedInput::Tap(engine::ScriptedInput::ScreenPointOf(g));
        Step();
    }
    void BackKey() {
        engine::ScriptedInput::BackKey();
        Step();
    }

    GameManager* gm = nullptr;
    Popup_Manager* pm = nullptr;
    std::shared_ptr<engine::NullAudioBackend> audio;
    std::vector<std::string> trace;
};
