#pragma once
#include <vector>

#include "platform/LocalNotifications.h"

// Desktop notifications through the freedesktop notification service (libnotify). Show is
// false when no notification server answers, and the service then logs the reminder instead.
// Only the game's window build links this; tests use their own popups.
class LibnotifyPopup : public IDesktopPopup {
public:
    ~LibnotifyPopup() override;
    bool Show(const std::string& title, const std::string& text, const std::string& iconPath) override;
    void CloseAll() override;

private:
    std::vector<void*> m_Shown;  // NotifyNotification*, kept until closed
    bool m_Init = false;
};
