/*
 * Copies the text to the clipboard, logs the request with its outcome, and passes that outcome to
 * the notice callback if one is set.
 */
#include "services/share/GeneralShare.h"

#include "engine/Device.h"
#include "engine/Log.h"

void GeneralShare::shareText(const std::string& title, const std::string& text) {
    bool ok = engine::Device::SetClipboardText(text);
    engine::Log::Info("share: \"" + title + "\" \"" + text + "\"" + (ok ? " (on the clipboard)" : " (no clipboard)"));
    if (notice) notice(ok);
}
