/*
 * Supplies the current time from a replaceable source and converts between ticks and calendar
 * dates. Now takes the source's UTC ticks, adds its offset and splits the sum with FromTicks;
 * ToTicks goes the other way through DaysFromCivil. The source is one shared pointer for the whole
 * program, starting as the system clock.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

class SystemClock : public IClockSource {
public:
    int64_t UtcTicks() const override {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
        // The system clock counts from 1970, and 100 nanoseconds make one tick.
        return kUnixEpochTicks + ns / 100;
    }
    int UtcOffsetMinutes() const override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        // tm_gmtoff is the offset in force at this moment in seconds east of UTC, daylight saving
        // included.
        return (int)(local.tm_gmtoff / 60);
    }
};

std::shared_ptr<IClockSource>& Src() {
    static std::shared_ptr<IClockSource> s = std::make_shared<SystemClock>();
    return s;
}
}  // namespace

ManualClock::ManualClock(int64_t utcTicks, int offsetMinutes) : m_Utc(utcTicks), m_Offset(offsetMinutes) {
    // Zero stands for "not given" and selects noon UTC on 1 January 2026.
    if (m_Utc == 0) m_Utc = Clock::ToTicks(2026, 1, 1, 12, 0, 0);
}

void ManualClock::OnFrame(double seconds) {
    if (m_Follow) AdvanceSeconds(seconds);
}

void ManualClock::SetLocal(int year, int month, int day, int hour, int minute, int second) {
    // Uses the offset held now, so set the offset first: local 12:00 at +120 minutes is stored as
    // 10:00 UTC, and a later offset change moves the local time.
    m_Utc = Clock::ToTicks(year, month, day, hour, minute, second) - (int64_t)m_Offset * 60 * Clock::kTicksPerSecond;
}

void ManualClock::AdvanceSeconds(double s) { m_Utc += (int64_t)(s * (double)Clock::kTicksPerSecond); }

void Clock::SetSource(std::shared_ptr<IClockSource> source) {
    Src() = source ? std::move(source) : std::make_shared<SystemClock>();
}
// The reference carries no ownership, so don't keep it across SetSource, which may free the old
// source.
IClockSource& Clock::Source() { return *Src(); }
int64_t Clock::UtcNowTicks() { return Src()->UtcTicks(); }
int Clock::UtcOffsetMinutes() { return Src()->UtcOffsetMinutes(); }
int64_t Clock::NowTicks() { return UtcNowTicks() + (int64_t)UtcOffsetMinutes() * 60 * kTicksPerSecond; }
DateTime Clock::Now() { return FromTicks(NowTicks()); }

bool Clock::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Clock::DaysInMonth(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : d[m - 1];
}

int64_t Clock::DaysFromCivil(int y, int m, int d) {
    // Howard Hinnant's algorithm, shifted so 0001-01-01 is day 0
    y -= m <= 2;
    // Years here start in March, which puts the leap day last. An era is 400 years or 146097 days;
    // the y - 399 makes the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: for 1 April, (153 * 1 + 2) / 5 gives 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 0001-01-01 doe is 306, and 306 - 719468 + 719162 gives 0.
    return era * 146097 + doe - 719468 + 719162;
}

int64_t Clock::ToTicks(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * kTicksPerDay +
           ((int64_t)hour * 3600 + minute * 60 + second) * kTicksPerSecond;
}

DateTime Clock::FromTicks(int64_t ticks) {
    int64_t days = ticks / kTicksPerDay;
    int64_t rem = (ticks % kTicksPerDay) / kTicksPerSecond;
    if (ticks % kTicksPerDay < 0) { --days; rem += 86400; }
    DateTime dt;
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365: doe 1460, a 29 February, gives 1459 / 365 =
    // 3, where the plain division would already give year 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months since March: doy 31 gives 157 / 153 = 1, which is April.
    const int64_t mp = (5 * doy + 2) / 153;
    dt.day = (int)(doy - (153 * mp + 2) / 5 + 1);
    dt.month = (int)(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they get the year back.
    dt.year = (int)(yoe + era * 400 + (dt.month <= 2));
    dt.hour = (int)(rem / 3600);
    dt.minute = (int)(rem / 60 % 60);
    dt.second = (int)(rem % 60);
    dt.dayOfWeek = (int)((days + 1) % 7);  // 0001-01-01 was a Monday
    dt.dayOfYear = (int)(days - DaysFromCivil(dt.year, 1, 1) + 1);
    return dt;
}

std::string Clock::FormatDateTime(int64_t ticks, char dateSep, char between) {
    auto d = FromTicks(ticks);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%c%02d%c%02d%c%02d:%02d:%02d", d.year, dateSep, d.month, dateSep, d.day,
                  between, d.hour, d.minute, d.second);
    return buf;
}

std::optional<int64_t> Clock::ParseDateTime(const std::string& text, char dateSep, char between) {
    // In the pattern d stands for a digit and other characters for themselves.
    const std::string pattern = std::string("dddd") + dateSep + "dd" + dateSep + "dd" + between + "dd:dd:dd";
    if (text.size() != pattern.size()) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
    }
    // The digits are already checked, so stoi cannot throw here.
    auto num = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
    int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
    // The month is tested before DaysInMonth uses it; 29 February passes in 2028 but not in 2026.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return ToTicks(y, mo, d, h, mi, s);
}

}  // namespace engine
