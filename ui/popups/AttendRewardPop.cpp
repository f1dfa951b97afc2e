/*
 * Runs the attendance board: ShowDailyRewardPopup settles whether this visit is a new attendance
 * and then asks for the popup, whose Init draws the days and hands out the reward. The two steps
 * communicate through the stored day index and todaysFirst, so both must be written before the
 * push. Past days and today get different marks, later days none.
 */
#include "ui/popups/AttendRewardPop.h"

#include "core/GameManager.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/AttendRewardItem.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RewardGrant.h"
#include "ui/screens/UI_WorldMap.h"

namespace {
constexpr int kAttendPopup = 43, kDays = 7;
// Null when the list has no slot 43 or its object lacks the component; the caller then leaves the
// attendance untouched.
AttendRewardPop* Board() {
    auto* pm = Popup_Manager::INSTANCE();
    auto* g = pm->popup_list.size() > (size_t)kAttendPopup ? pm->popup_list[kAttendPopup] : nullptr;
    return g ? g->GetComponent<AttendRewardPop>() : nullptr;
}
}  // namespace

void AttendRewardPop::ShowDailyRewardPopup() {
    auto* gm = GameManager::Instance;
    auto* board = Board();
    if (!gm || !board) return;
    GameData& d = gm->m_GameData;
    // The check has to read the old attendance time, since the branch overwrites it. Day 6 wraps
    // to day 0: (6 + 1) % 7.
    if (TimeManager::CanAttend(d)) {
        // the stored day starts at -1, so the first attendance ever is day 0
        d.SetAttendDayIndex((d.GetAttendDayIndex() + 1) % kDays);
        d.SetAttendTime(engine::Clock::NowTicks());
        board->todaysFirst = true;
    } else {
        board->todaysFirst = false;
    }
    // Pushed on both branches, so the board can be reopened the same day without a new grant.
    Popup_Manager::INSTANCE()->Popup_Push(kAttendPopup);
}

bool AttendRewardPop::IsBoosterDay(int day) { return day == 1 || day == 3 || day == 5 || day == 6; }

// With today 2, days 0 and 1 are past, 2 is present and 3 to 6 are future.
AttendTime AttendRewardPop::TimeOf(int day, int today) {
    return day < today ? AttendTime::past : day == today ? AttendTime::present : AttendTime::future;
}

void AttendRewardPop::GrantDay(int day) {
    auto* t = TableDataManager::Instance();
    if (!t || day < 0 || day >= (int)t->attendRewardList.size()) return;
    const AttendReward& row = t->attendRewardList[(size_t)day];
    // The reward column means two things: a booster kind on booster days, the gold amount on the
    // others.
    if (IsBoosterDay(day)) RewardGrant::Booster(row.reward, row.count);
    else RewardGrant::Gold(row.reward);
}

void AttendRewardPop::Init() {
    auto* gm = GameManager::Instance;
    if (multiRewardAdBtn) multiRewardAdBtn->SetActive(false);
    if (auto* map = UI_WorldMap::Instance) map->UpdateDailyRewardNotice();
    // Without a game manager, -1 makes every day future and GrantDay refuse the index.
    int today = gm ? gm->m_GameData.GetAttendDayIndex() : -1;
    auto* table = TableDataManager::Instance();
    for (int i = 0; i < (int)attendRewards.size(); ++i) {
        AttendRewardItem* day = attendRewards[(size_t)i];
        if (day && table && i < (int)table->attendRewardList.size()) {
            const AttendReward& row = table->attendRewardList[(size_t)i];
            bool booster = IsBoosterDay(i);
            // Booster icons count from 1, so reward 2 shows c_item_03.
            if (day->rewardIcon) day->rewardIcon->SetSpriteName(booster ? "c_item_0" + std::to_string(row.reward + 1) : "gold_02");
            if (day->rewardCount) day->rewardCount->SetText(booster ? "x" + std::to_string(row.count) : std::to_string(row.reward));
        }
        engine::UISprite* mark = attendRewards[(size_t)i] ? attendRewards[(size_t)i]->dailyCheck : nullptr;
        if (!mark) continue;
        AttendTime when = TimeOf(i, today);
        mark->gameObject->SetActive(when != AttendTime::future);
        if (when == AttendTime::past) {
            mark->SetSpriteName("Arrow_02");
            mark->transform()->localScale = {1, 1, 1};
        } else if (when == AttendTime::present) {
            mark->SetSpriteName("ui_attendpopup_dailychk");
            // Ends a scale animation left from an earlier showing, which could otherwise go on
            // changing the scale set below.
            mark->transform()->DOKill();
            if (todaysFirst) {
                mark->transform()->localScale = {4, 4, 1};
                mark->transform()->DOScale(1, 0.7f).SetEase(engine::Ease::InQuart);
            } else {
                mark->transform()->localScale = {1, 1, 1};
            }
        }
    }
    if (titleLabel) {
        auto* t = TableDataManager::Instance();
        titleLabel->SetText(t ? t->GetLocalizeText(361) : "");
    }
    if (todaysFirst) {
        todaysFirst = false;  // granted once per day
        GrantDay(today);
    }
}

void AttendRewardPop::OkClick() {
    if (!ButtonsLive()) return;
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
