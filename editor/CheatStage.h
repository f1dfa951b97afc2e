#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace engine

// The makers' debug panel: opened by the access code (the setting "debugAccessCode", eight
// digits, never logged or shown), it resets the player's progress to a fresh install's.
class CheatStage : public engine::Behaviour {
public:
    static inline CheatStage* Instance = nullptr;
    enum class CommandID { Left = 0, Right = 1 };

    engine::Transform *LeftButton = nullptr, *RightButton = nullptr, *PasswordObject = nullptr;
    engine::UILabel *StageInput = nullptr, *TimeScaleInput = nullptr;
    engine::UILabel* StatusText = nullptr;  // what the last reset did
    std::vector<CommandID> Command, CommandInput;
    bool isCanUseCheat() const { return false; }

    // the reset's booster covers: the stage HUD's count when it is built, else 4
    static inline std::function<int()> coverCount;
    // after a reset: the screens showing progress (the stage list, the map's labels) redraw
    static inline std::function<void()> afterReset;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // the code input's submit: an exact match opens the panel, anything else does nothing
    static bool SubmitPassword(const std::string& label);
    static bool IsAccessCode(const std::string& label);
    void OnClickReSet();
    void OnClickClose();
    void PushCommand(CommandID button) { CommandInput.push_back(button); }
    void RunResetCommand() { CommandInput.clear(); }
    void SubmitCheat() {}
    void SubmitCheat_TimeScale() {}

    // the reset itself: the stage records and the progress keys, then the data in memory
    static void ResetProgress();
};
