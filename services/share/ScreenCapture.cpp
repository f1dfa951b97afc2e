/*
 * Builds a time-stamped PNG path, makes its folder and asks the device for a frame; the outcome
 * arrives later through a callback.
 */
#include "services/share/ScreenCapture.h"

#include <cstdio>
#include <filesystem>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Screen.h"

ScreenCapture::ScreenCapture() : width(engine::Screen::width), height(engine::Screen::height) {}

std::string ScreenCapture::CapturePath() const {
    // The name is exact to the second, so two captures within one second share a path.
    engine::DateTime t = engine::Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return (std::filesystem::path(s_Folder) / saveDir / (std::string("capture_") + stamp + ".png")).string();
}

bool ScreenCapture::screenCapture2(std::function<void(bool)> done) {
    std::string path = CapturePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Set before the request, so it names the file asked for even when the capture fails.
    lastFile = path;
    // The path and the callback are captured by value because the answer may come after this
    // method has returned.
    bool asked = engine::Device::CaptureFrame(path, [path, done](bool ok) {
        if (ok) engine::Log::Info("Capture Success: " + path);
        else engine::Log::Warning("capture failed: " + path);
        if (done) done(ok);
    });
    if (!asked) engine::Log::Warning("capture: no window to capture");
    return asked;
}
