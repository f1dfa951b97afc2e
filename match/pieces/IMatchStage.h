#pragma once
#include <vector>

#include "core/ColorType.h"
#include "match/stage/MatchState.h"
#include "match/stage/TouchState.h"
#include "match/steps/StepType.h"

class Board;
class Item;

// What pieces and panels read of the stage in play and ask of it. The stage controller
// (MatchManager) implements it and publishes itself in Instance; it forwards the calls that
// belong to the HUD (booster aim), the tutorial and the eating piece. Without a stage in play
// (Instance null) pieces see a stage that is not Playing, all six colours with no rare colour,
// and no combo.
class IMatchStage {
public:
    static inline IMatchStage* Instance = nullptr;

    virtual ~IMatchStage() = default;

    // MatchManager::m_MatchState, m_StepType, m_TouchState
    virtual MatchState GetMatchState() const = 0;
    virtual StepType GetStepType() const = 0;
    virtual TouchState GetTouchState() const = 0;
    // a swap is running (MatchManager::isSwitching): board touches wait for it to end
    virtual bool IsSwitching() const { return false; }
    // the colours in play in order, the last one being the rare colour (m_AppearColor), and
    // the rare colour's rate 0..10 (m_CrazyColorProb)
    virtual const std::vector<ColorType>& GetAppearColor() const = 0;
    virtual int GetCrazyColorProb() const = 0;
    // combo counter of the cascade (MatchManager::ComboCnt)
    virtual int GetComboCnt() const = 0;
    // the swap routine of the two pieces (MatchManager::Coroutine_Switching)
    virtual void StartSwitching(Item* a, Item* b) = 0;

    // the tutorial runs (TutorialManager::isTutorial): only its target pieces answer touch
    virtual bool IsTutorial() const { return false; }
    // the aimed booster goes off on the cell (UI_ThreeMatch::CashItemUse)
    virtual void CashItemUse(Board* /*cell*/) {}
    // the selected eating piece is dropped on the cell (JellyMon::JellyMonDrop)
    virtual void JellyMonDrop(Board* /*cell*/) {}
    // the eating piece's selection changes the touch state (MatchManager::m_TouchState) and
    // shows or hides the HUD's drop overlay (UI_ThreeMatch::JellyMon_Select)
    virtual void SetTouchState(TouchState /*state*/) {}
    virtual void JellyMonSelect(bool /*on*/) {}
};
