#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "ui/widgets/AnimatorController.h"

// Plays an AnimatorController on its object, on game time, once per frame. Switching the
// object on starts every layer at its entry state with all bools false; switching it off
// puts the object back as it was and drops pending events, so a hidden object never fires
// one. It writes only the properties its controller animates; alpha goes to the object's
// UIPanel, else to its widget.
class WidgetAnimator : public engine::Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // jumps to the state (in the layer that has it) from its start; a state already playing
    // keeps playing
    void Play(const std::string& state);
    // the name of the state a layer is in ("" when none)
    std::string currentState(int layer = 0) const;
    bool IsPlaying(const std::string& state) const;
    float stateTime(int layer = 0) const;

    // animation events call the handler registered under their function name
    void SetEventHandler(const std::string& function, std::function<void()> fn);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Run {
        int state = -1;
        float time = 0;
        float prev = -1;  // events after prev and up to time fire
        bool ended = false;
    };
    const AnimatorController::State* StateOf(size_t layer) const;
    int FindState(size_t layer, const std::string& name) const;
    void Enter(size_t layer, int state);
    bool CheckTransitions(size_t layer);
    bool Advance(size_t layer, float dt);  // false: the object went inactive in an event
    void Pose();
    void Capture();
    void Restore();
    bool Animates(AnimatorController::Property p) const;
    // what the controller's names resolve to, worked out once per controller (see Resolve)
    struct Resolved {
        int to = -1;                      // FindState of the transition's target
        std::vector<uint8_t> fromMatch;   // per state: its name is the transition's from
        std::vector<uint8_t> toMatch;     // per state: its name is the transition's to
    };
    void Resolve() const;

    std::vector<Run> m_Runs;
    std::map<std::string, bool> m_Bools;
    std::map<std::string, std::function<void()>> m_Handlers;
    bool m_Captured = false;
    mutable std::shared_ptr<const AnimatorController> m_MaskOf;
    mutable unsigned m_Mask = 0;
    mutable std::vector<std::vector<Resolved>> m_Resolved;  // per layer, per transition
    engine::Vector3 m_BasePos, m_BaseScale{1, 1, 1};
    float m_BaseRot = 0, m_BaseAlpha = 1;
};
