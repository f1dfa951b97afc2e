#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GAMESTATE.h"
#include "core/GameData.h"
#include "core/WorldData.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class UI_Base;

// The game scene's controller: the player data, the world record, the screen switch, the
// start-up routine, the interstitial cool-downs and the one-shot flags other parts share.
class GameManager : public engine::Behaviour {
public:
    static GameManager* Instance;

    engine::Camera* WorldCamera = nullptr;
    engine::Camera* MatchCamera = nullptr;
    engine::GameObject* m_WorldMap = nullptr;
    std::vector<UI_Base*> m_UIRootInfo;
    UI_Base* m_CrruntUI = nullptr;
    WorldData m_WorldData;
    GameData m_GameData;

    bool isPlayFromEditor = false;
    bool isCheatMode = false;  // the shipped scene keeps locked stages locked

    int FreeUseTruckGrade = 0;
    int FreeUsecnt = 0;
    int m_rewardtrucklevel = 20;
    int m_FoodTruckAlbumIndex = 0;
    int m_randomGrade = 0;
    int m_randombestgrade = 0;
    int rewardTruckgrade = 0;  // the grade of a truck won at a stage's end

    bool m_gameresult_add_displaychk = false;
    bool m_add_displaychk = false;
    int m_fulladdisplaycnt = 0;

    bool m_isTouch = true;

    bool gameresultchk = false, resumechk = false, OnResumechk = false, dailyrewardchk = false;
    bool playquitchk = false, newstageclear = false, unclokgoldchk = false;
    bool m_specialmissionchk = false, m_specialmissionstart = false, m_restatchk = false, m_replaychk = false;
    bool m_addfreedisplaychk = false, m_Achivementloginchk = false, m_LeadBoardloginchk = false;
    bool RankingLoginCheck = false, m_coupongoldechk = false;
    int m_coupongold = 0;
    bool m_specialPopchk = false, gamecontinuefree = false, freemovechk = false;
    bool m_ratechk = false, m_ratepopchk = false, m_startCarport = false, m_adsRewardchk = false;

    // Parts of the game that land later plug in here; unset hooks do nothing.
    struct Hooks {
        std::function<void(int stage)> startGame;          // the stage controller's StartGame
        std::function<void(int index)> setNowPlayStage;   // the stage list's play position
        std::function<void()> initNotifications;          // the daily reminders
        std::function<bool()> isOnline;                   // hot-time check
        // the game service's reports (achievement progress in percent, a score on a board)
        std::function<void(const std::string& id, float percent)> reportProgress;
        std::function<void(const std::string& board, int64_t value)> reportScore;
        std::function<void()> resetupPopups;
    };
    Hooks hooks;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetGameState(GAMESTATE state);
    GAMESTATE GetGameState() const;
    static bool EqualCurrentGameState(GAMESTATE state);
    void GameStart(int stage);
    void MyDataload();
    void GameResultAddChk();
    void ResumeAdsTimechk();
    void TableLoadPlus();
    void GetCurrentTime();
    void Init();

    // achievements and leaderboards: series 0 stages cleared, 2 stars, 3 combo, 4 stage score;
    // boards 0 best score, 1 stars of the week, 3 total stars
    void GPGS_AchivenmentCompare(int type, int value);
    void GPGS_AchivementUpdate(int type);
    void GPGS_LeaderBoardUpdate(int type, int value);

    // start-up progress (for tests and the title screen)
    int startupStep() const { return m_StartupStep; }
    bool startupDone() const { return m_StartupDone; }

private:
    engine::Routine Co_Process();
    engine::Routine Co_ResultCoolDown();
    engine::Routine Co_AdsCoolDown();
    engine::Routine Co_GameStart(int stage);
    void ResetFlags();

    engine::Coroutine m_ResultCoolDown;
    engine::Coroutine m_AdsCoolDown;
    int m_StartupStep = -1;
    bool m_StartupDone = false;
};
