/*
 * Keeps the game's timed offers: countdowns shown on labels, gates that stay shut for some days,
 * the attendance check and the daily hot-time windows. End times and gate dates live in
 * preferences. Init copies the end times into members, and Co_Refresh then passes them to
 * RefreshTimer once a second and hands the result to the label callbacks. The flags
 * supersaletimechk and freecoinchk decide which countdowns that loop refreshes.
 */
#include "core/TimeManager.h"

#include <cstdio>

#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::Clock;

namespace {

void SetGate(const PlainKey& key, int days) {
    key.Set(TimeManager::FormatGateDate(Clock::NowTicks() + days * Clock::kTicksPerDay));
    engine::PlayerPrefs::Save();
}

bool GateOpen(const PlainKey& key) {
    // A gate that was never set, or whose text does not parse, counts as open. Otherwise it opens
    // only once the stored moment has passed.
    if (!key.Has()) return true;
    auto at = TimeManager::ParseGateDate(key.Get());
    return !at || *at < Clock::NowTicks();
}

}  // namespace

// ---------------------------------------------------------------- dates

std::string TimeManager::FormatGateDate(int64_t localTicks) { return Clock::FormatDateTime(localTicks, '/', ' '); }

std::optional<int64_t> TimeManager::ParseGateDate(const std::string& text) {
    return Clock::ParseDateTime(text, '/', ' ');  // exactly "yyyy/MM/dd HH:mm:ss"
}

// ---------------------------------------------------------------- countdowns

bool TimeManager::CheckCoolTime(int64_t time) const { return time - Clock::NowTicks() <= 0; }

void TimeManager::SetSaleTimer(int type) {
    // Stores the moment the sale ends, not its length, so the countdown goes on while the game is
    // closed. Only types 0 and 2 have a key here.
    int64_t end = Clock::NowTicks() + (int64_t)((double)duringtime * Clock::kTicksPerSecond);
    if (type == 0) Keys::SuperSaleTime.Set(end);
    else if (type == 2) Keys::TruckSaleTime.Set(end);
    SecurityPlayerPrefs::Save();
}

// Hours appear only from 3600 on: 3599 gives "59:59" and 3725 gives "01:02:05". Negative input
// shows as "00:00".
std::string TimeManager::MakeTimeFromSecond(int n) {
    if (n < 0) n = 0;
    char buf[32];
    if (n < 3600) std::snprintf(buf, sizeof buf, "%02d:%02d", n / 60, n % 60);
    else std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", n / 3600, n / 60 % 60, n % 60);
    return buf;
}

// Returns the text to show while time is left and nullopt once it has run out. For type 3 the end
// also offers the free-coin buttons, if an ad is ready, and resets the timer.
std::optional<std::string> TimeManager::RefreshTimer(int64_t time, int type) {
    int64_t remaining = time - Clock::NowTicks();
    std::string text = MakeTimeFromSecond((int)(remaining / Clock::kTicksPerSecond));
    if (!CheckCoolTime(time)) return text;
    if (type != 3) return std::nullopt;
    engine::Log::Info("광고 쿨타임 종료 freecoinchk 111111:::::::::::::::::::::::::");
    if (!freecoinchk) return std::nullopt;
    engine::Log::Info("광고 쿨타임 종료 freecoinchk 22222222222:::::::::::::::::::::::::");
    if (isRewardAdReady && isRewardAdReady() && showFreeCoinButtons) showFreeCoinButtons();
    // Clearing the flag makes the ending run once, as Co_Refresh then skips this countdown.
    freecoinchk = false;
    m_freecointime = 0;
    Keys::FreeCoinTime.Set(0);
    return std::nullopt;
}

void TimeManager::optionSetting() { notification = Keys::notification.Get(); }

void TimeManager::Init() {
    timemanagerInitchk = true;
    m_supersaleremaintime = Keys::SuperSaleTime.Get();
    m_missionremaintime = Keys::MissionTime.Get();
    m_trucksaleremaintime = Keys::TruckSaleTime.Get();
    m_freecointime = Keys::FreeCoinTime.Get();
    optionSetting();
    // The free-coin countdown is refreshed only if its time still lies ahead and an ad is ready.
    // The callback is tested before the call because calling an empty std::function throws.
    freecoinchk = !CheckCoolTime(m_freecointime) && isRewardAdReady && isRewardAdReady();
    StartCoroutine(Co_Refresh());
}

