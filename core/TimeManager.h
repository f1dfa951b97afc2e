#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/Clock.h"

class GameData;

// Countdowns that survive restarts (kept as device-clock ticks), day gates kept as plain dates,
// the daily attendance check, the hot-time windows and the one-second label refresh.
class TimeManager : public Singleton<TimeManager> {
public:
    int64_t m_supersaleremaintime = 0;  // end of the sale countdown, ticks; 0 none
    int64_t m_freecointime = 0;         // end of the free-coin cool-down, ticks; 0 none
    int64_t m_trucksaleremaintime = 0;
    int64_t m_missionremaintime = 0;
    float duringtime = 86400;  // seconds of a sale countdown
    bool supersaletimechk = false;
    bool freecoinchk = false;
    int notification = 0;
    bool timemanagerInitchk = false;
    std::optional<std::string> sp;  // the free-coin text of the last refresh

    // what the refresh talks to; unset hooks do nothing (no ad is ready)
    std::function<bool()> isRewardAdReady;
    std::function<void(const std::optional<std::string>&)> saleLabels;      // map and shop
    std::function<void(const std::optional<std::string>&)> freeCoinLabels;  // map, shop and stage HUD
    std::function<void()> showFreeCoinButtons;                              // map and stage HUD

    void Init();
    bool CheckCoolTime(int64_t time) const;  // true when the countdown has ended
    void SetSaleTimer(int type);
    std::optional<std::string> RefreshTimer(int64_t time, int type);
    static std::string MakeTimeFromSecond(int seconds);
    void optionSetting();
    void timechk();

    // day gates: open when the stored date is absent, unparsable or past
    void AddFreeSetting();
    bool AddFreeCheck() const;
    void SuperSaleDaySetting();
    bool SuperSaleDayChk() const;
    void MissionDaySetting();
    bool MissionDayChk() const;
    void DailySetting();
    bool DailyCheck() const;

    // attendance: the last reward lies on an earlier calendar day than today
    static bool CanAttend(const GameData& data);

    // The hot-time check (GameManager::GetCurrentTime): a new day clears the three gifts; in a
    // window whose gift is not taken the gift is marked taken and true comes back (the world
    // map then gives it); any window shows the sale. Offline it changes nothing.
    bool HotTimeCheck(GameData& data, bool online);
    static int HotTimeWindow(int64_t localTicks);  // 1 to 3, 0 none
    static int DateNumber(const engine::DateTime& d) { return d.year * 10000 + d.month * 100 + d.day; }

    static std::string FormatGateDate(int64_t localTicks);  // "yyyy/MM/dd HH:mm:ss"
    static std::optional<int64_t> ParseGateDate(const std::string& text);

private:
    engine::Routine Co_Refresh();
};
