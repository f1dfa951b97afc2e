/*
 * Connects the game to the platform's game service: sign-in, score and achievement reports, the
 * cloud save and the weekly ranking. Requests go to GameService and continue in callbacks; an
 * action that needs a sign-in leaves a pending mark, which LoginCallBackGPGS picks up and clears.
 * A save or load runs from OpenSavedGame through its opened and finished steps, with the loading
 * sign up until the last one or a failure. The ranking loads the top rows, then the player's own,
 * as coroutines that wait on completion flags with a time limit. Played time is gathered in Update
 * and stored on pause, quit and destruction.
 */
#include "services/gameservices/GPGS_Manager.h"

#include "core/CloudSave.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/GameService.h"
#include "platform/Settings.h"

using engine::Clock;

GPGS_Manager* GPGS_Manager::Instance = nullptr;

namespace {
GameService& Service() { return GameService::Instance(); }

// waits for flag, at most `timeout` seconds of real time
engine::Routine Co_WaitFor(const bool& flag, double timeout) {
    // The flag is held by reference so that a change made by a callback is seen on the next frame;
    // it must therefore outlive the wait, as the members passed here do. Unscaled time keeps the
    // limit running while the game's time scale is 0.
    double waited = 0;
    while (!flag && waited < timeout) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime;
    }
}
}  // namespace

void GPGS_Manager::Awake() {
    Instance = this;
    bLogin = false;
}

void GPGS_Manager::OnDestroy() {
    StorePlayTime();
    if (Instance == this) Instance = nullptr;
}

void GPGS_Manager::Update() {
    m_SessionSeconds += engine::Time::unscaledDeltaTime;
    Service().Pump(engine::Time::unscaledTimeAsDouble);
}

void GPGS_Manager::OnApplicationPause(bool paused) {
    if (paused) StorePlayTime();
}

void GPGS_Manager::OnApplicationQuit() { StorePlayTime(); }

// Stored total plus the part of this session not stored yet: 60000 ms and 1.5 s give 61500.
int64_t GPGS_Manager::PlayedTimeMs() const { return Keys::TotalPlayTimeMs.Get() + (int64_t)(m_SessionSeconds * 1000); }

void GPGS_Manager::StorePlayTime() {
    if (m_SessionSeconds <= 0) return;
    // The total has to be written before the session is zeroed, since PlayedTimeMs adds both.
    // Zeroing it afterwards keeps a pause followed by a quit from counting the same seconds twice.
    Keys::TotalPlayTimeMs.Set(PlayedTimeMs());
    m_SessionSeconds = 0;
}

std::string GPGS_Manager::WeeklyBoardId() { return Settings::GetString("leaderboardWeekly", ""); }

// The clock runs seven hours behind UTC, so Monday 06:59 UTC still reads as Sunday 23:59.
engine::DateTime GPGS_Manager::GetLeaderBoardUtcTime() {
    return Clock::FromTicks(Clock::UtcNowTicks() - 7 * 3600 * Clock::kTicksPerSecond);
}

ServiceProfileView GPGS_Manager::LocalProfile() {
    ServiceProfile me = Service().LocalUser();
    return {me.name, me.image};
}

// ---------------------------------------------------------------- sign-in

void GPGS_Manager::LoginGPGS() {
    if (Service().IsAuthenticated()) return;
    Service().Authenticate([this](bool ok, std::string message) { LoginCallBackGPGS(ok, message); });
}

void GPGS_Manager::LogoutGPGS() {
    if (!Service().IsAuthenticated()) return;
    Service().SignOut();
    engine::Log::Info("로그 아웃!!!");
    bLogin = false;
}

