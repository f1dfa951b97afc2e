#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ColorType.h"
#include "core/ItemType.h"
#include "core/MissionInfo.h"
#include "core/Stage.h"
#include "core/UI_Base.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "match/stage/IMissionHUD.h"
#include "match/stage/MatchState.h"
#include "match/stage/TouchState.h"
#include "match/steps/StepType.h"
#include "ui/popups/StagePopupScene.h"
#include "ui/screens/TutorialInfo.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine
struct Prefab;
class Board;
class GameManager;
class GoalItem;
class WidgetAnimator;

// The screen root of GAMESTATE::ThreeMatch and the stage HUD the match engine drives: moves,
// score and star gauge, goal slots with the flights of collected pieces, floating scores,
// the combo, shuffle, bonus-time and low-moves banners, and the HUD's buttons by name.
// Its booster half (UI_ThreeMatchBoosters.cpp): the four booster buttons with their locks,
// counts and selection, the booster scenes, the time machine, and the two in-stage videos.
class UI_ThreeMatch : public UI_Base, public IMissionHUD {
public:
    enum class CashItem { None = -1, Hammer = 0, Bomb = 1, Lightning = 2, TimeMachine = 3 };

    static inline UI_ThreeMatch* Instance = nullptr;

    // What the HUD reads of the stage in play and the test buttons' actions; the stage
    // controller plugs in here (StageHUDScene::BindMatch). Unset: no stage, state Playing,
    // step Wait.
    struct StageLink {
        std::function<const ::Stage*()> stage;
        std::function<int()> stageIndex;
        std::function<MatchState()> matchState;
        std::function<StepType()> step;
        std::function<bool()> isSwitching;
        std::function<bool()> isTutorial;
        std::function<int()> jamRemain;               // MissionManager::Jam_RemainCnt
        std::function<int(engine::GameObject*)> candyBarType;  // the candy-bar panel under a target, 0 none
        std::function<void()> startGameTest;          // Button_Start
        std::function<void()> failTest;               // Button_End
        std::function<void(const std::string&)> screenView;  // analytics
        // boosters and the free piece
        std::function<void(TouchState)> setTouchState;
        std::function<std::vector<Board*>(int count)> normalItemBoards;  // MatchManager::GetNormalItemBoards
        std::function<void(StepType)> setStep;
        std::function<void(int moves)> moveAdd;  // MissionManager::MoveAddCnt with type None
    };
    StageLink link;

    // ---- scene values
    engine::GameObject* ThreeMatch_Obj = nullptr;
    GameManager* GameMgr = nullptr;
    engine::Transform* BOTTOM_UI = nullptr;
    engine::Transform* Top_Point = nullptr;
    engine::Transform* Bottom_Point = nullptr;
    engine::UISprite* m_TopBG = nullptr;
    std::vector<GoalItem*> m_ListGoalItem;
    engine::UILabel* MoveLabel = nullptr;
    engine::Transform* MovesGroup = nullptr;  // carries the idle loop, so the pulse on the label stays its own
    engine::Transform *Score1_trm = nullptr, *Score2_trm = nullptr, *Score3_trm = nullptr;
    engine::GameObject *Star1 = nullptr, *Star2 = nullptr, *Star3 = nullptr;
    engine::UISprite* ScoreGauge = nullptr;
    engine::UILabel* ScoreLabel = nullptr;
    engine::UILabel* Stage = nullptr;
    std::vector<engine::UILabel*> List_CashItemLabel;
    std::vector<engine::GameObject*> List_CashItemPlus;
    engine::GameObject* UI_Block = nullptr;
    engine::GameObject* SelectCashItemObject = nullptr;
    std::array<int32_t, 4> CashUseCnt{};
    std::vector<engine::GameObject*> CashItemCovers, CashItemEffect, CashItemBooster;
    engine::GameObject* UI_JellyMonText = nullptr;
    engine::GameObject *m_StartButton = nullptr, *m_EndButton = nullptr;
    const Prefab* PF_GetMissionItem = nullptr;
    const Prefab* PF_ScoreText = nullptr;
    const Prefab* PF_ComboText = nullptr;
    const Prefab* PF_BonusTime = nullptr;
    const Prefab* PF_MoveWarning = nullptr;
    const Prefab* PF_Anim_Text = nullptr;
    engine::Transform* BannerParent = nullptr;  // where banners and flights are shown
    std::vector<engine::UISprite*> LoadedMissionItemTemps;
    engine::GameObject* skipLabel = nullptr;
    engine::UILabel* skipLabelText = nullptr;
    engine::UILabel* rankText = nullptr;
    std::array<bool, 4> activatedBooster{};
    bool TimeMachineState = false;
    bool freeCoinRewardState = false;
    float MovesAnimationLoopTime = 2;
    engine::Color MovesColor = engine::Color::white();
    engine::Color MovesEffectColor{0.25f, 0.13f, 0.38f, 1};
    float Start1_Score_Percent = 0, Start2_Score_Percent = 0, Start3_Gauge_Percent = 0;
    CashItem SelectCashItem = CashItem::None;
    bool InGameAdsClick = true;
    // booster scenes and the time machine's glow (scene values)
    const Prefab *PF_Cash_Hammer = nullptr, *PF_Cash_Bomb = nullptr, *PF_Cash_Thunder = nullptr,
                 *PF_TimeMachine = nullptr;
    engine::GameObject* timeMachineRoationLight = nullptr;
    engine::Transform* timeMachineScale = nullptr;  // the pulse's object (the time machine's button)
    // the free-coin video button, and the free-piece button
    engine::UISprite* freecoin = nullptr;
    WidgetAnimator* freecoinAnimator = nullptr;
    engine::UILabel* freecointime = nullptr;
    engine::UISprite* freecoineffect = nullptr;
    engine::GameObject* FreecoinObj = nullptr;
    engine::GameObject* FreeCashItemObj = nullptr;
    const Prefab* PF_FreeCashItem = nullptr;  // the flying picture of the free piece
    StagePopupScene::Built m_StagePopups;  // the popups that frame a stage
    std::vector<TutorialTarget> List_Tutorial_Target;  // what the stage tutorial's pages point at

