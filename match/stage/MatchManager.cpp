/*
 * Runs one stage from load to result. StartGame clears what the last stage left, builds the board
 * and starts RegenMatches, which fills the cells and settles the colours before play opens. From
 * then on SetMatchState picks the phase and SetStep picks the step object that Update drives. An
 * accepted swap goes through MoveBookkeeping, which spends the move and raises SwitchingApply, and
 * then into the Matching step. Swaps, reshuffles, hints and bonus time are coroutines sharing
 * m_Step, m_StepType and m_MatchState, so StopStage has to end them before another stage is set
 * up.
 */
#include "match/stage/MatchManager.h"

#include "engine/Scene.h"

#include "match/abilities/AbilityManager.h"

#include <algorithm>
#include <typeinfo>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/SoundManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/board/Border.h"
#include "match/board/GravityDisplayer.h"
#include "match/effects/EffectManager.h"
#include "match/effects/ItemEffect.h"
#include "match/panels/Panel.h"
#include "match/pieces/Item.h"
#include "match/pieces/ItemManager.h"
#include "match/pieces/JellyMon.h"
#include "match/pieces/NormalItem.h"
#include "match/pieces/TimeBombItem.h"
#include "match/stage/MissionManager.h"
#include "match/steps/BaseStep.h"
#include "match/steps/BearJumpStep.h"
#include "match/steps/BearSpawnStep.h"
#include "match/steps/ChameleonStep.h"
#include "match/steps/ClearStep.h"
#include "match/panels/ConveyerBeltPanel.h"
#include "match/steps/ConveyerBeltStep.h"
#include "match/steps/FailStep.h"
#include "match/steps/IRingPanel.h"
#include "match/steps/IceCreamStep.h"
#include "match/steps/MagicColorStep.h"
#include "match/steps/MatchingStep.h"
#include "match/steps/MissionStep.h"
#include "match/steps/ShufflingStep.h"
#include "match/steps/TimeBombStep.h"
#include "match/steps/WaitStep.h"

using engine::Vector3;

namespace {

// The order in which neighbours are tried: GetCanSwitching lists its results this way, and
// GetHintBoard takes the first combination it meets.
constexpr SQR_DIR kSides[4] = {SQR_DIR::TOP, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::RIGHT};

// Used to look back from a neighbour: a piece moved to the TOP cell came from that cell's BOTTOM
// side, which must not count toward the new line.
SQR_DIR Opposite(SQR_DIR d) {
    switch (d) {
        case SQR_DIR::TOP: return SQR_DIR::BOTTOM;
        case SQR_DIR::BOTTOM: return SQR_DIR::TOP;
        case SQR_DIR::LEFT: return SQR_DIR::RIGHT;
        case SQR_DIR::RIGHT: return SQR_DIR::LEFT;
        default: return SQR_DIR::NONE;
    }
}

SoundManager* Snd() { return SoundManager::Instance(); }

void PlayEffect(const std::string& clip) {
    if (auto* s = Snd()) s->PlayEffect(clip);
}

bool IsLinePiece(ItemType t) { return t == ItemType::Line_X || t == ItemType::Line_Y || t == ItemType::Line_C; }

// The kinds GetSpecialItem looks for, and so the ones the bonus-time sweep sets off itself.
bool IsBurstSpecial(ItemType t) {
    return IsLinePiece(t) || t == ItemType::Bomb || t == ItemType::Rainbow || t == ItemType::BonusCross ||
           t == ItemType::BonusBomb;
}

// the colour-fix passes at stage start: a stage whose fixed colours leave a random piece no
// way out of a line would otherwise never end them
constexpr int kColourFixPasses = 100;

}  // namespace

// ---------------------------------------------------------------- the per-move event

MatchManager::Event MatchManager::SwitchingApply;

// The returned id is the handle Remove needs, so a listener has to keep it for as long as it is
// subscribed.
int MatchManager::Event::Add(std::function<void()> fn) {
    m_List.push_back({++m_Next, std::move(fn)});
    return m_Next;
}

void MatchManager::Event::Remove(int id) {
    std::erase_if(m_List, [id](const auto& e) { return e.first == id; });
}

void MatchManager::Event::Invoke() {
    // a listener may leave while the event runs
    auto copy = m_List;
    // Walking the copy stays valid when a listener changes m_List. The lookup in the live list
    // skips a listener that an earlier one removed, whose captured object may be gone. One added
    // during the run is first called by the next Invoke.
    for (auto& e : copy)
        if (std::any_of(m_List.begin(), m_List.end(), [&](const auto& l) { return l.first == e.first; })) e.second();
}

// ---------------------------------------------------------------- engine

MatchManager::MatchManager() = default;
// Defaulted here because BaseStep is a complete type in this file, which deleting the steps held
// in m_DicStep requires.
MatchManager::~MatchManager() = default;

// The first manager to wake takes both global slots; a later one leaves them as they are.
void MatchManager::Awake() {
    if (!Instance) Instance = this;
    if (!IMatchStage::Instance) IMatchStage::Instance = this;
    m_Grid.m_Host = this;
}

// Clears only pointers that still name this object, so destroying a second manager does not unhook
// the active one. m_MissionMgr is compared with the live Instance before it is dereferenced.
void MatchManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (IMatchStage::Instance == this) IMatchStage::Instance = nullptr;
    // the goals may have gone first when the scene closes
    if (MissionManager::Instance && MissionManager::Instance == m_MissionMgr && m_MissionMgr->Matchmgr == this)
        m_MissionMgr->Matchmgr = nullptr;
}

void MatchManager::Start() {
    if (!m_GameMgr) m_GameMgr = GameManager::Instance;
    if (!m_ItemMgr) m_ItemMgr = ItemManager::Instance;
    if (!m_MissionMgr) m_MissionMgr = MissionManager::Instance;
    if (m_MissionMgr) {
        m_MissionMgr->Matchmgr = this;
        m_MissionMgr->m_Grid = &m_Grid;
    }
    // Each step is handed this pointer at construction, so m_MissionMgr has to be resolved above.
    // It is null when the scene has no mission manager.
    MissionManager* mi = m_MissionMgr;
    m_DicStep[StepType::Wait] = std::make_unique<WaitStep>(this, mi);
    m_DicStep[StepType::Shuffling] = std::make_unique<ShufflingStep>(this, mi);
    m_DicStep[StepType::Matching] = std::make_unique<MatchingStep>(this, mi);
    m_DicStep[StepType::TimeBomb] = std::make_unique<TimeBombStep>(this, mi);
    m_DicStep[StepType::IceCream] = std::make_unique<IceCreamStep>(this, mi);
    m_DicStep[StepType::ConveyerBelt] = std::make_unique<ConveyerBeltStep>(this, mi);
    m_DicStep[StepType::Chameleon] = std::make_unique<ChameleonStep>(this, mi);
    m_DicStep[StepType::MagicColor] = std::make_unique<MagicColorStep>(this, mi);
    m_DicStep[StepType::BearJump] = std::make_unique<BearJumpStep>(this, mi);
    m_DicStep[StepType::BearSpawn] = std::make_unique<BearSpawnStep>(this, mi);
    m_DicStep[StepType::Mission] = std::make_unique<MissionStep>(this, mi);
    m_DicStep[StepType::Clear] = std::make_unique<ClearStep>(this, mi);
    m_DicStep[StepType::Fail] = std::make_unique<FailStep>(this, mi);
    if (!GameField) GameField = engine::GameObject::Create("GameField", transform()->parent());
    if (m_Grid.m_ListBoard.empty()) m_Grid.Create(GameField->transform());
}