void GPGS_Manager::LoginCallBackGPGS(bool success, const std::string& message) {
    bLogin = success;
    auto* gm = GameManager::Instance;
    // Copied because the field is cleared before the action is resumed, and OpenSavedGame may set
    // it again if another sign-in turns out to be needed.
    SaveGameType pendingSave = m_SaveGameChk;
    if (success) {
        engine::Log::Info("로그인!" + message);
        if (gm) gm->m_GameData.LoginChk = true;
        Keys::Login.Set(true);
        // One pending screen is served per sign-in, in this order: achievements, leaderboard,
        // ranking. The marks of the others are dropped below.
        if (gm && gm->m_Achivementloginchk) {
            if (hooks.refreshServicePopup) hooks.refreshServicePopup();
            ShowAchievementsUI();
        } else if (gm && gm->m_LeadBoardloginchk) {
            if (hooks.refreshServicePopup) hooks.refreshServicePopup();
            ShowLeaderboardUI();
        } else if (gm && gm->RankingLoginCheck) {
            if (hooks.showRank) hooks.showRank();
        }
    } else {
        engine::Log::Info("로그인 실패!!!!" + message);
    }
    // every pending action lives until this answer, whatever it is
    if (gm) gm->m_Achivementloginchk = gm->m_LeadBoardloginchk = gm->RankingLoginCheck = false;
    m_SaveGameChk = SaveGameType::None;
    if (success && pendingSave != SaveGameType::None) OpenSavedGame(kSaveName, pendingSave, true, LoadingType::Circle);
}

void GPGS_Manager::ShowAchievementsUI() {
    // marked only when a screen opens, so the next resume is not taken for a return from it
    if (!hooks.showServiceScreen) return;
    isShowingGPGSUI = true;
    hooks.showServiceScreen(true);
}

void GPGS_Manager::ShowLeaderboardUI() {
    if (!hooks.showServiceScreen) return;
    isShowingGPGSUI = true;
    hooks.showServiceScreen(false);
}

// ---------------------------------------------------------------- reports

void GPGS_Manager::ReportScore(const std::string& id, int64_t value) {
    // The id is captured by value, as the answer may come after the caller's string is gone.
    Service().ReportScore(value, id, [id](bool ok) {
        engine::Log::Info((ok ? "ReportScore Success : " : "ReportScore Fail : ") + id);
    });
}

void GPGS_Manager::ReportProgress(const std::string& id, float value) {
    Service().ReportProgress(id, value, [](bool ok) {
        engine::Log::Info(ok ? "AchieveProgress Success" : "AchieveProgress Fail");
    });
}

// ---------------------------------------------------------------- cloud save and load

void GPGS_Manager::Notice(int row, const std::string& code) {
    std::string text;
    // The code follows the translated text and tells which step failed: 1011 opening for a save
    // (or no GameManager), 1012 writing, 1021 opening for a load, 1022 reading or checking the
    // data. Without the tables the notice is the code alone.
    if (auto* tables = TableDataManager::Instance()) text = tables->GetLocalizeText(row);
    StartCoroutine(Co_Notice(text + code));
}

// The text is taken by value because the coroutine goes on after Notice and its temporary string
// have ended.
engine::Routine GPGS_Manager::Co_Notice(std::string text) {
    // the notice that asked for the action may still be closing: a request for it now would
    // be dropped, so the result waits for it (a few seconds at most)
    double waited = 0;
    while (hooks.noticeBusy && hooks.noticeBusy() && waited < 3) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime;
    }
    if (hooks.showNotice) hooks.showNotice(text);
}

void GPGS_Manager::HideLoading() {
    if (Loading::Instance) Loading::Instance->SetShow(false, LoadingType::Circle);
}

// When signed in, the request starts at once. Otherwise, with login set, the type is remembered
// and a sign-in begins, after which the callback opens kSaveName with the circle; without login
// nothing happens.
void GPGS_Manager::OpenSavedGame(const std::string& filename, SaveGameType type, bool login, LoadingType loading) {
    if (Service().IsAuthenticated()) {
        if (Loading::Instance) Loading::Instance->SetShow(true, loading);
        Service().OpenSavedGame(filename, [this, type](bool ok, SavedGameMetadata meta) {
            if (type == SaveGameType::Save) OnSavedGameOpenedToSave(ok, meta);
            else OnSavedGameOpenedToRead(ok, meta);
        });
    } else if (login) {
        m_SaveGameChk = type;
        LoginGPGS();
    }
}

