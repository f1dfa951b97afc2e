#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Loading.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Routine.h"
#include "services/gameservices/UserRankData.h"

class GameData;
struct SavedGameMetadata;
struct ServiceScoreResult;
struct ServiceProfile;

// the signed-in player as the service shows them
struct ServiceProfileView {
    std::string name;
    std::string image;
};

// The game's client of the game service: sign-in (resuming the action that asked for it),
// the service's achievements and leaderboards screens, score and achievement reports, the
// weekly ranking for the ranking popup, and the cloud save "rf_sd" (the JSON of GameData),
// which runs only when the player asks for it.
class GPGS_Manager : public engine::Behaviour {
public:
    enum class SaveGameType { None = 0, Save = 1, Load = 2 };

    static GPGS_Manager* Instance;
    static constexpr const char* kSaveName = "rf_sd";
    // how long a profile may take before the row goes on without it (seconds of real time)
    static constexpr double kProfileTimeout = 4.0;

    bool bLogin = false;
    bool isShowingGPGSUI = false;
    std::vector<UserRankData> userRankDatas;
    std::optional<UserRankData> localUserRankData;
    bool loadCompleteUsers = false;
    bool loadCompleteLocal = false;
    SaveGameType m_SaveGameChk = SaveGameType::None;

    // what the client reaches of the screens (set by the scene); unset hooks do nothing
    struct Hooks {
        std::function<void(const std::string& text)> showNotice;  // popup 33, no action, no icon
        std::function<bool()> noticeBusy;  // popup 33 is the last one asked for and not closed yet
        std::function<int()> popupIndex;                          // Popup_Manager.popup_index
        std::function<void()> refreshServicePopup;                // slot 10's PopUpSetting
        std::function<void()> showRank;                           // slot 47's ShowRank
        std::function<void()> destroyAllBanners;
        std::function<void()> rebuildScreens;  // stage list, map data, garage from the new data
        std::function<void(bool achievements)> showServiceScreen;  // the service's own screens
    };
    Hooks hooks;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void LoginGPGS();
    void LogoutGPGS();
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    void ReportScore(const std::string& id, int64_t value);
    void ReportProgress(const std::string& id, float value);
    void TestResetupPopups() {}
    void OpenSavedGame(const std::string& filename, SaveGameType type, bool bLogin, LoadingType loading);
    engine::Routine LoadLeaderBoardData();
    static engine::DateTime GetLeaderBoardUtcTime();
    static ServiceProfileView LocalProfile();

    // the configured weekly board
    static std::string WeeklyBoardId();
    // total play time of this install so far (stored, plus this run)
    int64_t PlayedTimeMs() const;
    // a cloud record that may be applied: star digits 0 to 3, no more stages than the world
    // holds, no negative counts
    static bool CloudDataValid(const GameData& data, int worldStages);

private:
    void LoginCallBackGPGS(bool success, const std::string& message);
    void OnSavedGameOpenedToSave(bool ok, const SavedGameMetadata& meta);
    void OnSavedGameWritten(bool ok);
    void OnSavedGameOpenedToRead(bool ok, const SavedGameMetadata& meta);
    void OnSavedGameDataRead(bool ok, const std::string& bytes);
    void Notice(int row, const std::string& code = "");
    engine::Routine Co_Notice(std::string text);
    void HideLoading();
    void LoadLeaderBoardInfo(const ServiceScoreResult& result);
    engine::Routine LoadUserProfile(std::vector<ServiceProfile> profiles);
    engine::Routine LoadLocalUserData();
    void StorePlayTime();

    double m_SessionSeconds = 0;
    bool m_ProfilesArrived = false;
};
