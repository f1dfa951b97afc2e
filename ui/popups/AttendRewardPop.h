#pragma once
#include <vector>

#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine
class AttendRewardItem;

enum class AttendTime { past = 0, present = 1, future = 2 };

// The seven-day attendance board (popup 43). Today's first visit advances the day and
// grants it.
class AttendRewardPop : public BackClickPop {
public:
    engine::UILabel* titleLabel = nullptr;
    std::vector<AttendRewardItem*> attendRewards;  // seven days
    engine::GameObject* multiRewardAdBtn = nullptr;
    bool todaysFirst = false;
    bool TodaysFirst() const { return todaysFirst; }
    void SetTodaysFirst(bool v) { todaysFirst = v; }

    // Advances the day when today's attendance is still open, then asks for popup 43.
    static void ShowDailyRewardPopup();
    // the grant of day d (0 to 6) of the attendance table
    static void GrantDay(int day);
    static AttendTime TimeOf(int day, int today);
    static bool IsBoosterDay(int day);  // days 1, 3, 5, 6; the others give gold

    void Init() override;
    void OkClick();
    void BackButtonClick() override { OkClick(); }
};
