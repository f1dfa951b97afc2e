/*
 * Runs the start-up and decides which screen root is active. Start shows Main and launches
 * Co_Process, which loads in a fixed order spread over frames, because later steps use what
 * earlier ones set: player data before the language, the language before the texts. SetGameState
 * swaps m_CrruntUI, and the state queries answer from that root. The advert cool-downs are
 * coroutines that raise a flag when their wait ends. Achievements and scores go out through hooks
 * that may be unset.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/FontManager.h"
#include "core/ILoadingView.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "core/UI_Base.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/NativePlugin.h"
#include "platform/Settings.h"

GameManager* GameManager::Instance = nullptr;

void GameManager::Awake() {
    Instance = this;
    // room for the tweens is reserved by the engine itself (3000 tweens, 1000 sequences);
    // frames are fixed 1/60 s ticks, so there is no frame rate to ask for
    m_gameresult_add_displaychk = false;
    m_add_displaychk = false;
    gameresultchk = false;
    m_rewardtrucklevel = 20;
    m_isTouch = true;
    // the shipped scene keeps locked stages locked; a debug setting may open them
    if (Settings::GetString("debugCheatMode", "0") == "1") isCheatMode = true;
}

void GameManager::OnDestroy() {
    // A newer manager may already have taken Instance in its Awake; then it is left alone.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    engine::Log::Info("test ::::::::::::::::: GameManager.Start()");
    // Main is up before loading starts. If a root serves it, the same call in step 6 finds that
    // root current and stops after setting the cameras and the map.
    SetGameState(GAMESTATE::Main);
    StartCoroutine(Co_Process());
}

void GameManager::Init() {
    ResetFlags();
    m_isTouch = true;
}

// Only flags are lowered: a cool-down already waiting keeps running and raises its flag later.
void GameManager::ResetFlags() {
    m_gameresult_add_displaychk = m_add_displaychk = false;
    gameresultchk = resumechk = OnResumechk = dailyrewardchk = false;
    playquitchk = newstageclear = unclokgoldchk = false;
    m_specialmissionchk = m_specialmissionstart = m_restatchk = m_replaychk = false;
    m_addfreedisplaychk = m_Achivementloginchk = m_LeadBoardloginchk = false;
    RankingLoginCheck = m_coupongoldechk = false;
    m_specialPopchk = gamecontinuefree = freemovechk = false;
    m_ratechk = m_ratepopchk = m_startCarport = m_adsRewardchk = false;
}

engine::Routine GameManager::Co_Process() {
    auto* title = ILoadingView::Instance;
    // step 0
    m_StartupStep = 0;
    engine::Log::Info("test ::::::::::::::::: GameManager.Process()");
    // An editor start loads the world in this step and skips step 1, so either path reads it once.
    // If the read gives nothing, m_WorldData keeps what it had.
    bool fromEditor = isPlayFromEditor;
    if (fromEditor) {
        if (auto w = DataManager::LoadWorld(0)) m_WorldData = *w;
    } else if (title) {
        title->ProgressLoading();
    }
    TableLoadPlus();
    co_await engine::NextFrame{};
    if (!fromEditor) {
        // step 1
        m_StartupStep = 1;
        if (auto w = DataManager::LoadWorld(0)) m_WorldData = *w;
        TableLoadPlus();
        co_await engine::NextFrame{};
    }
    // step 2
    m_StartupStep = 2;
    // Has to come before step 3, which reads GamePlayFirst from the data loaded here.
    MyDataload();
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 3: language, then the texts in it
    m_StartupStep = 3;
    if (auto* tables = TableDataManager::Instance()) {
        // MyDataload has cleared the stored first-launch key by now but not this field, so a first
        // run still takes the language from NativePlugin and later runs take the stored one.
        if (m_GameData.GamePlayFirst)
            tables->LocalTextSetting(NativePlugin::Language());
        else
            tables->currentLanguage = (TableDataManager::Language)Keys::CurrenLanguage.Get();
        tables->Load_LocalizingTableLazily();
        tables->Load_NotificationTable();
    }
    // the labels built before the language was known take its font
    FontManager::FontSettingAll();
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 4
    m_StartupStep = 4;
    if (auto* tables = TableDataManager::Instance()) {
        tables->Load_GateWay();
        tables->Load_GoldBox();
    }
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 5
    m_StartupStep = 5;
    if (auto* tables = TableDataManager::Instance()) {
        tables->Load_Shop();
        tables->Load_DailyReward();
        tables->Load_FoodTruck();
        tables->Load_MissionGold();
        tables->Load_BuyGold();
        tables->Load_Achivement();
        tables->Load_Cp();
        tables->Load_FreeCoinReward();
        tables->Load_PackageItem();
        tables->Load_FreeBoxReward();
        tables->Load_AttendReward();
        tables->LoadAdjustStageData();
    }
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 6
    m_StartupStep = 6;
    // The editor path ends here on the match screen, so the hot-time check, the notifications and
    // ProgressLoadingEnd are left out.
    if (fromEditor) {
        SetGameState(GAMESTATE::ThreeMatch);
        m_StartupDone = true;
        co_return;
    }
    SetGameState(GAMESTATE::Main);
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 7
    m_StartupStep = 7;
    GetCurrentTime();
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 8
    m_StartupStep = 8;
    // This step loads nothing but still counts as one ProgressState call.
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 9: the root at position 3 wakes once (it builds itself) and sleeps again
    m_StartupStep = 9;
    if (m_UIRootInfo.size() > 3 && m_UIRootInfo[3]) {
        m_UIRootInfo[3]->gameObject->SetActive(true);
        m_UIRootInfo[3]->gameObject->SetActive(false);
    }
    TableLoadPlus();
    co_await engine::NextFrame{};
    // step 10
    m_StartupStep = 10;
    if (hooks.initNotifications) hooks.initNotifications();
    co_await engine::NextFrame{};
    // step 11
    m_StartupStep = 11;
    // Step 6 switched the map off with the Main state; it comes on here without a change of state.
    // m_StartupDone is set before ProgressLoadingEnd, so code run by that call already sees it.
    if (m_WorldMap) m_WorldMap->SetActive(true);
    m_StartupDone = true;
    if (title) title->ProgressLoadingEnd();
}

// A normal start calls this ten times and an editor start five, so adding or dropping a step
// changes how many calls the loading view receives.
void GameManager::TableLoadPlus() {
    if (ILoadingView::Instance) ILoadingView::Instance->ProgressState();
}

void GameManager::MyDataload() {
    // The rest of the method reads m_GameData, so the load comes first.
    m_GameData.LoadData_PlayerPrefs(false);
    FreeUseTruckGrade = Keys::FreeUseTruckGrade.Get();
    FreeUsecnt = Keys::FreeUsecnt.Get();
    m_specialPopchk = Keys::SpecialPopchk.Get();
    auto* time = TimeManager::Instance();
    if (m_GameData.GamePlayFirst) {
        // Cleared in the store at once, even without a TimeManager, so the next start is no longer
        // a first launch.
        Keys::GamePalyFirst.Set(false);
        if (time) {
            time->AddFreeSetting();
            time->SuperSaleDaySetting();
            time->MissionDaySetting();
        }
    }
    if (!m_GameData.AdsFreeChk) {
        GameResultAddChk();
        ResumeAdsTimechk();
    }
    if (!time) return;
    if (time->AddFreeCheck()) m_addfreedisplaychk = true;
    if (time->SuperSaleDayChk()) {
        // If the last check started no sale, this one does for certain; after a sale the draw must
        // fall below 50. Two checks in a row can therefore not both go without one. The result is
        // kept in key and field for the next check.
        bool start = !m_GameData.BeforeSuperSale || engine::Random::Range(0, 100) < 50;
        if (start) time->SetSaleTimer(0);
        Keys::beforesupersale.Set(start);
        m_GameData.BeforeSuperSale = start;
        time->SuperSaleDaySetting();
    }
    if (time->MissionDayChk()) {
        time->MissionDaySetting();
        Keys::nowmissionlevel.Set(0);
        m_GameData.NowMissionLevel = 0;
    }
}

void GameManager::GameResultAddChk() {
    // a restart replaces the running wait, so an old one cannot open the gate early
    if (m_ResultCoolDown.IsRunning()) StopCoroutine(m_ResultCoolDown);
    m_ResultCoolDown = StartCoroutine(Co_ResultCoolDown());
}

engine::Routine GameManager::Co_ResultCoolDown() {
    co_await engine::WaitForSeconds{70};
    m_gameresult_add_displaychk = true;
}

void GameManager::ResumeAdsTimechk() {
    engine::Log::Info(std::string("ResumeAdsTimechk::::::::") + (m_add_displaychk ? "True" : "False"));
    // The flag is lowered first and the wait starts over, so calls at 0 s and 100 s raise it at
    // 220 s, not at 120 s.
    m_add_displaychk = false;
    if (m_AdsCoolDown.IsRunning()) StopCoroutine(m_AdsCoolDown);
    m_AdsCoolDown = StartCoroutine(Co_AdsCoolDown());
}

engine::Routine GameManager::Co_AdsCoolDown() {
    co_await engine::WaitForSeconds{120};
    m_add_displaychk = true;
}

void GameManager::GetCurrentTime() {
    // The hook, when set, replaces the platform's own answer.
    bool online = hooks.isOnline ? hooks.isOnline() : NativePlugin::IsOnline();
    if (auto* time = TimeManager::Instance())
        if (time->HotTimeCheck(m_GameData, online)) dailyrewardchk = true;
}

// Cameras and map are set on every call, but the roots are swapped only when the state differs
// from the current root's. EndUI runs before the roots are switched, and StartUI after the new one
// is on.
void GameManager::SetGameState(GAMESTATE state) {
    switch (state) {
        case GAMESTATE::Main:
            if (WorldCamera) WorldCamera->SetEnabled(true);
            if (m_WorldMap) m_WorldMap->SetActive(false);
            break;
        case GAMESTATE::WorldMap:
            if (WorldCamera) WorldCamera->SetEnabled(true);
            if (m_WorldMap) m_WorldMap->SetActive(true);
            break;
        // Both states hide the world view. The match camera below goes on for ThreeMatch, and
        // CarPort leaves it as it was.
        case GAMESTATE::ThreeMatch:
        case GAMESTATE::CarPort:
            if (WorldCamera) WorldCamera->SetEnabled(false);
            if (m_WorldMap) m_WorldMap->SetActive(false);
            break;
    }
    // the board's camera paints the stage screen's backdrop from its first frame, before the
    // board is laid
    if (MatchCamera && state != GAMESTATE::CarPort) MatchCamera->gameObject->SetActive(state == GAMESTATE::ThreeMatch);
    if (m_CrruntUI && m_CrruntUI->m_GameState == state) return;
    if (m_CrruntUI) m_CrruntUI->EndUI();
    UI_Base* next = nullptr;
    // Each root is switched, not only the old and the new one, so one left on by other means goes
    // off too. If two serve the same state both are on, and the later one becomes current.
    for (UI_Base* root : m_UIRootInfo) {
        if (!root) continue;
        bool match = root->m_GameState == state;
        root->gameObject->SetActive(match);
        if (match) next = root;
    }
    m_CrruntUI = next;
    // With no root for the state the others are already off, and GetGameState falls back to Main.
    if (!m_CrruntUI) return;
    engine::Log::Info("Current UI ::::::" + m_CrruntUI->gameObject->name);
    m_CrruntUI->StartUI();
}

GAMESTATE GameManager::GetGameState() const { return m_CrruntUI ? m_CrruntUI->m_GameState : GAMESTATE::Main; }

// Without a manager the answer is false, even for Main.
bool GameManager::EqualCurrentGameState(GAMESTATE state) { return Instance && Instance->GetGameState() == state; }

void GameManager::GameStart(int stage) { StartCoroutine(Co_GameStart(stage)); }

engine::Routine GameManager::Co_GameStart(int stage) {
    // One frame passes before the hand-over. Stage 12 then goes to setNowPlayStage as 11 and to
    // startGame as 12.
    co_await engine::NextFrame{};
    if (hooks.setNowPlayStage) hooks.setNowPlayStage(stage - 1);
    if (hooks.startGame) hooks.startGame(stage);
}

// ---------------------------------------------------------------- achievements and leaderboards

namespace {
// the stored progress of a series: how many of its achievements went out
const IntKey* SeriesKey(int type) {
    switch (type) {
        case 0: return &Keys::GPGSclearstageindex;
        case 2: return &Keys::GPGSmystarindex;
        case 3: return &Keys::GPGScomboindex;
        case 4: return &Keys::GPGSclearpoint;
        default: return nullptr;
    }
}
// Must cover the same types as SeriesKey: GPGS_AchivementUpdate tests this pointer and then uses
// the key without a test of its own.
int* SeriesField(GameData& g, int type) {
    switch (type) {
        case 0: return &g.NowClearStageIndex;
        case 2: return &g.NowMyStarIndex;
        case 3: return &g.NowComboIndex;
        case 4: return &g.NowClearPointIndex;
        default: return nullptr;
    }
}
const char* SeriesSetting(int type) {
    switch (type) {
        case 0: return "achievementsStagesCleared";
        case 2: return "achievementsStars";
        case 3: return "achievementsCombo";
        case 4: return "achievementsStageScore";
        default: return "";
    }
}
}  // namespace

void GameManager::GPGS_AchivenmentCompare(int type, int value) {
    if (!m_GameData.LoginChk) return;
    int* progress = SeriesField(m_GameData, type);
    auto* tables = TableDataManager::Instance();
    if (!progress || !tables) return;
    const auto& rows = tables->m_achivement;
    bool due = false;
    for (size_t p = 0; p < rows.size(); ++p) {
        if (rows[p].type != type) continue;
        // The next achievement lies progress rows past the start of its series. With a series in
        // rows 4 to 8 and progress 2, p = 4 looks at row 6; with progress 5 it lands outside the
        // series and nothing is due. The max keeps a negative progress from wrapping into a huge
        // index.
        size_t next = p + (size_t)std::max(0, *progress);
        if (next < rows.size() && rows[next].type == type) due = due || rows[next].value <= value;
    }
    // One call sends at most one achievement, even when the value passes several; the next
    // comparison takes the next one.
    if (due) GPGS_AchivementUpdate(type);
}

void GameManager::GPGS_AchivementUpdate(int type) {
    std::string id;
    if (int* progress = SeriesField(m_GameData, type)) {
        auto ids = Settings::GetStringArray(SeriesSetting(type));
        // The id is picked before the count moves on: progress 2 takes ids[2], and then 3 is
        // stored.
        if (*progress >= 0 && *progress < (int)ids.size()) id = ids[*progress];
        *progress += 1;
        SeriesKey(type)->Set(*progress);
    }
    if (hooks.resetupPopups) hooks.resetupPopups();
    if (hooks.reportProgress) hooks.reportProgress(id, 100);
}

void GameManager::GPGS_LeaderBoardUpdate(int type, int value) {
    // When signed out, a score is neither stored nor sent.
    if (!m_GameData.LoginChk) return;
    std::string board;
    if (type == 0) {
        // Stored as given, without comparing it to the earlier value, so the caller decides what
        // counts as a best score.
        m_GameData.MyBestScore = value;
        Keys::GPGSmybestscore.Set(value);
        board = Settings::GetString("leaderboardBestScore");
    } else if (type == 1) {
        board = Settings::GetString("leaderboardWeekly");
    } else if (type == 3) {
        board = Settings::GetString("leaderboardTotalStars");
    } else {
        // Other types, 2 among them, have no board here.
        return;
    }
    if (hooks.reportScore) hooks.reportScore(board, value);
}
