#pragma once
// The game scene in stage 1: the stage controller, the goals, the HUD and the stage popups
// as the scene builds them.
#include "core/ObjectPool.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "tests/ui/PopupTest.h"
#include "ui/screens/GoalItem.h"
#include "ui/screens/UI_ThreeMatch.h"

class StageHudFixture : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        hud = UI_ThreeMatch::Instance;
        mm = MatchManager::Instance;
        mission = MissionManager::Instance;
        ASSERT_TRUE(hud && mm && mission);
    }
    // stage n up to its goal popup
    void StartStage(int n) {
        gm->SetGameState(GAMESTATE::ThreeMatch);
        gm->GameStart(n);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(6); }, 200));
        Step(20);
    }
    // the goal popup closed: play
    void Play() {
        Tap(pm->popup_list[6]->transform()->Find("OKButton")->gameObject);
        ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::Playing && !pm->IsOpen(); }, 200));
        Step(5);
    }
    std::string Label(engine::UILabel* l) { return l ? l->text() : "<none>"; }
    // active copies of a pooled template under the HUD's banner layer
    std::vector<engine::GameObject*> Active(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (auto* c : hud->BannerParent->children())
            if (c->gameObject->activeSelf() && c->gameObject->name == name) out.push_back(c->gameObject);
        return out;
    }

    UI_ThreeMatch* hud = nullptr;
    MatchManager* mm = nullptr;
    MissionManager* mission = nullptr;
};
