#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SSD.h"
#include "core/Stage.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/board/SQR_DIR.h"
#include "match/pieces/IMatchStage.h"
#include "match/stage/FailType.h"
#include "match/stage/IMissionHost.h"
#include "match/stage/MatchState.h"
#include "match/stage/TouchState.h"
#include "match/steps/StepType.h"

namespace engine {
class GameObject;
}
class BaseStep;
class Border;
class Board;
class GameManager;
class Item;
class ItemManager;
class MissionManager;

// The stage controller: the game's loop while a stage is played. It owns the 81 cells and the
// turn step machine, sets a stage up from its record, runs the current step every frame,
// keeps the stage state with the popups, counters and records of each change, runs the
// player's swaps, reshuffles boards without a move, offers hints, counts combos and score,
// runs bonus time after a clear and places the continue bonus pieces.
class MatchManager : public engine::Behaviour, public IMatchStage, public IBoardHost, public IMissionHost {
public:
    static inline MatchManager* Instance = nullptr;

    // The HUD, popups, tutorial and services as the stage controller calls them; they plug in
    // as they land, and an unset hook does nothing. Without a goal popup (openMissionPop
    // unset or false) play begins as soon as the board is set up.
    struct Hooks {
        // HUD (UI_ThreeMatch)
        std::function<void()> uiInit;
        std::function<void(int score)> scoreUpdate;
        std::function<void(int score, Board* at, ColorType color)> scoreText;
        std::function<void(int combo)> comboText;
        std::function<void()> shufflingText;
        std::function<void()> bonusTime;
        std::function<void(bool show)> skipLabel;
        std::function<void(int movesLeft)> moveLabel;
        std::function<std::array<int, 4>()> cashUseCnt;  // hammer, bomb, lightning, time machine
        // the HUD's top and bottom bars in the match camera's world (y); false: none
        std::function<bool(float& top, float& bottom)> fieldAnchors;
        std::function<void()> rewardBoxRestart;
        std::function<void(bool on)> jellyMonSelect;  // the eating piece's drop overlay
        std::function<void(Board* cell)> cashItemUse;  // the aimed booster goes off on the cell
        // popups (Popup_Manager and the stage popups)
        std::function<void()> closeTopPopup;          // StartGame: the open popup closes
        std::function<void()> clearInterstitialFlag;
        std::function<bool(const Stage& stage)> openMissionPop;  // true: its close calls MissionPopClosed
        std::function<void(int continueType, int failCnt)> openContinuePop;
        std::function<void()> openGameOverPop;
        std::function<void()> openStageClearPop;
        // tutorial (TutorialManager)
        std::function<bool(int stage)> tutorialStart;
        std::function<void()> tutorialEnd;
        std::function<bool()> isTutorial;
        // services: analytics events by name with their numbers, the attribution event of a
        // stage, the combo achievement
        std::function<void(const std::string& event, const std::vector<int64_t>& values)> analytics;
        std::function<void(int stage)> adjustStageEvent;
        std::function<void(int series, int value)> achievementCompare;
        // the makers' editor on this stage and set (set by the debug tools)
        std::function<void(int stage, int set)> goToEditor;
    };
    Hooks hooks;

    // ---- scene values
    GameManager* m_GameMgr = nullptr;
    ItemManager* m_ItemMgr = nullptr;
    MissionManager* m_MissionMgr = nullptr;
    engine::GameObject* GameField = nullptr;
    Border* m_Border = nullptr;  // the outline band around the playable cells
    float fieldPaddingY = -0.3f;
    // a stage number or a stage file to play as soon as the scene's start-up is done (the
    // editor's and the makers' play, with GameManager::isPlayFromEditor); empty for none
    std::string m_PlayStage;

    // ---- the board and the step machine
    BoardGrid m_Grid;
    std::vector<Board*>& m_ListBoard = m_Grid.m_ListBoard;
    std::map<StepType, std::unique_ptr<BaseStep>> m_DicStep;
    StepType m_StepType = StepType::Wait;
    BaseStep* m_Step = nullptr;

