/*
 * Keeps notification channels and a list of scheduled notifications in memory, mirrors them to a
 * JSON file and hands due ones to a popup. A channel has to be registered before Send accepts a
 * notification on it. DeliverDue then shows what has come due, moves repeating notifications on
 * and drops the others. The file is read once, in the constructor, and Save rewrites it whole; an
 * object without a folder does neither. The game reaches the current object through Service, and
 * SetService swaps it.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/FileIO.h"
#include "engine/Log.h"

using engine::Clock;

namespace {
namespace fs = std::filesystem;

// A function-local static is built on first use, so Service works before SetService has been
// called, with a memory-only object.
std::shared_ptr<LocalNotifications>& ServiceRef() {
    static std::shared_ptr<LocalNotifications> s = std::make_shared<LocalNotifications>();
    return s;
}
}  // namespace

LocalNotifications& LocalNotifications::Service() { return *ServiceRef(); }

void LocalNotifications::SetService(std::shared_ptr<LocalNotifications> service) {
    // The old object is released here, so a reference taken from Service earlier is good only
    // while someone else still owns that object. Call Service again after a swap rather than
    // keeping its result.
    ServiceRef() = service ? std::move(service) : std::make_shared<LocalNotifications>();
}

LocalNotifications::LocalNotifications(std::string folder) {
    if (folder.empty()) return;
    m_Path = (fs::path(folder) / "notifications.json").string();
    Load();
    // a phone shows what fell due while the game was closed; this stand-in cannot, and
    // showing it late at the next start would be wrong, so it is passed over
    int64_t now = Clock::NowTicks();
    // Written back only if something was overdue, so an ordinary start leaves the file untouched.
    bool moved = false;
    for (auto& n : m_Scheduled)
        if (n.fireTime <= now) {
            MoveOnPast(n, now);
            moved = true;
        }
    // Repeating notifications were moved beyond now in the loop above, so what is still at or
    // before now fires once and has missed its time.
    std::erase_if(m_Scheduled, [now](const LocalNotification& n) { return n.fireTime <= now; });
    if (moved) Save();
}

std::vector<std::string> LocalNotifications::ChannelIds() const {
    std::vector<std::string> ids;
    for (auto& c : m_Channels) ids.push_back(c.id);
    return ids;
}

// Channels stay registered, so Send goes on working afterwards. An empty list returns early and
// saves a pointless file write.
void LocalNotifications::CancelAllScheduled() {
    if (m_Scheduled.empty()) return;
    m_Scheduled.clear();
    Save();
}

void LocalNotifications::CancelAllDisplayed() {
    if (m_Popup) m_Popup->CloseAll();
}

void LocalNotifications::DeleteChannel(const std::string& id) {
    auto before = m_Channels.size();
    std::erase_if(m_Channels, [&](const NotificationChannel& c) { return c.id == id; });
    // the device removes a deleted channel's notifications with it
    std::erase_if(m_Scheduled, [&](const LocalNotification& n) { return n.channel == id; });
    if (m_Channels.size() != before) Save();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(m_Channels.begin(), m_Channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Replacing in place keeps the channel's position, and so the order of ids in the file and in
    // ChannelIds.
    if (it != m_Channels.end()) *it = channel;
    else m_Channels.push_back(channel);
    Save();
}

// The channel is matched by exact id. The notification is copied into the list as it is, with no
// look at its time: one already in the past goes out at the next DeliverDue. Two equal
// notifications are both kept and both fire.
bool LocalNotifications::Send(const LocalNotification& notification) {
    bool known = std::any_of(m_Channels.begin(), m_Channels.end(),
                             [&](const NotificationChannel& c) { return c.id == notification.channel; });
    if (!known) {
        engine::Log::Warning("notification on the unknown channel \"" + notification.channel + "\" dropped");
        return false;
    }
    m_Scheduled.push_back(notification);
    Save();
    return true;
}

// Moves a repeating notification to its first firing after now, in one calculation instead of a
// loop over missed firings. Callers must pass one that is already due (fireTime <= now); a future
// one would be pushed a step too far.
void LocalNotifications::MoveOnPast(LocalNotification& n, int64_t now) {
    if (n.repeatSeconds <= 0) return;  // a single firing stays in the past and is removed
    int64_t step = n.repeatSeconds * Clock::kTicksPerSecond;
    // The division counts whole steps since the firing and the 1 goes past now. A daily one due on
    // the 14th at 12:30, seen on the 16th at 13:00, gives 2 + 1 = 3 steps and lands on the 17th at
    // 12:30. With fireTime equal to now it gives 0 + 1, so the same firing cannot come again.
    int64_t missed = (now - n.fireTime) / step + 1;
    n.fireTime += missed * step;
}

// The due notifications are shown in list order, which is the order they were sent, not the order
// of their times. The count includes those that went only to the log, since they are used up just
// the same.
int LocalNotifications::DeliverDue(int64_t now) {
    int shown = 0;
    for (auto& n : m_Scheduled) {
        if (n.fireTime > now) continue;
        std::string icon;
        // The icon path stays empty unless the sprite's file exists, and a missing icon does not
        // hold the notification back. The path is made absolute so it does not depend on the
        // working directory of whatever reads it.
        if (!m_IconFolder.empty() && !n.largeIcon.empty()) {
            fs::path p = fs::path(m_IconFolder) / (n.largeIcon + ".svg");
            std::error_code ec;
            if (fs::exists(p, ec)) icon = fs::absolute(p, ec).string();
        }
        if (!m_Popup || !m_Popup->Show(n.title, n.text, icon))
            engine::Log::Info("notification [" + n.channel + "] " + n.title + ": " + n.text);
        ++shown;
        MoveOnPast(n, now);
    }
    // Nothing due means nothing changed, so a frequent caller causes no disk writes.
    if (shown == 0) return 0;
    // Erasing waits until the loop is over because removing elements inside it would invalidate
    // the iteration. Single firings still lie at or before now and go; repeating ones have moved
    // on and stay.
    std::erase_if(m_Scheduled, [now](const LocalNotification& n) { return n.fireTime <= now; });
    Save();
    return shown;
}

int LocalNotifications::DeliverDue() { return DeliverDue(Clock::NowTicks()); }

std::string LocalNotifications::IsoLocal(int64_t ticks) { return Clock::FormatDateTime(ticks, '-', 'T'); }

std::optional<int64_t> LocalNotifications::ParseIsoLocal(const std::string& text) {
    return Clock::ParseDateTime(text, '-', 'T');
}

// Fills the lists from the file and leaves them empty when it is absent, refused or not a JSON
// object. An absent file is normal on a first run and gets no warning; a refused one does.
void LocalNotifications::Load() {
    std::string why;
    engine::FileIO::ReadError error;
    auto text = engine::FileIO::ReadFile(m_Path, engine::FileIO::kStoreCap, &why, &error);
    if (!text) {  // none yet, or refused
        if (error == engine::FileIO::ReadError::Refused)
            engine::Log::Warning(m_Path + " " + why + "; starting with no notifications");
        return;
    }
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception, which the next check catches.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("notifications.json damaged; starting with no notifications");
        return;
    }
    // The file holds only channel ids, so the id stands in for the name until the game registers
    // the channel again and RegisterChannel replaces the entry.
    if (auto it = j.find("channels"); it != j.end() && it->is_array())
        for (auto& id : *it)
            if (id.is_string()) m_Channels.push_back({id.get<std::string>(), id.get<std::string>(), ""});
    if (auto it = j.find("scheduled"); it != j.end() && it->is_array())
        for (auto& e : *it) {
            if (!e.is_object()) continue;
            LocalNotification n;
            n.channel = e.value("channel", "");
            n.title = e.value("title", "");
            n.text = e.value("text", "");
            auto fire = e.contains("fireTime") && e["fireTime"].is_string()
                            ? ParseIsoLocal(e["fireTime"].get<std::string>())
                            : std::nullopt;
            if (!fire || n.channel.empty()) continue;  // nothing to fire: skipped
            n.fireTime = *fire;
            if (auto r = e.find("repeat"); r != e.end() && r->is_number_integer()) n.repeatSeconds = r->get<int64_t>();
            m_Scheduled.push_back(n);
        }
}

// Writes the ids of the channels and five fields of each notification. Icon name and display flags
// are not among them, so a notification read back has the struct's defaults there.
void LocalNotifications::Save() const {
    if (m_Path.empty()) return;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["channels"] = ChannelIds();
    auto& list = j["scheduled"] = nlohmann::ordered_json::array();
    for (auto& n : m_Scheduled)
        list.push_back(nlohmann::ordered_json{{"channel", n.channel},
                        {"title", n.title},
                        {"text", n.text},
                        {"fireTime", IsoLocal(n.fireTime)},
                        {"repeat", n.repeatSeconds}});
    // Invalid UTF-8 in a title or text is written as replacement characters; the default handler
    // would throw.
    std::string text = j.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::string why;
    if (!engine::FileIO::WriteAtomic(m_Path, text, &why)) engine::Log::Error("cannot write " + m_Path + ": " + why);
}
