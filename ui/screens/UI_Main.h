#pragma once
#include "core/ILoadingView.h"
#include "core/UI_Base.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class UIAnchor;
class UISprite;
class UILabel;
}  // namespace engine

// The title screen: the loading bar of the start-up routine, then the step to the map (or,
// on a first launch, straight into the next stage).
class UI_Main : public UI_Base, public ILoadingView {
public:
    static UI_Main* Instance;

    engine::GameObject* titleBG = nullptr;
    engine::UIAnchor* Top_Anchor = nullptr;
    engine::GameObject* titleTxt = nullptr;
    engine::UIAnchor* Bottom_Anchor = nullptr;
    engine::UISprite* Progress_bar = nullptr;
    engine::UISprite* Progress_barbg = nullptr;
    engine::UILabel* Porcess_txt = nullptr;
    engine::GameObject* titelbtn = nullptr;
    engine::GameObject* Particle_Light = nullptr;
    int m_MaxProcess = 10;
    int m_Process = 0;

    void Awake() override;
    void OnDestroy() override;

    void ProgressLoading() override;
    void ProgressState() override;
    void ProgresstxtDisplay();
    void ProgressLoadingEnd() override;
    void ChanageState();
    void PlayClick();
    void ButtonClick(engine::GameObject* clicked);
    void StartUI() override {}
    void EndUI() override {}
    bool CheckGDPR() const;
    static bool IsGdprCountry(const std::string& code);

    // what leaving the title needs from parts that land later; unset hooks do nothing
    struct Hooks {
        std::function<void()> stageListInit;  // the stage list builds its records
        std::function<int()> totalNowStage;   // stages cleared so far
    };
    Hooks hooks;

private:
    engine::Routine Playstart();
};
