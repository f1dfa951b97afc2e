/*
 * Shows popups and owns one reference to each that was shown, until CloseAll or the destructor
 * gives it back. The library is started by the first Show, and a failed start is tried again at
 * the next one.
 */
#include "platform/libnotify/LibnotifyPopup.h"

#include <libnotify/notify.h>

#include "engine/Log.h"

// References are released before the library shuts down. Nothing is closed here; taking popups off
// the screen is CloseAll's work.
LibnotifyPopup::~LibnotifyPopup() {
    for (void* n : m_Shown) g_object_unref(G_OBJECT(n));
    if (m_Init) notify_uninit();
}

bool LibnotifyPopup::Show(const std::string& title, const std::string& text, const std::string& iconPath) {
    if (!m_Init) m_Init = notify_init("Quillaby");
    if (!m_Init) return false;
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), iconPath.empty() ? nullptr : iconPath.c_str());
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        // no notification server on this desktop (or it refused): the caller logs instead
        if (error) {
            engine::Log::Info(std::string("desktop notifications unavailable: ") + error->message);
            g_error_free(error);
        }
        // A popup that was not shown is not kept in m_Shown, so its reference is given back here.
        g_object_unref(G_OBJECT(n));
        return false;
    }
    m_Shown.push_back(n);
    return true;
}

void LibnotifyPopup::CloseAll() {
    for (void* n : m_Shown) {
        notify_notification_close(NOTIFY_NOTIFICATION(n), nullptr);
        g_object_unref(G_OBJECT(n));
    }
    m_Shown.clear();
}