    // ---- the stage in play
    MatchState m_MatchState = MatchState::Playing;
    TouchState m_TouchState = TouchState::Switching;
    int m_DataSet = 0;
    int m_StageIndex = 0;  // above 10000: a special-mission stage
    Stage m_CSD;
    std::vector<ColorType> m_AppearColor;  // in play, the rare colour last
    int m_CrazyColorProb = 0;
    int ComboCnt = 1;
    bool SpecialEffect = false;  // a long ability runs: the Matching step waits
    // SpecialEffect is held by count: overlapping abilities each hold it, and the board moves on
    // only when the last one lets go (a hold from a stopped stage is dropped with the flag)
    int SpecialEffectCnt = 0;
    void HoldSpecialEffect() {
        if (!SpecialEffect) SpecialEffectCnt = 0;
        ++SpecialEffectCnt;
        SpecialEffect = true;
    }
    void ReleaseSpecialEffect() {
        if (SpecialEffectCnt > 0 && --SpecialEffectCnt == 0) SpecialEffect = false;
    }
    int CountineFail = 0;
    int GameScore = 0;
    int TopEmptyCnt = 0;
    int BottomEmptyCnt = 0;
    bool IsPlaytimeChk = false;
    float GameStartTime = 0;
    bool isSwitching = false;
    int CreateCnt = 0;  // bonus pieces being made
    bool m_IsFocus = false;
    std::vector<Item*> List_FocusItem;
    bool m_HintOffer = false;
    std::vector<Item*> List_HintItem;
    std::vector<Board*> bds, li_board_x, li_board_y;
    bool IsShowComboText = false;
    // the stored record of the stage as it was before this play's clear was settled
    SSD m_BeforeSSD;
    int m_ResultStars = 0;

    // raised once per player move; time bombs count down on it
    class Event {
    public:
        int Add(std::function<void()> fn);
        void Remove(int id);
        void Invoke();
        int Count() const { return (int)m_List.size(); }

    private:
        std::vector<std::pair<int, std::function<void()>>> m_List;
        int m_Next = 0;
    };
    static Event SwitchingApply;

    // ---- for tools and tests: the swaps started, how the last one ended, each step entered
    int m_SwapCount = 0;
    bool m_LastSwapAccepted = false;
    std::function<void(StepType)> stepObserver;

    MatchManager();
    ~MatchManager() override;

    // ---- engine
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // ---- life cycle
    // loads stage n and sets it up (a stage that does not load: one log line, back to the map)
    void StartGame(int stage);
    // the current stage again, without closing a popup or resetting the touch state
    void StartGame();
    // the set-up sequence
    void StartGame(const Stage& stage);
    // plays a stage file (the stage editor's and the makers' play): true when it loaded
    bool StartGameFromFile(const std::string& path, int stageNumber);
    // the goal popup's close: the tutorial check, then Playing (only from PrepareGame)
    void MissionPopClosed();
    void EndGame();
    // the stage editor's scene on the current stage
    void GoToEditor();
    bool TutorialCheck();
    void SetMatchState(MatchState state);
    void SetStep(StepType step);
    void StepInit();
    BaseStep* GetStep(StepType step) const;
    Board* GetBoard(int x, int y) const { return m_Grid.GetBoard(x, y); }
    void StageFailCount(bool isfail);
    // the board has been laid and its pieces placed (the goal popup may close now)
    bool IsSetupDone() const { return m_SetupDone; }
    // bumped at every stage start: completions of an earlier stage find it changed
    int StageSerial() const { return m_StageSerial; }
    // pieces of a kind on the board
    int LiveCount(ItemType type) const { return m_Grid.LiveCount(type); }
    // stars of the score: 1, 2 at the stage's second mark, 3 at its third
    int GetStarCount() const;

    // ---- swap, possible moves, reshuffle
    engine::Routine Coroutine_Switching(Item* A, Item* B);
    void Switching(Item* A, Item* B);
    bool ShufflingCheck();
    std::vector<Board*> GetCanSwitching(Board* cell);
    bool IsPossibleMatch(Board* cell, ColorType color, SQR_DIR excluded);
    bool IsPossibleCombin(Board* a, Board* b);
    engine::Routine Co_Shuffling();
    void start_Shuffling();
    static constexpr int ShufflePasses = 999;
    static constexpr int RecolourDraws = 32;  // colours tried per piece in one pass