void GPGS_Manager::OnSavedGameOpenedToSave(bool ok, const SavedGameMetadata& meta) {
    auto* gm = GameManager::Instance;
    if (!ok || !gm) {
        HideLoading();
        Notice(193, "1011");
        return;
    }
    GameData& data = gm->m_GameData;
    // The stored preferences are read into the game data first, so the fields packed below are
    // filled from that state.
    data.LoadData_PlayerPrefs(true);
    // the cloud carries the trucks in three plain fields (an absent record saves as empty)
    data.MyTruckGrade = data.MyFoodTruckData.m_MyFoodTruckGrade;
    // Emptied first, or a second save would append the same trucks again. The two lists run in
    // step: entry i of both belongs to one truck.
    data.TruckIndex.clear();
    data.TruckGrade.clear();
    for (auto& t : data.MyFoodTruckData.gradelist) {
        data.TruckIndex.push_back(t.truckindex);
        data.TruckGrade.push_back(t.truckgrade);
    }
    std::string bytes = data.ToJson();
    // played time is the install's total play time, so the copy from the longer game wins
    std::string description = "Saved game at " + Clock::FormatDateTime(Clock::NowTicks(), '/', ' ');
    Service().CommitUpdate(meta, PlayedTimeMs(), description, bytes, [this](bool done) { OnSavedGameWritten(done); });
}

void GPGS_Manager::OnSavedGameWritten(bool ok) {
    HideLoading();
    int index = hooks.popupIndex ? hooks.popupIndex() : 0;
    // While one of these popups is up the result is not announced, whether good or bad. Without
    // the hook the index counts as 0 and the notice is shown.
    if (index == 2 || index == 35 || index == 7) return;
    if (ok) Notice(192);
    else Notice(193, "1012");
}

void GPGS_Manager::OnSavedGameOpenedToRead(bool ok, const SavedGameMetadata& meta) {
    if (!ok) {
        HideLoading();
        Notice(196, "1021");
        return;
    }
    Service().ReadBinaryData(meta, [this](bool done, std::string bytes) { OnSavedGameDataRead(done, bytes); });
}

bool GPGS_Manager::CloudDataValid(const GameData& d, int worldStages) { return CloudSave::Valid(d, worldStages); }

void GPGS_Manager::OnSavedGameDataRead(bool ok, const std::string& bytes) {
    HideLoading();
    auto* gm = GameManager::Instance;
    int world = GameData::hooks.worldStageCount ? GameData::hooks.worldStageCount() : 0;
    std::optional<GameData> data;
    // An empty save is treated like an unreadable one: data stays unset and the check below
    // refuses it.
    if (ok && !bytes.empty()) data = GameData::FromJson(bytes);
    // what cannot be read, or does not make sense, leaves the player's data as it is
    if (!data || !gm || !CloudDataValid(*data, world)) {
        if (data) engine::Log::Warning("cloud save refused: values out of range");
        Notice(196, "1022");
        return;
    }
    // The loaded copy replaces the whole game data in memory and is stored at once. The screens
    // are rebuilt after that, so they show the new values.
    gm->m_GameData = *data;
    gm->m_GameData.SaveData_PlayerPrefs();
    // The loaded save may bring the ad-free flag with it, in which case banners already on screen
    // have to go.
    if (gm->m_GameData.AdsFreeChk && hooks.destroyAllBanners) hooks.destroyAllBanners();
    if (hooks.rebuildScreens) hooks.rebuildScreens();
    Notice(195);
}

// ---------------------------------------------------------------- the weekly ranking

