#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "ui/popups/PopUpType.h"
#include "ui/screens/TutorialInfo.h"

namespace engine {
class GameObject;
}

// The game's popups: 48 slots by index, a stack of the open ones, one dim background under
// the top popup, the back key and the reaction to the application coming back.
//
//   Popup_Manager::INSTANCE()->Popup_Push(17);   // shown a frame or 0.2 s later
//
// A popup's own buttons close it through its close animation (Parent_Pop, Child_Pop,
// Banner_Pop), whose end calls Popup_Pop. Popups land in their slots through the scene
// (RegisterPopup); a request for a slot that has no popup yet is logged and dropped.
class Popup_Manager : public engine::Behaviour {
public:
    static constexpr int kSlotCount = 48;

    enum class SetUp { None, Init, StageClear_Pop };
    enum class Kind { parents, child, previous };  // previous: the kind stays as the last request left it
    struct SlotInfo {
        const char* popup;  // class of the popup in the slot ("" for none)
        SetUp setup;
        const char* sound;  // "" for none
        Kind kind;
    };
    static const SlotInfo& Slot(int index);

    static Popup_Manager* instance;
    // the manager: the stored one, else the scene's, else a new one that outlives scene loads
    static Popup_Manager* INSTANCE();

    engine::GameObject* popup_bg = nullptr;      // carries a UIPanel
    std::vector<engine::GameObject*> popup_list;  // by index; null where no popup is bound
    std::vector<int> popup_stack;                 // open indices, top = back()
    int popup_index = 0;
    PopUpType m_popuptype = PopUpType::parents;
    bool shopActive = false;
    int beforeindex = -1;
    bool addfree_popupchk = false;
    bool add_displaychk = false;
    std::vector<TutorialTarget> List_Tutorial_Target;  // what the stage tutorial's pages point at
    bool isPause = false;
    int missioncnt = 1;

    // Puts a popup object in its slot. setup replaces the slot's set-up (by default the
    // popup's BackClickPop::Init for the slots whose set-up is Init).
    void RegisterPopup(int index, engine::GameObject* popup, std::function<void()> setup = {});

    void Popup_Push(int index);
    // whether the next map start offers the ad-free deal (sets addfree_popupchk)
    void AddFreePopSetting();
    // result interstitials: whether one may show, and showing one (it restarts the 70 s wait)
    bool addisplaychk() const;
    void adddisplaysetting();
    // attendance: advances the day when today's is still open, then opens the board (43)
    void ShowDailyRewardPopup();
    void Popup_Pop();
    void Init();

    bool IsOpen() const { return !popup_stack.empty(); }
    int Top() const { return popup_stack.empty() ? -1 : popup_stack.back(); }
    bool IsShowing(int index) const;  // its object is up
    bool IsShowPending() const { return !m_Pending.empty(); }

    // The parts of the game the framework calls that land later; unset hooks do nothing
    // (a query reads false or 0).
    struct Hooks {
        // stage tutorial
        std::function<bool()> isTutorial;
        std::function<void()> tutorialSkip;  // TutorialManager::OnClick_Skip
        // stage controller and HUD
        std::function<bool()> stepIsWait;        // the step machine waits for a move
        std::function<bool()> isSwitching;       // a swap runs
        std::function<bool()> timeMachineState;  // the time-machine display is up
        std::function<bool()> isGameClear;       // stage state GameClear
        std::function<bool()> isStageEnding;     // stage state BonusTime, GameClear or GameFail
        std::function<int()> stageIndex;         // the stage being played
        std::function<void()> endGame;           // MatchManager::EndGame
        // stage list
        std::function<int()> currentPart;
        std::function<int()> totalNowStage;
        std::function<void()> stageStartSetting;  // StageSartSetting with the list's rewardstar
        // world map
        std::function<void(int)> goldSetting;  // WorldMapUI::GoldSetting
        std::function<void()> dailyRewardGold;  // shows the daily gold animation; its end allows input
        std::function<void()> worldmapStart;
        std::function<void()> shopCountUp;    // the shop's own count-up after a coin flight
        std::function<void()> giftBoxOpened;  // what opening the star gift box (44) does
        // garage
        std::function<void()> moveToWorldMap;  // UI_CarPort::MoveToWorldMap
        // rewards
        std::function<void()> myInfoSetting;  // grants the daily reward
        // game services screen
        std::function<bool()> isShowingGPGSUI;
        std::function<void()> clearShowingGPGSUI;
        // the popup uncovered by a close
        std::function<void()> optionInit;           // 1
        std::function<void()> continueGoldSetting;  // 4
        std::function<void()> gatewayGoldSetting;   // 11
        std::function<void()> resultButtonDisplay;  // 24 (on the result popup of slot 3)
    };
    Hooks hooks;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // the back key's routing and the resume check (run by Update and OnApplicationPause)
    void BackKey();
    void ResumeCheck();

private:
    struct Pending {
        uint64_t ticket;
        int index;
        bool cancelled;
    };
    engine::Routine Co_Show(uint64_t ticket, int index, bool oneFrame);
    int DepthOf(int index) const;
    void SetBgDepth(int depth);
    void RunSetUp(int index);
    void RefreshUncovered(int index);
    void AfterClose(int index);
    void DropPending();

    std::array<std::function<void()>, kSlotCount> m_SetUps;
    std::deque<Pending> m_Pending;  // requests not yet shown, in request order
    uint64_t m_NextTicket = 1;
};
