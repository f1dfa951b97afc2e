#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/SSD.h"
#include "core/myfoodtruckdata.h"

// The player's whole progress in memory, filled from the secure store at start-up. Every
// change is written to its own key at once by whoever makes it (through Keys::); the JSON of
// this object is the cloud save.
class GameData {
public:
    std::map<int, int> BestStars;  // cache: best stars per stage
    std::string BestStartData;     // best stars of stages 1, 2, 3 ... one digit each
    int MyGold = 0;
    int MyStar = 0;
    int usedStar = 0;
    int UnlockedStoryIndex = 0;
    int GainedStarPerWeek = 0;

private:
    bool gainedStartInit = false;

public:
    myfoodtruckdata MyFoodTruckData;
    int MyTruckGrade = 0;
    std::vector<int> TruckIndex;
    std::vector<int> TruckGrade;
    bool GamePlayFirst = false;
    std::vector<int> MyItemCnt;  // hammer, cross bomb, colour thunder, time machine
    bool LoginChk = false;
    int HotTimeDay = 0;  // yyyymmdd of the last hot-time check
    bool HotTimeHour1 = false;
    bool HotTimeHour2 = false;
    bool HotTimeHour3 = false;
    int AdsFreeDisplayCnt = 0;
    bool AdsFreeChk = false;
    bool RateRecodeChk = false;
    int RateStageIndex = 0;
    bool BeforeSuperSale = false;
    int NowMissionLevel = 0;
    bool TruckTutorialChk = false;
    int NowClearStageIndex = 0;
    int NowMyBestTruckIndex = 0;
    int NowMyStarIndex = 0;
    int NowComboIndex = 0;
    int NowClearPointIndex = 0;
    int MyBestScore = 0;
    bool Bg_Snd = false;
    bool Effect_Snd = false;
    int Notification = 0;
    int CurrentPart = 0;
    int CurrentStage = 0;
    int FreeRewardnowindex = 0;
    bool Packageitem1buychk = false;
    bool Packageitem2buychk = false;
    bool Packageitem3buychk = false;
    bool Packageitem4buychk = false;
    bool sharechk = false;
    std::array<bool, 4> CashItemCover{true, true, true, true};
    std::string lastAttendTime = "0";
    std::string attendDayIndex = "-1";
    int bankCoin = 0;
    int giftBoxLevel = 0;
    bool limitedCoinBuyCheck = false;

private:
    std::string sd_key = "SSD_";

public:
    // What the load needs from other parts of the game; unset hooks read as "none".
    struct Hooks {
        std::function<int()> worldStageCount;  // entries of the world record
        std::function<bool()> isSignedIn;      // game services
        std::function<void()> firstLaunch;     // the first-launch attribution event
        std::function<int()> mapCurrentStage;  // the stage list's current stage
    };
    static Hooks hooks;

    static constexpr int kBoosters = 4;

    void LoadData_PlayerPrefs(bool isGoogleSave);
    void SaveData_PlayerPrefs();

    SSD SSD_GetData(int stage) const;
    void SSD_Save(int stage, const SSD& record) const;
    int SSD_TotalPlayCnt_Plus(int stage) const;
    int SSD_TotalClearCnt_Plus(int stage) const;
    int SSD_TotalFailCnt_Plus(int stage) const;

    int GetBestStarCount(int stage);
    void SetBestStarCount(int stage, int starCount, bool isGoogleLoad);
    int CalculateStar() const { return MyStar - usedStar; }
    int GiftBoxStarLevel() const;

    int64_t GetAttendTime() const;  // device-clock ticks
    void SetAttendTime(int64_t ticks);
    int GetAttendDayIndex() const;
    void SetAttendDayIndex(int index);

    bool GainedStarInitDone() const { return gainedStartInit; }

    // The cloud save: compact JSON, fields in declaration order; reading keeps the defaults of
    // missing keys and refuses a text that is no JSON object.
    std::string ToJson() const;
    static std::optional<GameData> FromJson(const std::string& text);

    // Records as stored
    static std::string SSDToJson(const SSD& r);
    static std::optional<SSD> SSDFromJson(const std::string& text);
    static std::string TruckToJson(const myfoodtruckdata& r);
    static std::optional<myfoodtruckdata> TruckFromJson(const std::string& text);
    void SaveTruckData() const;  // stores MyFoodTruckData under "myfoodtruckdata"

    // the week of the weekly board (Sunday's day number on the board's clock, UTC - 7 h)
    static int LeaderboardWeek(int64_t utcTicks);

private:
    void SSD_Log(const char* what, int stage) const;
    void LoadTruckData();
};
