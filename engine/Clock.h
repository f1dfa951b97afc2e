#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The device calendar clock ("now"). Injectable: tests set the date, the time zone and move it.
// Ticks are 100 ns units since 0001-01-01 00:00, the form the game stores moments in.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual int64_t UtcTicks() const = 0;
    virtual int UtcOffsetMinutes() const = 0;  // local = utc + offset
    // called once per frame with the tick length (the manual clock follows game frames)
    virtual void OnFrame(double /*seconds*/) {}
};

class ManualClock : public IClockSource {
public:
    explicit ManualClock(int64_t utcTicks = 0, int offsetMinutes = 0);
    int64_t UtcTicks() const override { return m_Utc; }
    int UtcOffsetMinutes() const override { return m_Offset; }
    void OnFrame(double seconds) override;
    void SetUtcTicks(int64_t t) { m_Utc = t; }
    // local calendar time
    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void SetOffsetMinutes(int m) { m_Offset = m; }
    void AdvanceSeconds(double s);
    void SetFollowFrames(bool on) { m_Follow = on; }

private:
    int64_t m_Utc;
    int m_Offset;
    bool m_Follow = true;
};

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 1;  // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;
};

class Clock {
public:
    static constexpr int64_t kTicksPerSecond = 10000000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

    static void SetSource(std::shared_ptr<IClockSource> source);  // null: the system clock
    static IClockSource& Source();
    static int64_t UtcNowTicks();
    static int64_t NowTicks();  // local
    static DateTime Now();      // local calendar
    static int UtcOffsetMinutes();

    static DateTime FromTicks(int64_t ticks);
    // "yyyy<d>MM<d>dd<b>HH:mm:ss" with the date separator d and b between date and time
    // ('/' and ' ' for "2026/03/14 12:30:00", '-' and 'T' for ISO 8601); Parse takes
    // exactly that form of a real calendar moment
    static std::string FormatDateTime(int64_t ticks, char dateSep, char between);
    static std::optional<int64_t> ParseDateTime(const std::string& text, char dateSep, char between);
    static int64_t ToTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int64_t DaysFromCivil(int y, int m, int d);  // days since 0001-01-01
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);
};

}  // namespace engine