engine::Routine GPGS_Manager::LoadLeaderBoardData() {
    // Cleared before the request goes out, so that an answer arriving immediately is not
    // overwritten.
    loadCompleteUsers = false;
    m_ProfilesArrived = false;
    Service().LoadScores(WeeklyBoardId(), false, 30, [this](ServiceScoreResult r) { LoadLeaderBoardInfo(r); });
    // a profile request that never answers must not hold the ranking for ever
    co_await Co_WaitFor(loadCompleteUsers, 2 + kProfileTimeout);
    // Set here for the case where the wait ran out, so that anything watching the flag is released
    // too. The rows then hold whatever has arrived by now.
    loadCompleteUsers = true;
    co_await LoadLocalUserData();
    engine::Log::Info("All Users data load complete");
}

void GPGS_Manager::LoadLeaderBoardInfo(const ServiceScoreResult& r) {
    // Both early exits set the flag, which ends the wait in LoadLeaderBoardData without running to
    // the time limit, and leave userRankDatas untouched.
    if (!r.valid) {
        loadCompleteUsers = true;
        engine::Log::Info("Not Valid LeaderboardScoreData Status");
        engine::Log::Info("leaderboardScoreDatas Status :::::: " + r.status);
        return;
    }
    if (r.scores.empty()) {
        loadCompleteUsers = true;
        return;
    }
    std::vector<UserRankData> rows;
    std::vector<std::string> ids;
    engine::Log::Info("LeaderBoard Load Count :::::::::: " + std::to_string(r.scores.size()));
    for (auto& s : r.scores) {
        UserRankData row;
        row.UserScore = s.value;
        row.UserRank = s.rank;
        row.UserID = s.playerId;
        rows.push_back(row);
        ids.push_back(s.playerId);
    }
    // The rows are published before the profiles are asked for, so ranks and scores are there even
    // if no names come. The flag stays false until LoadUserProfile has run.
    userRankDatas = std::move(rows);
    Service().LoadUsers(ids, [this](std::vector<ServiceProfile> profiles) { StartCoroutine(LoadUserProfile(profiles)); });
}

engine::Routine GPGS_Manager::LoadUserProfile(std::vector<ServiceProfile> profiles) {
    // Profiles are matched by id, so their order and number need not follow the rows. A row
    // without a match keeps its empty name and image.
    for (auto& row : userRankDatas)
        for (auto& p : profiles)
            if (p.id == row.UserID) {
                row.UserName = p.name;
                row.UserImage = p.image;
                break;
            }
    loadCompleteUsers = true;
    // There is nothing to wait for, but without this statement the function would not be a
    // coroutine.
    co_return;
}

engine::Routine GPGS_Manager::LoadLocalUserData() {
    loadCompleteLocal = false;
    Service().LoadScores(WeeklyBoardId(), true, 1, [this](ServiceScoreResult r) {
        if (r.valid && !r.scores.empty()) {
            UserRankData row;
            row.UserScore = r.scores[0].value;
            row.UserRank = r.scores[0].rank;
            row.UserID = r.scores[0].playerId;
            // Name and image come from the signed-in profile, which saves a second request like
            // the one the top rows need.
            ServiceProfile me = Service().LocalUser();
            row.UserName = me.name;
            row.UserImage = me.image;
            // Replaced only when the board has an entry for the player; an empty or invalid answer
            // leaves the previous value.
            localUserRankData = row;
        } else if (r.valid) {
            engine::Log::Info("Local User LeaderBoard Data :::::::::: Null");
        } else {
            engine::Log::Info("Not Valid LeaderboardScoreData Status");
            engine::Log::Info("leaderboardScoreDatas Status :::::: " + r.status);
        }
        loadCompleteLocal = true;
    });
    co_await Co_WaitFor(loadCompleteLocal, 2 + kProfileTimeout);
    loadCompleteLocal = true;
    engine::Log::Info("LocalUser data load complete");
}
