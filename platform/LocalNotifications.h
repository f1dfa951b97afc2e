#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Desktop stand-in of the device's local notification service: channels, and notifications
// scheduled on them that fire at a local time and may repeat. It keeps both in
// notifications.json in the save folder:
//   {"channels":["HotTime",...],
//    "scheduled":[{"channel":"HotTime","title":"...","text":"...",
//                  "fireTime":"2026-03-14T12:30:00","repeat":86400},...]}
// fireTime is local time, repeat in seconds (0: once). While the game runs, DeliverDue shows
// what has come due on the desktop (or writes one log line when nothing shows it).

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the service's default
    bool canShowBadge = true;
};

struct LocalNotification {
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTime = 0;       // local device-clock ticks of the next firing
    int64_t repeatSeconds = 0;  // 0: fires once
    bool showTimestamp = true;
    bool bigTextStyle = true;
    std::string largeIcon;  // a sprite name of the game
};

// What puts a notification on the desktop; Show is false when nothing took it.
class IDesktopPopup {
public:
    virtual ~IDesktopPopup() = default;
    virtual bool Show(const std::string& title, const std::string& text, const std::string& iconPath) = 0;
    virtual void CloseAll() = 0;
};

class LocalNotifications {
public:
    // folder "": memory only. Otherwise notifications.json in the folder is read now; what
    // came due while the game was not running is moved on without being shown.
    explicit LocalNotifications(std::string folder = "");

    // the service the game talks to (memory only until the start-up sets one)
    static LocalNotifications& Service();
    static void SetService(std::shared_ptr<LocalNotifications> service);  // null: a fresh memory one

    void SetPopup(std::shared_ptr<IDesktopPopup> popup) { m_Popup = std::move(popup); }
    // where sprite icons are found ("<data>/Sprites/<name>.svg"); "" gives no icon
    void SetIconFolder(std::string folder) { m_IconFolder = std::move(folder); }

    void CancelAllScheduled();
    void CancelAllDisplayed();
    void DeleteChannel(const std::string& id);
    void RegisterChannel(const NotificationChannel& channel);  // replaces one of the same id
    // false (and nothing kept) when the channel is not registered, as the device drops it
    bool Send(const LocalNotification& notification);

    const std::vector<NotificationChannel>& Channels() const { return m_Channels; }
    const std::vector<LocalNotification>& Scheduled() const { return m_Scheduled; }
    std::vector<std::string> ChannelIds() const;

    // Shows every notification due at nowLocalTicks, once even when several firings were
    // missed, and moves a repeating one to its first firing after now; returns how many.
    int DeliverDue(int64_t nowLocalTicks);
    // DeliverDue at the device clock's local now
    int DeliverDue();

    const std::string& Path() const { return m_Path; }

    // "2026-03-14T12:30:00" for local ticks, and back (nothing for another form)
    static std::string IsoLocal(int64_t ticks);
    static std::optional<int64_t> ParseIsoLocal(const std::string& text);

private:
    void Load();
    void Save() const;
    static void MoveOnPast(LocalNotification& n, int64_t now);

    std::string m_Path;
    std::string m_IconFolder;
    std::vector<NotificationChannel> m_Channels;
    std::vector<LocalNotification> m_Scheduled;
    std::shared_ptr<IDesktopPopup> m_Popup;
};
