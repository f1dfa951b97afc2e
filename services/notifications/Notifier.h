#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

// The game's two daily reminders, at 12:30 and 18:30, in the device language, through the
// device's local notification service. Rebuilt from scratch at every start (start-up step 10)
// and whenever the player switches the reminder option:
//   InitNotifications()      the whole set-up; with the option "notification" off it only
//                            cancels, so nothing stays scheduled
//   RemoveAllNotifications() cancels everything: scheduled and shown notifications, channels
class Notifier : public engine::Behaviour {
public:
    static Notifier* Instance;

    void Awake() override;
    void OnDestroy() override;

    void InitNotifications();
    void RemoveAllNotifications();
    void RegisterNotificationChannel();
    void SetNotification(const std::string& Title, const std::string& message, const std::string& channelID, int hour,
                         int minuites, int sec);

    // The first firing of a daily hour:minute:second after nowLocal: today while the current
    // hour is below hour, else tomorrow (the hour alone decides, so at 12:10 the 12:30
    // reminder first fires tomorrow).
    static int64_t FirstFiring(int64_t nowLocal, int hour, int minute, int second);
};
