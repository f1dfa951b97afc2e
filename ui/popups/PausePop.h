#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// Popup 17: the game is paused. Music and effect switches, resume, and in a stage replay and
// quit; on the world map there is no stage to replay or quit, so those two are not shown.
class PausePop : public BackClickPop {
public:
    engine::UILabel *title = nullptr, *resume = nullptr, *gameinfo = nullptr, *quit = nullptr;
    engine::GameObject *effect_off = nullptr, *effect_on = nullptr, *bgsound_off = nullptr, *bgsound_on = nullptr;
    engine::GameObject *replayButton = nullptr, *quitButton = nullptr;  // the stage's own buttons

    void Init() override;
    void resumeClick();
    void moveToGameinfo();  // replay
    void QuitClick();
    void BGSoundSetting();
    void EffectSoundSetting();
    void optionchk();
    void BackButtonClick() override { resumeClick(); }

    void OnEnable() override;
    void OnDisable() override;

    static constexpr int kTitleRow = 1705;  // "Paused"
};