void MatchManager::Update() {
    // the makers' play waits for the scene's start-up, as the editor's play does
    if (!m_PlayStage.empty() && (!m_GameMgr || m_GameMgr->startupDone())) {
        // Copied and cleared before the start, so a request is tried once, even when its load
        // fails.
        std::string what = m_PlayStage;
        m_PlayStage.clear();
        // Digits alone are a stage number and anything else is a file path: "12" starts stage 12,
        // while "12.json" is opened as a file.
        bool number = !what.empty() && std::all_of(what.begin(), what.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (number)
            StartGame(std::stoi(what));
        else if (!StartGameFromFile(what, 0))
            EndGame();
    }
    // StopStage and EndGame halt the machine by setting m_Step to null. A cleared stage keeps its
    // last step but no longer runs it.
    if (m_Step && m_MatchState != MatchState::GameClear) m_Step->Step_Process();
}

// One pause is enough to drop this run's play time: PlayTimeCheck sends nothing until the next
// StartGame sets the flag again.
void MatchManager::OnApplicationPause(bool paused) {
    if (paused) IsPlaytimeChk = false;
}

// ---------------------------------------------------------------- step machine

void MatchManager::SetStep(StepType step) {
    auto it = m_DicStep.find(step);
    if (it == m_DicStep.end()) return;  // JellyKing has no step
    // Type and pointer change before the observer and Step_Play run, so both see the new state,
    // and a step may switch again from inside its own Step_Play.
    m_StepType = step;
    m_Step = it->second.get();
    if (stepObserver) stepObserver(step);
    m_Step->Step_Play();
}

// Does nothing when Matching is already the current step. A caller that wants Matching to begin
// anew uses SetStep directly, as an accepted swap does.
void MatchManager::SetStepMatching() {
    // a stopped machine (between stages, before play) is started only by Playing
    if (!m_Step || m_StepType == StepType::Matching) return;
    SetStep(StepType::Matching);
}

// The step objects are built once in Start and live on from stage to stage, so their state has to
// be reset for each new one.
void MatchManager::StepInit() {
    for (auto& [type, step] : m_DicStep) step->Step_Init();
}

// Null for a type that Start registered no step for.
BaseStep* MatchManager::GetStep(StepType step) const {
    auto it = m_DicStep.find(step);
    return it == m_DicStep.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- life cycle

void MatchManager::StartGame(int stage) {
    if (hooks.closeTopPopup) hooks.closeTopPopup();
    if (hooks.clearInterstitialFlag) hooks.clearInterstitialFlag();
    m_StageIndex = stage;
    std::string why;
    auto record = DataManager::LoadStage(stage, m_DataSet, why);
    if (!record) {
        engine::Log::Error("MatchManager: stage " + std::to_string(stage) + " (" + DataManager::StageAsset(stage) +
                           ") did not load: " + why + "; back to the map");
        // The running stage is normally stopped inside StartGame(const Stage&), which a failed
        // load does not reach, so its coroutines have to be ended here before the board is hidden.
        StopStage();
        EndGame();
        return;
    }
    StartGame(*record);
    m_TouchState = TouchState::Switching;
}

// Starts the stage in m_StageIndex again. The record is loaded anew, so nothing that changed in
// m_CSD during the last run carries over.
void MatchManager::StartGame() {
    std::string why;
    auto record = DataManager::LoadStage(m_StageIndex, m_DataSet, why);
    if (!record) {
        engine::Log::Error("MatchManager: stage " + std::to_string(m_StageIndex) + " (" +
                           DataManager::StageAsset(m_StageIndex) + ") did not load: " + why + "; back to the map");
        StopStage();
        EndGame();
        return;
    }
    StartGame(*record);
}

// When the load fails, the running stage and m_StageIndex stay untouched and the caller decides
// what follows; Update answers false with EndGame.
bool MatchManager::StartGameFromFile(const std::string& path, int stageNumber) {
    std::string why;
    auto record = DataManager::LoadStageFile(path, why);
    if (!record) {
        engine::Log::Error("MatchManager: stage file " + path + " did not load: " + why);
        return false;
    }
    m_StageIndex = stageNumber;
    StartGame(*record);
    m_TouchState = TouchState::Switching;
    return true;
}

void MatchManager::GoToEditor() {
    if (hooks.goToEditor) hooks.goToEditor(m_StageIndex, m_DataSet);
    else engine::SceneManager::LoadScene("EditorMode");
}

// The serial lets a coroutine find out after a wait that its stage is over: RegenMatches remembers
// it at the start and leaves if it has changed.
void MatchManager::StopStage() {
    // the previous stage's machine, swaps, reshuffles, bonus time and watchers end here
    ++m_StageSerial;
    m_Step = nullptr;
    m_StepType = StepType::Wait;
    StopAllCoroutines();
    // an ability still running from the old stage must not hit the new stage's cells
    if (AbilityManager::Instance) AbilityManager::Instance->StopAllCoroutines();
    // Coroutines cut off above do not reach their own clean-up, so it is done here: isSwitching
    // for a swap in flight, CreateCnt and m_BonusCells for bonus pieces still being made.
    isSwitching = false;
    SpecialEffect = false;
    SpecialEffectCnt = 0;
    CreateCnt = 0;
    m_BonusCells.clear();
    m_SetupDone = false;
    BaseStep::isItemStep = false;
}

void MatchManager::StartGame(const Stage& stage) {
    StopStage();
    // 1.
    engine::Log::Info("게임 시작 버튼 클릭");
    if (ObjectPool::Instance) ObjectPool::Instance->Restore_All();
    // 2.
    if (auto* s = Snd()) s->PlayBGM(engine::Random::Range(0, 2) == 0 ? "play_bgm1" : "play_bgm2", true, true, 0.5f);
    // 3.
    m_CSD = stage;
    // Applied to the copy in m_CSD, so the caller's record stays as it was, and before the grid is
    // set up from it.
    if (!m_CSD.isUseGravity) m_CSD.CreateGravity();
    // 4.
    StepInit();
    VariableInit();
    // 5.
    if (m_ItemMgr) m_ItemMgr->Init();
    if (hooks.uiInit) hooks.uiInit();
    if (m_MissionMgr) m_MissionMgr->MissionSetting(m_CSD);
    // 6.
    m_AutoPlay = !(hooks.openMissionPop && hooks.openMissionPop(m_CSD));
    // 7. - 10.
    StageSetting();
    // Changes the palette that StageSetting has just filled and the moves that MissionSetting set
    // up, so it follows both. It also comes before RegenMatches, which generates the pieces.
    CrazyLevelSetting();
    m_Grid.BoardSetting(m_CSD);
    PanelSetting();
    // 11. - 14.
    StartCoroutine(RegenMatches());
    BoardPosionSetting();
    if (hooks.rewardBoxRestart) hooks.rewardBoxRestart();
    GravityDisplayer::useDefaultGravity = true;
    // PrepareGame starts no step, so the board rests until MissionPopClosed moves it on to
    // Playing. With m_AutoPlay set, RegenMatches makes that call itself.
    SetMatchState(MatchState::PrepareGame);
    IsPlaytimeChk = true;
    GameStartTime = engine::Time::realtimeSinceStartup;
}

void MatchManager::VariableInit() {
    ComboCnt = 1;
    CountineFail = 0;
    GameScore = 0;
    IsShowComboText = false;
    m_ResultStars = 0;
    m_BeforeSSD = SSD{};
    m_LastSwapAccepted = false;
    if (hooks.scoreUpdate) hooks.scoreUpdate(0);
    // The hint and focus lists may still hold pieces from the last stage; these two calls stop
    // their pulsing and empty the lists.
    HintInit();
    FocusInit();
}

// Flag i of the record stands for enum value i + 1, as 0 is ColorType::None: flags set at 0 and 2
// give the values 1 and 3.
void MatchManager::StageSetting() {
    m_AppearColor.clear();
    for (int i = 0; i < Stage::Colors && i < (int)m_CSD.appearColor.size(); ++i)
        if (m_CSD.appearColor[i]) m_AppearColor.push_back((ColorType)(i + 1));
}

// Eases a stage by its stored FailCount. Below 3 nothing changes; 3 to 7 fails add 3 moves and 8
// or more add 5. With 4 to 6 fails one colour becomes rare, and at 7 it is removed. With 8 to 10
// one is removed and a second becomes rare, and from 11 both are removed. Each colour step is
// skipped when no colour qualifies.
void MatchManager::CrazyLevelSetting() {
    m_CrazyColorProb = 0;
    if (m_StageIndex > 10000 || !m_GameMgr) return;
    const int f = m_GameMgr->m_GameData.SSD_GetData(m_StageIndex).FailCount;
    if (f < 3) return;
    auto addMoves = [this](int n) {
        if (m_MissionMgr) m_MissionMgr->MoveAddCnt(MissionManager::MoveAddType::None, n);
    };
    addMoves(f >= 8 ? 5 : 3);
    if (f == 3) return;
    // the next colour from `from` down to RED that may leave play: in play, and asked for by no
    // goal of an OrderN stage; none once fewer than 5 colours are in play
    auto qualify = [this](int from) -> int {
        // With 5 colours in play one may go. After that removal a second search sees 4 and returns
        // 0, so these removals do not take the palette below 4.
        for (int c = from; c >= 1; --c) {
            if ((int)m_AppearColor.size() < 5) return 0;
            if (std::find(m_AppearColor.begin(), m_AppearColor.end(), (ColorType)c) == m_AppearColor.end()) continue;
            bool goal = false;
            if (m_CSD.isOrderNMission)
                for (const MissionInfo& m : m_CSD.missionInfo)
                    if ((int)m.kind == c) goal = true;
            if (!goal) return c;
        }
        return 0;
    };
    auto remove = [this](int c) { std::erase(m_AppearColor, (ColorType)c); };
    // Unlike remove, this keeps the colour in play: it only moves to the end of m_AppearColor, and
    // the palette keeps its size.
    auto makeRare = [this](int c) {
        std::erase(m_AppearColor, (ColorType)c);
        m_AppearColor.push_back((ColorType)c);
    };
    int first = qualify(6);
    if (f <= 7) {
        if (!first) return;
        if (f == 7) remove(first);
        else {
            // f is 4, 5 or 6 here, which gives 7, 5 or 3: the more fails, the smaller the value.
            m_CrazyColorProb = 15 - 2 * f;
            makeRare(first);
        }
        return;
    }
    if (!first) return;
    remove(first);
    // The search goes on below the first colour and sees the palette already shortened by its
    // removal.
    int second = qualify(first - 1);
    if (!second) return;
    if (f >= 11) remove(second);
    else {
        // f is 8, 9 or 10 here, which again gives 7, 5 or 3.
        m_CrazyColorProb = 23 - 2 * f;
        makeRare(second);
    }
}

void MatchManager::PanelSetting() {
    m_Grid.PanelSetting(m_CSD);
    // Works on the belt panels of the new stage, so it has to follow the grid's own PanelSetting.
    ConveyerBeltAddSetting();
    // the drop starts come with their heads
    m_Grid.GetBoardDropStartSetting();
    if (m_Border) {
        std::vector<Border::Point> cells;
        for (auto [x, y] : m_Grid.m_OutlinePoints) cells.push_back({x, y});
        m_Border->SetBorderMesh(cells);
    }
}

// Joins each start cell of a belt to the end cell that carries the same WaropIndex.
void MatchManager::ConveyerBeltAddSetting() {
    std::vector<ConveyerBeltPanel*> belts;
    for (Panel* p : Board::m_ListConveyerBeltPanel)
        if (auto* b = dynamic_cast<ConveyerBeltPanel*>(p)) belts.push_back(b);
    for (ConveyerBeltPanel* start : belts) {
        if (start->m_ConveyerBeltInfo.Type != ConveyerBeltType::Start) continue;
        // Cleared first, so a start without a matching end holds null and not a cell from an
        // earlier setting.
        start->EndBoard = nullptr;
        // the last end cell of the same belt wins
        for (ConveyerBeltPanel* end : belts)
            if (end->m_ConveyerBeltInfo.Type == ConveyerBeltType::End &&
                end->m_ConveyerBeltInfo.WaropIndex == start->m_ConveyerBeltInfo.WaropIndex)
                start->EndBoard = end->m_Board;
    }
}

// Cells that already hold a piece are passed over. Kind and colour come from the stage record at
// the cell's own index.
void MatchManager::GenerateNewItems() {
    for (Board* b : m_ListBoard) {
        if (!b->IsNowItemEmpty()) continue;
        int i = b->Index();
        b->GenItem(m_CSD.items[i], m_CSD.colors[i], 0, false, false, false);
    }
}

// Makes one pass and returns true if it changed a colour. A new colour can form a line with cells
// visited earlier, so the caller repeats until a pass changes nothing. The line test recolours
// only pieces whose recorded colour is Rnd, so colours fixed by the stage stay out of it.
bool MatchManager::MatchsCheckAndChange() {
    bool changed = false;
    for (Board* b : m_ListBoard) {
        int i = b->Index();
        if (b->m_Item && m_CSD.colors[i] == ColorType::Rnd && !b->FindMatchesAround(2).empty()) {
            b->m_Item->SetColorRandomOther();
            changed = true;
        }
        if (!b->m_IsRingBoard) continue;
        IRingPanel* ring = nullptr;
        for (Panel* p : b->m_ListPanel)
            if ((ring = dynamic_cast<IRingPanel*>(p))) break;
        if (!ring) continue;
        // the pieces that would fall into the ring must not be its colour at the start
        std::vector<Board*> sources = b->Drops();
        // With one possible direction only the cell given by Drop() is tested; otherwise each cell
        // from Drops() is.
        if (b->PossibleDrop_Dirs.size() == 1) sources = {b->Drop()};
        for (Board* s : sources)
            if (s && s->m_Item && s->m_Item->m_Color == ring->RingColor()) {
                s->m_Item->SetColorRandomOther();
                changed = true;
            }
    }
    return changed;
}

engine::Routine MatchManager::RegenMatches() {
    const int serial = m_StageSerial;
    GenerateNewItems();
    co_await engine::WaitForFixedUpdate{};
    // Another stage may have begun during the wait, and that one has its own RegenMatches.
    if (serial != m_StageSerial) co_return;
    // The work is done in the condition: the loop ends at the first pass that changes nothing, or
    // after 100 passes.
    for (int pass = 0; pass < kColourFixPasses && MatchsCheckAndChange(); ++pass) {
    }
    // Comes after the colour fixes, since a recoloured piece may have taken away the last possible
    // move.
    start_Shuffling();
    m_SetupDone = true;
    // If a goal popup was opened, m_AutoPlay is false and play waits for MissionPopClosed to be
    // called from outside.
    if (m_AutoPlay && m_MatchState == MatchState::PrepareGame) MissionPopClosed();
}

void MatchManager::MissionPopClosed() {
    // a start whose reshuffle failed stays failed
    if (m_MatchState != MatchState::PrepareGame) return;
    // Comes before Playing, because that state enters the Matching step at once.
    TutorialCheck();
    SetMatchState(MatchState::Playing);
}

// Only data set 0 has tutorials; the result tells whether one was started.
bool MatchManager::TutorialCheck() {
    if (m_DataSet != 0 || !hooks.tutorialStart) return false;
    return hooks.tutorialStart(m_StageIndex);
}

void MatchManager::BoardPosionSetting() {
    if (GameField) GameField->SetActive(true);
    // the board's camera goes with the board (the stage HUD's objects take this over)
    if (m_GameMgr && m_GameMgr->MatchCamera) m_GameMgr->MatchCamera->gameObject->SetActive(true);
    auto emptyCell = [](const Board* b) {
        for (Panel* p : b->m_ListPanel)
            if (p->m_PanelType == PanelType::Default_Empty) return true;
        return false;
    };
    auto columnEmpty = [&](int x) {
        for (int y = 0; y < 9; ++y)
            if (!emptyCell(GetBoard(x, y))) return false;
        return true;
    };
    auto rowEmpty = [&](int y) {
        for (int x = 0; x < 9; ++x)
            if (!emptyCell(GetBoard(x, y))) return false;
        return true;
    };
    // Counts the fully empty columns and rows inward from each edge. If all nine are empty, the
    // first count goes back to 0 and the opposite one is not taken, so an empty board is not
    // shifted.
    int left = 0, right = 0, top = 0, bottom = 0;
    while (left < 9 && columnEmpty(left)) ++left;
    if (left == 9) left = 0;
    else
        while (right < 9 && columnEmpty(8 - right)) ++right;
    while (top < 9 && rowEmpty(top)) ++top;
    if (top == 9) top = 0;
    else
        while (bottom < 9 && rowEmpty(8 - bottom)) ++bottom;
    TopEmptyCnt = top;
    BottomEmptyCnt = bottom;
    float yt = 0, yb = 0;
    // A hook that returns false may already have written to one of the values, so both go back to
    // 0.
    if (hooks.fieldAnchors && !hooks.fieldAnchors(yt, yb)) yt = yb = 0;
    if (!GameField) return;
    constexpr float pitch = MatchDefine::BoardWidth;
    // Centres the part of the board in use by shifting half a cell for each empty edge line. Two
    // empty columns on the left and none on the right give (0 - 2) * pitch * 0.5, one cell to the
    // left, which centres the seven columns in use. Empty rows at the top move the field up in the
    // same way.
    GameField->transform()->localPosition = {(right - left) * pitch * 0.5f - 2.88f,
                                             (yt + yb) * 0.5f + 2.88f + (top - bottom) * pitch * 0.5f + fieldPaddingY, 0};
}

// Clears m_Step but leaves m_StepType as it was, so code waiting on the step type has to look at
// m_Step too, as Co_StopHint and Co_StopFocus do.
void MatchManager::EndGame() {
    if (hooks.tutorialEnd) hooks.tutorialEnd();
    if (GameField) GameField->SetActive(false);
    if (m_GameMgr && m_GameMgr->MatchCamera) m_GameMgr->MatchCamera->gameObject->SetActive(false);
    // a hidden board runs no hints or arrows
    m_Step = nullptr;
    if (m_GameMgr) m_GameMgr->SetGameState(GAMESTATE::WorldMap);
}

// Keeps the count that CrazyLevelSetting reads at the next start. Each entry into GameFail adds
// one, including a fail that the player continues from, and a win sets it back to 0.
void MatchManager::StageFailCount(bool isfail) {
    if (m_StageIndex > 10000 || !m_GameMgr) return;  // special missions keep no record
    GameData& gd = m_GameMgr->m_GameData;
    SSD r = gd.SSD_GetData(m_StageIndex);
    r.FailCount = isfail ? r.FailCount + 1 : 0;
    gd.SSD_Save(m_StageIndex, r);
}

// A clear is worth one star by itself, and a score equal to a threshold already earns that star.
int MatchManager::GetStarCount() const {
    int stars = 1;
    if (GameScore >= m_CSD.scoreStar2) ++stars;
    if (GameScore >= m_CSD.scoreStar3) ++stars;
    return stars;
}

void MatchManager::SettleStageResult() {
    m_ResultStars = GetStarCount();
    if (m_StageIndex > 10000 || !m_GameMgr) return;
    GameData& gd = m_GameMgr->m_GameData;
    SSD r = gd.SSD_GetData(m_StageIndex);
    // Kept before the new result is merged in, so the earlier best can still be compared with this
    // one. The stored bests below can only rise.
    m_BeforeSSD = r;
    r.BestScore = std::max(r.BestScore, GameScore);
    r.BestStartCnt = std::max(r.BestStartCnt, m_ResultStars);
    gd.SSD_Save(m_StageIndex, r);
    gd.SetBestStarCount(m_StageIndex, r.BestStartCnt, true);
}

void MatchManager::SetMatchState(MatchState state) {
    m_MatchState = state;
    switch (state) {
        case MatchState::PrepareGame: break;
        // Play opens with Matching and not with Wait, so the board is checked before the player's
        // first move.
        case MatchState::Playing: SetStep(StepType::Matching); break;
        case MatchState::Shuffling: StartCoroutine(Co_Shuffling()); break;
        case MatchState::BonusTime:
            Anlytics_BonusTime();
            StartCoroutine(Co_BonusTime());
            break;
        case MatchState::GameClear:
            if (auto* s = Snd()) s->StopBGM(true, 0.5f);
            if (hooks.skipLabel) hooks.skipLabel(false);
            if (hooks.openStageClearPop) hooks.openStageClearPop();
            // Both this call and SettleStageResult read the whole record, change it and save it,
            // so they have to run one after the other; working from one shared copy taken earlier
            // would undo a change.
            StageFailCount(false);
            SettleStageResult();
            Analytics_GameEnd(true);
            DoAdjustStageTrackEvent(m_StageIndex);
            PlayTimeCheck();
            break;
        case MatchState::GameFail: {
            FailType why = m_MissionMgr ? m_MissionMgr->m_FailType : FailType::None;
            if (why == FailType::ShufflingOver) {
                if (hooks.openGameOverPop) hooks.openGameOverPop();
            } else if (why == FailType::TimeBombOver) {
                if (hooks.openContinuePop) hooks.openContinuePop(5, CountineFail + 1);
            } else if (why == FailType::Limit_Move) {
                // With CountineFail at 0, 1, 2 and 3 the popup gets 0, 1, 2 and 2 as its first
                // value, and 1, 2, 3 and 4 as its second.
                if (hooks.openContinuePop) hooks.openContinuePop(std::min(CountineFail, 2), CountineFail + 1);
            }
            // Raised only after the popup has its numbers, which are based on the failures before
            // this one.
            ++CountineFail;
            StageFailCount(true);
            break;
        }
    }
}

// ---------------------------------------------------------------- analytics

void MatchManager::Analytics(const std::string& event, const std::vector<int64_t>& values) {
    if (hooks.analytics) hooks.analytics(event, values);
}

void MatchManager::Analytics_GameEnd(bool isClear) {
    const int stage = m_StageIndex;
    int playcnt = 0;
    if (stage <= 10000 && m_GameMgr) playcnt = m_GameMgr->m_GameData.SSD_TotalPlayCnt_Plus(stage);
    Analytics("LogEvent_Play", {stage, playcnt});
    if (isClear) {
        int clearcnt = stage <= 10000 && m_GameMgr ? m_GameMgr->m_GameData.SSD_TotalClearCnt_Plus(stage) : 0;
        Analytics("LogEvent_Clear", {stage, clearcnt, playcnt});
        Analytics("LogEvent_Continue", {stage, CountineFail});
        Analytics("LogEvent_Score", {stage, GameScore});
        Analytics("LogEvent_Star", {stage, GetStarCount()});
    } else {
        int failcnt = stage <= 10000 && m_GameMgr ? m_GameMgr->m_GameData.SSD_TotalFailCnt_Plus(stage) : 0;
        Analytics("LogEvent_Fail", {stage, failcnt, playcnt});
        // CountineFail includes the failure that ended the run, so one is taken off: three
        // failures mean two continues.
        Analytics("LogEvent_Continue", {stage, CountineFail - 1});
    }
    if (!hooks.cashUseCnt) return;
    std::array<int, 4> used = hooks.cashUseCnt();
    static const char* const kEvents[4] = {"LogEvent_CashItem_H", "LogEvent_CashItem_B", "LogEvent_CashItem_L",
                                           "LogEvent_CashItem_L"};
    for (int i = 0; i < 4; ++i)
        if (used[i] > 0) Analytics(kEvents[i], {stage, used[i]});
}

void MatchManager::Anlytics_BonusTime() { Analytics("LogEvent_RemainMove", {m_StageIndex, m_CSD.limit_Move}); }

void MatchManager::PlayTimeCheck() {
    if (!IsPlaytimeChk) return;
    Analytics("LogEvent_PlayTime", {m_StageIndex, (int64_t)(engine::Time::realtimeSinceStartup - GameStartTime)});
}

void MatchManager::DoAdjustStageTrackEvent(int stage) {
    if (hooks.adjustStageEvent) hooks.adjustStageEvent(stage);
}

// ---------------------------------------------------------------- score and combos

void MatchManager::ScoreTextShow(int score, Board* board, ColorType color) {
    // the score is settled when the stage is won; late cascades after a skip add nothing
    if (m_MatchState == MatchState::GameClear) return;
    GameScore += score;
    // Without a board the score still counts, but no text appears over a cell.
    if (board && hooks.scoreText) hooks.scoreText(score, board, color);
    if (hooks.scoreUpdate) hooks.scoreUpdate(GameScore);
}

void MatchManager::ComboPlus(bool sound) {
    // The clip is chosen before the count goes up: the first combo plays combo1, the fourth
    // combo4, and later ones repeat combo4.
    if (sound) PlayEffect("combo" + std::to_string(std::min(ComboCnt, 4)));
    // Outside Playing the count stands still, so cascades in bonus time do not build up a combo.
    if (m_MatchState == MatchState::Playing) ++ComboCnt;
}

// Closes a combo chain. The count begins at 1, so a value above 3 means at least three counted
// steps. Co_BonusTime reads IsShowComboText and waits for the text before it begins.
void MatchManager::ComboText() {
    IsShowComboText = false;
    if (m_MatchState == MatchState::Playing && ComboCnt > 3) {
        if (hooks.comboText) hooks.comboText(ComboCnt);
        IsShowComboText = true;
        if (hooks.achievementCompare) hooks.achievementCompare(3, ComboCnt);
    }
    ComboCnt = 1;
}

void MatchManager::MatchBrust(const std::vector<Board*>& cells) {
    for (Board* b : cells) {
        if (!b->m_isMatchBrust) continue;
        // Cleared before the burst, so a cell that stands in the list twice goes off once.
        b->m_isMatchBrust = false;
        float delay = b->m_Item && IsLinePiece(b->m_Item->m_ItemType) ? 0.1f : 0.f;
        b->Brust(false, delay, false, true);
    }
}

// ---------------------------------------------------------------- swap

void MatchManager::Switching(Item* A, Item* B) {
    if (!A || !B) return;
    StartCoroutine(Coroutine_Switching(A, B));
}

// Charges one move. Only the two accepted endings of Coroutine_Switching call it, before they
// enter Matching, so a refused swap costs nothing.
void MatchManager::MoveBookkeeping() {
    if (m_MissionMgr) {
        m_MissionMgr->MoveLimitApply();
        m_MissionMgr->MissionInterval();
    }
    if (m_ItemMgr) {
        m_ItemMgr->Donut_IntervalApply();
        m_ItemMgr->Spiral_IntervalApply();
        m_ItemMgr->TimeBomb_IntervalApply();
        m_ItemMgr->Mystery_IntervalApply();
        m_ItemMgr->Chameleon_IntervalApply();
        m_ItemMgr->Key_IntervalApply();
    }
    // Time bombs count down in here, so by the time Matching starts their counts already include
    // this move.
    SwitchingApply.Invoke();
    BaseStep::isItemStep = true;
}

engine::Routine MatchManager::Coroutine_Switching(Item* A, Item* B) {
    Board* ba = A->m_Board;
    Board* bb = B->m_Board;
    // Cells and pieces must still point at each other. If either piece has moved or been replaced
    // since the request, the swap ends here without a sound or a spent move.
    if (!ba || !bb || ba->m_Item != A || bb->m_Item != B || !ba->IsNowItemSwitch() || !bb->IsNowItemSwitch()) co_return;
    isSwitching = true;
    ++m_SwapCount;
    m_LastSwapAccepted = false;
    PlayEffect("blockchange");
    if (auto* fx = EffectManager::Instance) {
        if (ItemEffect* e = fx->GetDefaultEffect()) e->SwitchEffect(A->transform());
        if (ItemEffect* e = fx->GetDefaultEffect()) e->SwitchEffect(B->transform());
    }
    auto* ta = A->transform();
    auto* tb = B->transform();
    float startTime = engine::Time::time, speed = 7, distCovered = 0;
    // Taken from the cells and not from the pieces, so both slides start and end exactly on the
    // grid.
    const Vector3 StartPos_A = ba->GetBoardPos(), StartPos_B = bb->GetBoardPos();
    auto nearer = [](Vector3 p, float by) { return Vector3{p.x, p.y, p.z - by}; };
    auto lerp = [](Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    };
    // Shrinks the pressed piece from 1.5 to 1 over the way: at d = 0.5 it is 1.25, and past d = 1
    // it stays 1.
    auto grow = [](float d) {
        float s = std::max(1.5f - 0.5f * d, 1.f);
        return Vector3{s, s, 1};
    };

    const bool checkCombine_A = A->CheckCombine(B->m_ItemType);
    const bool combine = checkCombine_A || B->CheckCombine(A->m_ItemType);
    if (combine) {
        Vector3 pb = tb->position();
        // A smaller z is nearer, as in the lambda above: the partner steps back when A accepts the
        // combination and forward when only B does.
        tb->SetPosition({pb.x, pb.y, pb.z + (checkCombine_A ? 0.1f : -0.1f)});
        for (;;) {
            float now = engine::Time::time;
            // The fraction covered is elapsed time multiplied by a speed that starts at 7 and
            // grows each frame, so the slide takes no more than a seventh of a second, plus the
            // rest of the frame in which it ends.
            speed += (now - startTime) * 1;
            distCovered = (now - startTime) * speed;
            ta->SetPosition(lerp(nearer(StartPos_A, 0.3f), StartPos_B, distCovered));
            ta->localScale = grow(distCovered);
            if (distCovered >= 1) break;
            co_await engine::NextFrame{};
        }
        ta->localScale = {1, 1, 1};
        // In a combination the cells do not trade pieces, so A still belongs to ba; a JellyMon is
        // put back over that cell before the burst.
        if (A->m_ItemType == ItemType::JellyMon) ta->SetPosition(StartPos_A);
        // the pressed piece flies into its partner: no effect of its own, no side hits
        A->m_BrustEffect = false;
        A->m_BrustArround = false;
        // The cell whose piece accepted the combination bursts and is told the partner's kind. If
        // both pieces accept, A's cell is the one.
        if (checkCombine_A) ba->CombineBrust(B->m_ItemType);
        else bb->CombineBrust(A->m_ItemType);
        m_LastSwapAccepted = true;
        MoveBookkeeping();
        ComboPlus(false);
        // SetStep and not SetStepMatching, so Matching starts afresh even if it is the current
        // step.
        SetStep(StepType::Matching);
        isSwitching = false;
        co_return;
    }

    // tentative: the cells trade pieces, the pieces keep their cells until the swap stands
    ba->m_Item = B;
    bb->m_Item = A;
    // Counted while the cells hold the traded pieces and before the slide, so the outcome is
    // settled while the animation still runs.
    const int matchesA = (int)ba->FindMatchesAround(2).size();
    const int matchesB = (int)bb->FindMatchesAround(2).size();
    for (;;) {
        float now = engine::Time::time;
        speed += (now - startTime) * 2;
        distCovered = (now - startTime) * speed;
        ta->SetPosition(lerp(nearer(StartPos_A, 0.3f), StartPos_B, distCovered));
        ta->localScale = grow(distCovered);
        tb->SetPosition(lerp(nearer(StartPos_B, 0.2f), StartPos_A, distCovered));
        if (distCovered >= 1) break;
        co_await engine::NextFrame{};
    }
    ta->localScale = {1, 1, 1};
    if (matchesA > 0 || matchesB > 0) {
        // Has to come before MoveBookkeeping. A time bomb counts only if its cell's m_Item is the
        // bomb itself; with the old back pointer, a swapped bomb would find its partner there and
        // skip this move.
        A->m_Board = bb;
        B->m_Board = ba;
        ta->SetPosition(StartPos_B);
        tb->SetPosition(StartPos_A);
        ba->m_MatchingCheck = true;
        bb->m_MatchingCheck = true;
        m_LastSwapAccepted = true;
        MoveBookkeeping();
        SetStep(StepType::Matching);
        isSwitching = false;
        co_return;
    }
    // no match: back where they were, and no move is spent
    PlayEffect("popup");
    // The pieces kept their own m_Board during the attempt, so restoring the two cells undoes it
    // completely.
    ba->m_Item = A;
    bb->m_Item = B;
    speed = 7;
    startTime = engine::Time::time;
    distCovered = 0;
    for (;;) {
        float now = engine::Time::time;
        // The factor of 10, against 2 on the way out, makes the return quicker.
        speed += (now - startTime) * 10;
        distCovered = (now - startTime) * speed;
        ta->SetPosition(lerp(nearer(StartPos_B, 0.3f), StartPos_A, distCovered));
        tb->SetPosition(lerp(nearer(StartPos_A, 0.2f), StartPos_B, distCovered));
        if (distCovered >= 1) break;
        co_await engine::NextFrame{};
    }
    ta->SetPosition(StartPos_A);
    tb->SetPosition(StartPos_B);
    isSwitching = false;
}

// ---------------------------------------------------------------- possible moves

bool MatchManager::IsPossibleMatch(Board* cell, ColorType color, SQR_DIR excluded) {
    if (!cell || !cell->IsNowItemSwitch()) return false;
    // Counts neighbours of this colour on both sides, so one on the left and one on the right make
    // a line too. The excluded side is where the piece would come from; counting it would include
    // the piece itself at its old place.
    auto count = [&](SQR_DIR d) { return d == excluded ? 0 : cell->CountMatches_Dir(color, d); };
    return count(SQR_DIR::LEFT) + count(SQR_DIR::RIGHT) >= 2 || count(SQR_DIR::TOP) + count(SQR_DIR::BOTTOM) >= 2;
}

bool MatchManager::IsPossibleCombin(Board* a, Board* b) {
    // This check also has to guarantee that both cells hold a piece, since m_Item is used next
    // without a test.
    if (!a || !b || !a->IsNowItemSwitch() || !b->IsNowItemSwitch()) return false;
    return a->m_Item->CheckCombine(b->m_Item->m_ItemType) || b->m_Item->CheckCombine(a->m_Item->m_ItemType);
}

// Looks for swaps that make a line first and for combinations only if there are none. A non-empty
// result is therefore not the full list of partners when the piece has moves of both kinds.
std::vector<Board*> MatchManager::GetCanSwitching(Board* cell) {
    std::vector<Board*> out;
    if (!cell || !cell->IsNowItemSwitch()) return out;
    if (cell->IsNowItemMatch())
        for (SQR_DIR d : kSides) {
            Board* n = (*cell)[d];
            if (IsPossibleMatch(n, cell->m_Item->m_Color, Opposite(d))) out.push_back(n);
        }
    if (!out.empty()) return out;
    for (SQR_DIR d : kSides) {
        Board* n = (*cell)[d];
        if (IsPossibleCombin(cell, n)) out.push_back(n);
    }
    return out;
}

namespace {
// The board as bits, cell x + 9 y at bit x + 9 y: one pass over the cells, then the line test
// for every cell and direction at once.
using Bits = unsigned __int128;
// The 81 cells do not fit in 64 bits, hence the 128-bit type; kFull marks the bits that are real
// cells.
constexpr Bits kOne = 1;
constexpr Bits kFull = (kOne << 81) - 1;
constexpr Bits Column(int x) {
    Bits b = 0;
    for (int y = 0; y < 9; ++y) b |= kOne << (x + 9 * y);
    return b;
}
// A shift by one runs across row ends: cell 8, the last of row 0, would become cell 9, the first
// of row 1. These masks drop the bits that wrapped.
constexpr Bits kNotCol0 = kFull & ~Column(0), kNotCol8 = kFull & ~Column(8);
// the cells whose left / right / top / bottom neighbour is in b
constexpr Bits WithLeftIn(Bits b) { return (b << 1) & kNotCol0; }
constexpr Bits WithRightIn(Bits b) { return (b >> 1) & kNotCol8; }
// The last row shifts past bit 80 and is cut off by kFull. The opposite shift needs no mask, as
// its bits fall off the low end.
constexpr Bits WithTopIn(Bits b) { return (b << 9) & kFull; }
constexpr Bits WithBottomIn(Bits b) { return b >> 9; }
constexpr int kColours = 8;  // ColorType None .. Rnd
}  // namespace

// True means that no move is left and the board needs a reshuffle.
bool MatchManager::ShufflingCheck() {
    // The same answer as asking GetCanSwitching of every cell: the Wait step and every
    // reshuffle pass ask it. A piece of colour c swapped from i onto a neighbour j makes a
    // line when the cells beyond j (not back towards i) that could join it run two long.
    constexpr int N = MatchDefine::MaxX * MatchDefine::MaxY;
    if ((int)m_ListBoard.size() != N) return true;
    Bits swappable = 0, special = 0, mover[kColours] = {}, joins[kColours] = {};
    unsigned colours = 0;
    Bits bit = kOne;  // kOne << i, moved along with i: a variable 128-bit shift costs branches
    for (int i = 0; i < N; ++i, bit <<= 1) {
        const Board* b = m_ListBoard[i];
        const Item* it = b->m_Item;
        if (!it) continue;
        // what IsNowItemSwitch and IsNowItemMatch ask of the layers, in one walk
        bool panelsSwitch = true, panelsMatch = true;
        for (const Panel* p : b->m_ListPanel) {
            panelsSwitch &= p->ItemSwitch;
            panelsMatch &= p->ItemMatch;
        }
        const bool sw = it->Switch && panelsSwitch;
        const bool match = it->Match && panelsMatch;
        const int c = (int)it->m_Color;
        const Bits swBit = sw ? bit : 0;
        swappable |= swBit;
        // combinations: only pairs with a piece of another kind than the plain one
        if (sw && typeid(*it) != typeid(NormalItem)) special |= bit;
        if (!match || it->m_Color == ColorType::None) continue;
        // One colour outside the tables gives up the bit method for the whole board, and the
        // slower check answers instead.
        if (c < 0 || c >= kColours) return ShufflingCheckCells();
        mover[c] |= swBit;
        // A piece can be able to leave its cell without being able to join a line, so the two sets
        // are kept apart. One that is bursting or dropping does not join.
        if (!b->m_ItemBrusting && !b->m_DropAnim) joins[c] |= bit;
        colours |= 1u << c;
    }
    for (int c = 1; c < kColours; ++c) {
        if (!(colours & (1u << c)) || !mover[c]) continue;
        const Bits J = joins[c];
        const Bits r1 = WithRightIn(J), l1 = WithLeftIn(J), t1 = WithTopIn(J), b1 = WithBottomIn(J);
        // For J = cells 3 and 4 of row 0, r1 is cells 2 and 3, and right2 is cell 2 alone: the
        // cell with both of them to its right. The other three directions work the same way.
        const Bits right2 = r1 & WithRightIn(r1), left2 = l1 & WithLeftIn(l1);
        const Bits up2 = t1 & WithTopIn(t1), down2 = b1 & WithBottomIn(b1);
        // Besides two on one side, a gap with one joining cell on each side also completes a line.
        const Bits across = right2 | left2 | (l1 & r1), upright = up2 | down2 | (t1 & b1);
        const Bits M = mover[c];
        // A piece arriving from the left has just left that side, so only right2 or a vertical
        // line can count for it. In the example above, a mover in cell 1 lands in cell 2 and
        // completes the line with 3 and 4.
        const Bits lands = (WithLeftIn(M) & (right2 | upright)) | (WithRightIn(M) & (left2 | upright)) |
                           (WithTopIn(M) & (down2 | across)) | (WithBottomIn(M) & (up2 | across));
        // The piece on the landing cell has to be swappable as well, because it moves the other
        // way.
        if (lands & swappable) return false;
    }
    // Asked last, since it calls into the pieces one pair at a time, while the line test works on
    // whole bit sets.
    return !AnyCombination(swappable, special);
}

// combinations: either piece of a side-by-side swappable pair may accept the other's kind;
// two plain pieces never combine (NormalItem accepts no partner), so only pairs with another
// kind in them are asked
bool MatchManager::AnyCombination(unsigned __int128 swappable, unsigned __int128 special) {
    constexpr int N = MatchDefine::MaxX * MatchDefine::MaxY;
    // Bit i stands for the pair of cell i and its right neighbour, so each pair is found once,
    // from its left cell; the line below does the same from the upper cell.
    const Bits pairsRight = swappable & WithRightIn(swappable) & (special | WithRightIn(special));
    const Bits pairsDown = swappable & WithBottomIn(swappable) & (special | WithBottomIn(special));
    if (!pairsRight && !pairsDown) return false;
    for (int i = 0; i < N; ++i) {
        const bool right = (pairsRight >> i) & 1, down = (pairsDown >> i) & 1;
        if (!right && !down) continue;
        Item* a = m_ListBoard[i]->m_Item;
        // -1 marks a direction in which this cell has no pair to ask about.
        for (int j : {right ? i + 1 : -1, down ? i + 9 : -1}) {
            if (j < 0) continue;
            Item* b = m_ListBoard[j]->m_Item;
            if (a->CheckCombine(b->m_ItemType) || b->CheckCombine(a->m_ItemType)) return true;
        }
    }
    return false;
}

// the check cell by cell, for colours outside the bit tables
bool MatchManager::ShufflingCheckCells() {
    for (Board* b : m_ListBoard)
        if (!GetCanSwitching(b).empty()) return false;
    return true;
}

// ---------------------------------------------------------------- reshuffle

bool MatchManager::RecolourPass() {
    bool clean = true;
    for (Board* b : m_ListBoard) {
        Item* it = b->m_Item;
        if (!it || it->m_ItemType != ItemType::Normal) continue;
        int draws = 0;
        // Each plain piece gets a new colour at least once, then draws again while it stands in a
        // line, until RecolourDraws is used up. A piece still in a line after that spoils the
        // pass.
        do {
            it->SetColorRandomOther();
        } while (!b->FindMatchesAround(2).empty() && ++draws < RecolourDraws);
        if (!b->FindMatchesAround(2).empty()) clean = false;
    }
    return clean;
}

bool MatchManager::ShuffleBoard() {
    // A good board has no ready line and at least one move, and the move check is made only when
    // the pass left no line. If no pass succeeds, the board keeps the colours of the last one.
    for (int pass = 0; pass < ShufflePasses; ++pass)
        if (RecolourPass() && !ShufflingCheck()) return true;
    return false;
}

void MatchManager::start_Shuffling() {
    // This reshuffle during set-up has no animation; Co_Shuffling is the one shown in play.
    if (!ShufflingCheck()) return;
    if (ShuffleBoard()) return;
    // Set before the Fail step begins, because SetMatchState chooses the popup by this value when
    // it enters GameFail.
    if (m_MissionMgr) m_MissionMgr->m_FailType = FailType::ShufflingOver;
    SetStep(StepType::Fail);
}

engine::Routine MatchManager::Co_Shuffling() {
    if (hooks.shufflingText) hooks.shufflingText();
    // The list is gathered anew for each scaling, so it reflects the pieces on the board at that
    // time and not those of half a second earlier.
    auto ordinary = [this] {
        std::vector<Item*> out;
        for (Board* b : m_ListBoard)
            if (b->m_Item && b->m_Item->m_ItemType == ItemType::Normal) out.push_back(b->m_Item);
        return out;
    };
    for (Item* it : ordinary()) it->transform()->DOScale(0.f, 0.5f);
    PlayEffect("shuffle");
    co_await engine::WaitForSeconds{0.5f};
    // Done while the pieces are scaled down to nothing, so the player does not see the colours
    // change through many passes.
    bool ok = ShuffleBoard();
    for (Item* it : ordinary()) it->transform()->DOScale(1.f, 0.5f);
    co_await engine::WaitForSeconds{0.5f};
    if (ok) {
        SetMatchState(MatchState::Playing);
    } else {
        if (m_MissionMgr) m_MissionMgr->m_FailType = FailType::ShufflingOver;
        SetStep(StepType::Fail);
    }
}

// ---------------------------------------------------------------- hint and focus

std::vector<Board*> MatchManager::GetPossibleMatch(Board* cell, ColorType color, SQR_DIR excluded) {
    // Answers the same question as IsPossibleMatch but returns the cells of the line. The two
    // lists are reused members, while the result is a copy that outlasts the next call.
    li_board_x.clear();
    li_board_y.clear();
    if (!cell || !cell->IsNowItemSwitch()) return li_board_x;
    if (excluded != SQR_DIR::LEFT) cell->FindMatches_Dir_Recursive(color, li_board_x, SQR_DIR::LEFT);
    if (excluded != SQR_DIR::RIGHT) cell->FindMatches_Dir_Recursive(color, li_board_x, SQR_DIR::RIGHT);
    // A single neighbour in the row makes no line and must not end up in the hint. If row and
    // column both qualify, the result holds both.
    if (li_board_x.size() < 2) li_board_x.clear();
    if (excluded != SQR_DIR::TOP) cell->FindMatches_Dir_Recursive(color, li_board_y, SQR_DIR::TOP);
    if (excluded != SQR_DIR::BOTTOM) cell->FindMatches_Dir_Recursive(color, li_board_y, SQR_DIR::BOTTOM);
    if (li_board_y.size() >= 2) li_board_x.insert(li_board_x.end(), li_board_y.begin(), li_board_y.end());
    return li_board_x;
}

std::vector<Board*> MatchManager::GetHintBoard() {
    bds.clear();
    constexpr SQR_DIR kHintOrder[4] = {SQR_DIR::TOP, SQR_DIR::LEFT, SQR_DIR::BOTTOM, SQR_DIR::RIGHT};
    // Runs from the last cell backwards and stops at the first move found, so hints come from the
    // lower rows first.
    for (int i = (int)m_ListBoard.size() - 1; i >= 0; --i) {
        Board* b = m_ListBoard[i];
        if (!b->IsNowItemSwitch() || !b->IsNowItemMatch()) continue;
        for (SQR_DIR d : kHintOrder) {
            std::vector<Board*> with = GetPossibleMatch((*b)[d], b->m_Item->m_Color, Opposite(d));
            if (with.empty()) continue;
            bds = with;
            // The piece to be moved goes in after the cells it would join, so it pulses with them.
            bds.push_back(b);
            return bds;
        }
    }
    // Reached only when no line can be made: the hint then shows the two pieces that combine.
    for (int i = (int)m_ListBoard.size() - 1; i >= 0; --i) {
        Board* b = m_ListBoard[i];
        if (!b->IsNowItemSwitch()) continue;
        for (SQR_DIR d : kSides)
            if (IsPossibleCombin(b, (*b)[d])) {
                bds = {b, (*b)[d]};
                return bds;
            }
    }
    return bds;
}

void MatchManager::Pulse(const std::vector<Item*>& items) {
    // The tween repeats without end, so something has to stop it; Unpulse does.
    for (Item* it : items) it->transform()->DOScale(1.3f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
}

// A piece may have been put to another use since it began to pulse. The serial noted at that time
// shows this, and such a piece is left alone, as its tweens and scale now belong to the new use.
void MatchManager::Unpulse(std::vector<Item*>& items, std::vector<uint64_t>& uses) {
    for (size_t i = 0; i < items.size(); ++i) {
        Item* it = items[i];
        if (i < uses.size() && !it->IsSameUse(uses[i])) continue;
        it->transform()->DOKill();
        it->transform()->localScale = {1, 1, 1};
    }
    items.clear();
    uses.clear();
}

void MatchManager::HintOffer() {
    if (m_HintOffer) return;
    std::vector<Board*> cells = GetHintBoard();
    if (cells.empty()) return;
    List_HintItem.clear();
    m_HintUses.clear();
    for (Board* b : cells)
        if (b->m_Item) {
            List_HintItem.push_back(b->m_Item);
            m_HintUses.push_back(b->m_Item->UseSerial());
        }
    Pulse(List_HintItem);
    m_HintOffer = true;
    StartCoroutine(Co_StopHint());
}

engine::Routine MatchManager::Co_StopHint() {
    if (List_HintItem.empty()) {
        engine::Log::Error("대박, 셔플링를 먼저 했는데 힌트가 없는 경우가 발생??");
        co_return;
    }
    while (m_StepType == StepType::Wait && m_Step) co_await engine::NextFrame{};
    // Reached once the machine leaves Wait or is stopped, so a hint lasts no longer than the pause
    // it was offered in.
    HintInit();
}

void MatchManager::HintInit() {
    m_HintOffer = false;
    Unpulse(List_HintItem, m_HintUses);
}

void MatchManager::FocusShow() {
    if (m_CSD.focus.empty()) return;
    m_IsFocus = true;
    List_FocusItem.clear();
    m_FocusUses.clear();
    for (int i : m_CSD.focus) {
        Board* b = m_Grid.GetBoard(i);
        // Focus entries that point to no cell or to an empty one are skipped, which can leave the
        // list empty.
        if (!b || !b->m_Item) continue;
        List_FocusItem.push_back(b->m_Item);
        m_FocusUses.push_back(b->m_Item->UseSerial());
    }
    Pulse(List_FocusItem);
    StartCoroutine(Co_StopFocus());
}

engine::Routine MatchManager::Co_StopFocus() {
    if (List_FocusItem.empty()) {
        // FocusShow raised the flag before it knew whether a piece was there, so it is lowered
        // here.
        m_IsFocus = false;
        co_return;
    }
    while (m_StepType == StepType::Wait && m_Step) co_await engine::NextFrame{};
    FocusInit();
}

void MatchManager::FocusInit() {
    m_IsFocus = false;
    Unpulse(List_FocusItem, m_FocusUses);
}

void MatchManager::ShowGravity() {
    for (Board* b : m_Grid.m_ListDropHead)
        if (b->m_GravityDisplayer) b->m_GravityDisplayer->Play();
}

// ---------------------------------------------------------------- bonus time

Board* MatchManager::GetNormalItemBoard() {
    std::vector<Board*> candidates;
    for (Board* b : m_ListBoard) {
        if (!b->IsPanelItemExist() || !b->IsPanelItemBrust()) continue;
        if (!b->m_Item || b->m_Item->m_ItemType != ItemType::Normal) continue;
        // a cell already turning into a bonus piece is not chosen twice
        if (std::find(m_BonusCells.begin(), m_BonusCells.end(), b) != m_BonusCells.end()) continue;
        candidates.push_back(b);
    }
    if (candidates.empty()) return nullptr;
    return candidates[engine::Random::Range(0, (int)candidates.size())];
}

std::vector<Board*> MatchManager::GetNormalItemBoards(int cnt) {
    std::vector<Board*> candidates, out;
    for (Board* b : m_ListBoard) {
        if (b->IsNowNormalItem()) candidates.push_back(b);
    }
    // Draws at random and ignores repeats. The second condition is needed when too few cells
    // qualify: asking for 5 out of 3 ends with 3 and not in an endless loop.
    while ((int)out.size() < cnt && out.size() < candidates.size()) {
        Board* b = candidates[engine::Random::Range(0, (int)candidates.size())];
        if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
    return out;
}

// Gives the first match in board order, not a random one. Cells already bursting are passed over,
// so the sweep does not set them off twice.
Board* MatchManager::GetSpecialItem() {
    for (Board* b : m_ListBoard) {
        if (!b->IsPanelItemExist() || !b->IsPanelItemBrust() || b->m_ItemBrusting || !b->m_Item) continue;
        if (IsBurstSpecial(b->m_Item->m_ItemType)) return b;
    }
    return nullptr;
}

engine::Routine MatchManager::CreateBonusItem(Board* cell) {
    // The counter and the list cover the 0.2 seconds until the piece appears:
    // Co_AllBrustSpecialPiece waits for the counter to reach 0, and GetNormalItemBoard avoids the
    // listed cells.
    ++CreateCnt;
    m_BonusCells.push_back(cell);
    PlayEffect("create_bonus");
    if (EffectManager::Instance) EffectManager::Instance->BonusItemChangeEffect(cell->GetBoardPos());
    co_await engine::WaitForSeconds{0.2f};
    // Five of the ten possible draws give a BonusBomb and the other five a BonusCross.
    ItemType t = engine::Random::Range(0, 10) < 5 ? ItemType::BonusBomb : ItemType::BonusCross;
    cell->GenItem(t, ColorType::None, 0, false, true, false);
    std::erase(m_BonusCells, cell);
    --CreateCnt;
}

engine::Routine MatchManager::Co_AllBrustSpecialPiece() {
    // Serves as the result: it stays false if there was nothing to burst, and Co_BonusTime reads
    // it to decide whether another round makes sense.
    m_AllBrustFound = false;
    while (CreateCnt > 0) co_await engine::NextFrame{};
    Board* b = GetSpecialItem();
    if (!b) co_return;
    m_AllBrustFound = true;
    for (;;) {
        while (b) {
            b->Brust(false, 0, true, true);
            SetStep(StepType::Matching);
            co_await engine::WaitForSeconds{0.2f};
            b = GetSpecialItem();
        }
        if (hooks.skipLabel) hooks.skipLabel(true);
        // Waits for the machine to reach Clear, then looks again, as the cascade may have left or
        // made more special pieces. The sweep ends when Clear finds none.
        for (;;) {
            if (m_StepType == StepType::Clear) {
                b = GetSpecialItem();
                if (!b) co_return;
                break;
            }
            // A tap skips the rest of the cascade by going straight to Clear.
            if (engine::Input::GetMouseButtonDown(0)) {
                SetStep(StepType::Clear);
                co_return;
            }
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine MatchManager::Co_BonusTime() {
    if (IsShowComboText) co_await engine::WaitForSeconds{0.8f};
    int remain = m_CSD.limit_Move;
    if (remain >= 1) {
        co_await engine::WaitForSeconds{0.8f};
        if (hooks.bonusTime) hooks.bonusTime();
        PlayEffect("bonus_time");
        if (auto* s = Snd()) s->PlayBGM("clear_bgm", true, true, 0.5f);
        co_await engine::WaitForSeconds{0.8f};
    } else {
        co_await engine::WaitForSeconds{2.f};
    }
    // Each remaining move pays for one bonus piece, started 0.1 seconds apart. When no plain piece
    // is free, the special ones are burst to make room and the same move is tried again.
    while (remain >= 1) {
        if (Board* b = GetNormalItemBoard()) {
            --remain;
            if (m_MissionMgr) m_MissionMgr->ApplyOfBonusTime(remain);
            if (hooks.moveLabel) hooks.moveLabel(remain);
            StartCoroutine(CreateBonusItem(b));
            co_await engine::WaitForSeconds{0.1f};
            continue;
        }
        co_await Co_AllBrustSpecialPiece();
        // no piece left to turn into a bonus piece and nothing left to burst: the rest of the
        // moves are dropped
        if (!m_AllBrustFound) break;
    }
    // The loop ends as soon as the moves are used up, so the bonus pieces made last are still
    // waiting to be burst.
    co_await Co_AllBrustSpecialPiece();
    // Entering GameClear a second time would open the popup, save the result and send the
    // analytics again.
    if (m_MatchState != MatchState::GameClear) SetMatchState(MatchState::GameClear);
}

// ---------------------------------------------------------------- continue bonus pieces

void MatchManager::Continue_BonusItem(int continueType, std::function<void()> completion) {
    StartCoroutine(Co_ContinueBonusItem(continueType, std::move(completion)));
}

engine::Routine MatchManager::Co_CreateSpecailItem(Board* cell, ItemType type, ColorType color) {
    if (EffectManager::Instance) EffectManager::Instance->ItemChangeEffect(cell->GetBoardPos());
    co_await engine::WaitForSeconds{0.1f};
    PlayEffect("tm");
    cell->GenItem(type, color, 0, false, false, false);
    // Marks the cell for checking, since the new piece may complete a line where it appears.
    cell->m_MatchingCheck = true;
}

engine::Routine MatchManager::Co_ContinueBonusItem(int continueType, std::function<void()> completion) {
    // A type other than 0, 1 or 2 leaves the list empty, and completion is called right away.
    std::vector<std::pair<ItemType, ColorType>> pieces;
    if (continueType == 0) pieces = {{ItemType::Line_C, ColorType::Rnd}};
    else if (continueType == 1) pieces = {{ItemType::Bomb, ColorType::Rnd}};
    else if (continueType == 2) pieces = {{ItemType::Bomb, ColorType::Rnd}, {ItemType::Rainbow, ColorType::None}};
    // The pieces are placed one after another. By the time the second cell is chosen the first
    // holds a special piece, so GetNormalItemBoard cannot pick it again.
    for (auto [type, color] : pieces)
        if (Board* b = GetNormalItemBoard()) co_await Co_CreateSpecailItem(b, type, color);
    // Called even when no cell was free for a piece, so the caller is not left waiting.
    if (completion) completion();
}

void MatchManager::JellyMonDrop(Board* cell) { JellyMon::JellyMonDrop(cell); }

void MatchManager::ForEachTimeBomb(const std::function<void(int& count)>& fn) {
    for (Board* b : m_ListBoard) {
        auto* bomb = b->m_Item ? dynamic_cast<TimeBombItem*>(b->m_Item) : nullptr;
        if (!bomb) continue;
        // The getter returns a plain value, so fn works on this local copy and the bomb changes
        // only through the write-back below.
        int count = bomb->m_TimeBombCnt();
        fn(count);
        // through the setter, so the label shows the raised count
        if (count != bomb->m_TimeBombCnt()) bomb->SetTimeBombCnt(count);
    }
}