void TimeManager::timechk() { StartCoroutine(Co_Refresh()); }

engine::Routine TimeManager::Co_Refresh() {
    while (true) {
        if (supersaletimechk) {
            auto t = RefreshTimer(m_supersaleremaintime, 0);
            if (saleLabels) saleLabels(t);
        }
        // When the countdown ends, RefreshTimer clears freecoinchk, but the labels still get that
        // one nullopt before the branch is skipped from the next second on.
        if (freecoinchk) {
            sp = RefreshTimer(m_freecointime, 3);
            if (freeCoinLabels) freeCoinLabels(sp);
        }
        co_await engine::WaitForSeconds{1};
    }
}

// ---------------------------------------------------------------- day gates

void TimeManager::AddFreeSetting() { SetGate(Keys::AddFreeDate, 1); }
bool TimeManager::AddFreeCheck() const { return GateOpen(Keys::AddFreeDate); }
void TimeManager::SuperSaleDaySetting() { SetGate(Keys::SuperSaleDay, 5); }
bool TimeManager::SuperSaleDayChk() const { return GateOpen(Keys::SuperSaleDay); }
void TimeManager::MissionDaySetting() { SetGate(Keys::MissionDay, 3); }
bool TimeManager::MissionDayChk() const { return GateOpen(Keys::MissionDay); }
// The gate lasts a full day from the moment it is set: set at 10:00, it opens just after 10:00 the
// next day, not at midnight.
void TimeManager::DailySetting() { SetGate(Keys::dailyRewardDate, 1); }
bool TimeManager::DailyCheck() const { return GateOpen(Keys::dailyRewardDate); }

// ---------------------------------------------------------------- attendance and hot time

bool TimeManager::CanAttend(const GameData& data) {
    // calendar dates, compared as a whole
    auto last = Clock::FromTicks(data.GetAttendTime());
    return DateNumber(last) < DateNumber(Clock::Now());
}

// Returns 1 after 12:30 and before 14:00, 2 after 18:30 and before 20:00, 3 from 7:00 and before
// 8:00, else 0. The half-hour starts are exclusive, so 12:30:00 sharp still gives 0.
int TimeManager::HotTimeWindow(int64_t localTicks) {
    int64_t ofDay = localTicks % Clock::kTicksPerDay;
    // The remainder of a negative tick count is negative in C++; this brings it back into 0 up to
    // one day.
    if (ofDay < 0) ofDay += Clock::kTicksPerDay;
    int hour = (int)(ofDay / (3600 * Clock::kTicksPerSecond));
    auto at = [](int h, int m) { return ((int64_t)h * 3600 + m * 60) * Clock::kTicksPerSecond; };
    if (ofDay > at(12, 30) && hour <= 13) return 1;
    if (ofDay > at(18, 30) && hour < 20) return 2;
    if (hour == 7) return 3;
    return 0;
}

bool TimeManager::HotTimeCheck(GameData& data, bool online) {
    if (!online) return false;
    int64_t now = Clock::NowTicks();
    int today = DateNumber(Clock::FromTicks(now));
    // On a new day the three flags are cleared both in data and in the preferences, before the
    // current window is looked at.
    if (today != data.HotTimeDay) {
        data.HotTimeDay = today;
        data.HotTimeHour1 = data.HotTimeHour2 = data.HotTimeHour3 = false;
        Keys::HotTimeDay.Set(today);
        for (int w = 1; w <= 3; ++w) Keys::HotTimeHour(w).Set(false);
    }
    int window = HotTimeWindow(now);
    if (window == 0) return false;
    bool* taken[] = {&data.HotTimeHour1, &data.HotTimeHour2, &data.HotTimeHour3};
    bool due = false;
    // The first check inside a window marks it as taken and returns true; later checks in that
    // window on the same day return false.
    if (!*taken[window - 1]) {
        *taken[window - 1] = true;
        Keys::HotTimeHour(window).Set(true);
        due = true;
    }
    // Set on every check inside a window, taken or not, and makes Co_Refresh update the sale
    // labels.
    supersaletimechk = true;
    return due;
}
