#pragma once
#include <functional>
#include <string>

namespace engine {

// Device services the window provides and a headless run does not: the clipboard and a
// copy of the next drawn frame. The SDL front end installs the backends; without them the
// calls answer false (and the game says so where it matters).
class Device {
public:
    struct Backend {
        std::function<bool(const std::string& utf8)> setClipboardText;
        std::function<std::string()> getClipboardText;
        // writes the next frame drawn to a PNG file; the callback gets whether it worked
        std::function<void(const std::string& png, std::function<void(bool)> done)> captureFrame;
    };
    static void SetBackend(Backend b) { s_Backend = std::move(b); }
    static const Backend& backend() { return s_Backend; }

    static bool SetClipboardText(const std::string& utf8) {
        return s_Backend.setClipboardText && s_Backend.setClipboardText(utf8);
    }
    static std::string GetClipboardText() { return s_Backend.getClipboardText ? s_Backend.getClipboardText() : ""; }
    static bool CaptureFrame(const std::string& png, std::function<void(bool)> done) {
        if (!s_Backend.captureFrame) return false;
        s_Backend.captureFrame(png, std::move(done));
        return true;
    }

private:
    static inline Backend s_Backend;
};

}  // namespace engine