    // ---- hint and focus
    void HintOffer();
    std::vector<Board*> GetHintBoard();
    std::vector<Board*> GetPossibleMatch(Board* cell, ColorType color, SQR_DIR excluded);
    void HintInit();
    void FocusShow();
    void FocusInit();
    template <class T>
    bool FocusContainsItem() const {
        for (Item* it : List_FocusItem)
            if (dynamic_cast<const T*>(it)) return true;
        return false;
    }
    void ShowGravity();

    // ---- combos, score, bursts
    void ComboPlus(bool sound);
    void ComboText();
    void ScoreTextShow(int score, Board* board, ColorType color) override;
    void MatchBrust(const std::vector<Board*>& cells);

    // ---- bonus time and bonus pieces
    Board* GetNormalItemBoard();
    std::vector<Board*> GetNormalItemBoards(int cnt) override;
    Board* GetSpecialItem();
    void Continue_BonusItem(int continueType, std::function<void()> completion) override;

    // ---- analytics
    void Analytics_GameEnd(bool isClear);
    void Anlytics_BonusTime();
    void PlayTimeCheck();
    void DoAdjustStageTrackEvent(int stage);

    // ---- IMatchStage
    MatchState GetMatchState() const override { return m_MatchState; }
    StepType GetStepType() const override { return m_StepType; }
    TouchState GetTouchState() const override { return m_TouchState; }
    bool IsSwitching() const override { return isSwitching; }
    const std::vector<ColorType>& GetAppearColor() const override { return m_AppearColor; }
    int GetCrazyColorProb() const override { return m_CrazyColorProb; }
    int GetComboCnt() const override { return ComboCnt; }
    void StartSwitching(Item* a, Item* b) override { Switching(a, b); }
    bool IsTutorial() const override { return hooks.isTutorial && hooks.isTutorial(); }
    void JellyMonDrop(Board* cell) override;
    void CashItemUse(Board* cell) override {
        if (hooks.cashItemUse) hooks.cashItemUse(cell);
    }
    void SetTouchState(TouchState state) override { m_TouchState = state; }
    void JellyMonSelect(bool on) override {
        if (hooks.jellyMonSelect) hooks.jellyMonSelect(on);
    }
    // ---- IBoardHost
    void SetStepMatching() override;
    // ---- IMissionHost
    void SetMatchStatePlaying() override { SetMatchState(MatchState::Playing); }
    void ForEachTimeBomb(const std::function<void(int& count)>& fn) override;

private:
    bool AnyCombination(unsigned __int128 swappable, unsigned __int128 special);  // ShufflingCheck's pairs
    bool ShufflingCheckCells();                       // and its cell-by-cell fallback
    void VariableInit();
    void StageSetting();
    void CrazyLevelSetting();
    void PanelSetting();
    // pairs every belt start with the end cell of its belt
    void ConveyerBeltAddSetting();
    void BoardPosionSetting();
    engine::Routine RegenMatches();
    void GenerateNewItems();
    bool MatchsCheckAndChange();
    // one recolouring pass of the ordinary pieces; false when a piece found no colour that
    // keeps it out of a line or square
    bool RecolourPass();
    // passes until one leaves a move; false when none of them did
    bool ShuffleBoard();
    void MoveBookkeeping();
    void StopStage();
    void SettleStageResult();
    void Analytics(const std::string& event, const std::vector<int64_t>& values);
    engine::Routine Co_StopHint();
    engine::Routine Co_StopFocus();
    engine::Routine Co_BonusTime();
    engine::Routine CreateBonusItem(Board* cell);
    engine::Routine Co_AllBrustSpecialPiece();
    engine::Routine Co_ContinueBonusItem(int continueType, std::function<void()> completion);
    engine::Routine Co_CreateSpecailItem(Board* cell, ItemType type, ColorType color);
    void Pulse(const std::vector<Item*>& items);
    void Unpulse(std::vector<Item*>& items, std::vector<uint64_t>& uses);

    int m_StageSerial = 0;
    bool m_SetupDone = false;
    bool m_AutoPlay = false;   // no goal popup: play begins when the set-up ends
    bool m_AllBrustFound = false;  // the last all-specials routine found a piece to burst
    std::vector<Board*> m_BonusCells;  // cells turning into bonus pieces
    std::vector<uint64_t> m_HintUses, m_FocusUses;
};
