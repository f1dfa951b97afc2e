/*
 * Rebuilds the daily reminders in the device's notification service: everything old is cancelled
 * first, then, if the saved option is on, the channels are registered and one repeating
 * notification is sent to each. That order matters, because the clean-up also deletes the channels
 * that the new notifications name. Nothing is remembered between calls, so repeating the whole
 * set-up leaves one reminder per channel.
 */
#include "services/notifications/Notifier.h"

#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/Clock.h"
#include "platform/LocalNotifications.h"
#include "services/Native_Brige.h"

using engine::Clock;

Notifier* Notifier::Instance = nullptr;

namespace {
const char* const kTitle = "Quillaby";
const char* const kChannels[] = {"HotTime", "HotTime2"};
// This channel is deleted in each clean-up and not registered again, so a device that still holds
// it loses it.
const char* const kLegacyChannel = "puzzle.hottime";
}  // namespace

void Notifier::Awake() { Instance = this; }

void Notifier::OnDestroy() {
    // An instance that no longer owns the pointer leaves the current owner in place.
    if (Instance == this) Instance = nullptr;
}

void Notifier::InitNotifications() {
    RemoveAllNotifications();
    // a reminder the player switched off must stay off
    if (Keys::notification.Get() != 1) return;
    RegisterNotificationChannel();
    std::string text;
    // Without the tables the text stays empty and both reminders are still scheduled.
    if (auto* tables = TableDataManager::Instance()) text = tables->GetLocalizedNotification(Native_Brige::GetLanguage());
    SetNotification(kTitle, text, kChannels[0], 12, 30, 0);
    SetNotification(kTitle, text, kChannels[1], 18, 30, 0);
}

void Notifier::RemoveAllNotifications() {
    auto& service = LocalNotifications::Service();
    service.CancelAllScheduled();
    service.CancelAllDisplayed();
    service.DeleteChannel(kLegacyChannel);
    for (const char* id : kChannels) service.DeleteChannel(id);
}

void Notifier::RegisterNotificationChannel() {
    auto& service = LocalNotifications::Service();
    for (const char* id : kChannels) service.RegisterChannel({id, id, "It's Hot Time", 3, true});
}

void Notifier::SetNotification(const std::string& Title, const std::string& message, const std::string& channelID,
                               int hour, int minuites, int sec) {
    LocalNotification n;
    n.channel = channelID;
    n.title = Title;
    n.text = message;
    n.fireTime = FirstFiring(Clock::NowTicks(), hour, minuites, sec);
    n.repeatSeconds = 24 * 60 * 60;
    n.showTimestamp = true;
    n.bigTextStyle = true;
    n.largeIcon = "icon_1";
    LocalNotifications::Service().Send(n);
}

int64_t Notifier::FirstFiring(int64_t nowLocal, int hour, int minute, int second) {
    auto now = Clock::FromTicks(nowLocal);
    // The extra day is added in ticks, not to the day number, so month ends carry over: on 31
    // January at 20:00 the 18:30 reminder first fires on 1 February.
    int64_t today = Clock::ToTicks(now.year, now.month, now.day, hour, minute, second);
    return now.hour < hour ? today : today + Clock::kTicksPerDay;
}