    // text colour and outline per piece colour
    struct TextColors {
        engine::Color text, effect;
    };
    static TextColors ColorsOf(ColorType color);

    // ---- life cycle
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StartUI() override;
    void EndUI() override;
    void UI_Init();
    // the eating piece is picked up: the board's overlay and its hint show, or both go
    static constexpr int kJellyMonHintRow = 2000;
    void JellyMon_Select(bool on);

    // ---- moves
    void MoveLimitSetting(int movesLeft) override;
    void MovesAnimationSetting(bool fast);
    void MoveWarning() override;
    void MoveWarning_Sound();
    void MoveWaringRestore() {}

    // ---- score
    void ScoreUIInit() override;
    void ScoreUpdate(int64_t score);
    // world: a position in the board camera's world
    void ScoreText(int points, engine::Vector3 world, ColorType color);

    // ---- goals
    void MissionInit(const std::vector<MissionInfo>& shown) override;
    void MissionUpdate(int slot, const MissionInfo& shown) override;
    engine::Routine GetMissionItemAnim(engine::GameObject* target, int slot, MissionKind kind, int sequence,
                                       bool scale, std::function<void()> arrival) override;
    void ClearMissionItemAnim();

    // ---- banners
    void ComboText(int combo);
    void ShufflingText();
    void BonusTime();
    // the makers' switch: the moves left join the stage label when bonus time starts (set by
    // the debug tools; unset reads off)
    static inline std::function<bool()> showLeftMove;
    // a truck ability's picture banner over the board: 0 moves, 1 score, 2 bonus
    void TruckAbilityText(int ability);

    // ---- boosters (UI_ThreeMatchBoosters.cpp)
    // stages cleared from which each booster is unlocked
    static constexpr std::array<int, 4> kUnlockStage{10, 15, 24, 30};
    void BoosterInit();
    void CashItemInit();
    void CashItemUpdate(int i);
    void TutorialCashItemInit(int i);
    void CashItemSelect(int c);
    void CashItemUse(Board* cell);
    void CashItemUseApply();
    void CashItemTimeMachineUse();
    void DoTimeMachineUIAnim() override;
    void StopTimeMachineUIAnim() override;
    // the selection, the block, the depths and the touch state back to plain swapping, whatever
    // the step (a stage start, a booster whose ability has started)
    void ClearSelection();
    // a booster scene or the time machine runs: board taps and booster buttons wait for it
    bool BoosterBusy() const { return m_BoosterScene || TimeMachineState; }
    // the booster scene object last taken from the pool (tests and screenshots look at it)
    engine::GameObject* m_SceneObject = nullptr;

    // ---- free coins and the free special piece
    void FreeCoinSetting();
    void freecoindisplay();
    void freecointimedisplay(const std::string& text);
    void freecoinclick();
    void OnClickFreeCashItemButton();
    void GetThreematchAdResult();
    static std::string GetItemTypeToSpritName(ItemType type, ColorType color);
    void GoldSetting(int amount);
    void Update() override;

    // ---- buttons
    void ButtonClick(engine::GameObject* clicked);

    // the board camera's point p on the HUD (z 0), and back
    static engine::Vector3 BoardToHud(engine::Vector3 p);
    static engine::Vector3 HudToBoard(engine::Vector3 p);

private:
    MatchState State() const { return link.matchState ? link.matchState() : MatchState::Playing; }
    StepType Step() const { return link.step ? link.step() : StepType::Wait; }
    bool Swapping() const { return link.isSwitching && link.isSwitching(); }
    const ::Stage* CSD() const { return link.stage ? link.stage() : nullptr; }
    void Banner(const Prefab* prefab, int index, float restoreAfter);
    void StartMovesLoop(float scaleDuration, float rotateDuration);

    engine::Tween MovesScale, MovesRotate;
    // boosters
    bool OwnsOrGranted(int i) const;
    void SetLift(bool up);
    engine::Routine C0_CashItemUse(Board* cell, CashItem booster);
    engine::Routine Co_BoosterScene(Board* cell, CashItem booster);
    engine::Routine C0_TimeMachineUse();
    engine::Routine TimeMachineScene();
    void SendBoosterEvent(CashItem booster);
    void FreePieceFlight();
    bool m_BoosterScene = false;
    std::vector<engine::Coroutine> m_BoosterRoutines;
    engine::Tween m_TimeMachinePulse;
    // the free piece waiting in popup 41 for its flight
    struct PendingPiece {
        engine::GameObject* picture = nullptr;
        Board* cell = nullptr;
        ItemType type = ItemType::None;
        ColorType color = ColorType::None;
        int serial = 0;
    };
    PendingPiece m_FreePiece;
    bool m_FreePieceFlying = false;
    int m_FreePieceSerial = 0;  // bumped at every stage start
    bool m_PoolsMade = false;
    int m_FlightSerial = 0;  // bumped by ClearMissionItemAnim: flights in the air stop
};
