#pragma once
#include <functional>
#include <string>

// Copies the screen into a PNG file under the save folder ("ScreenShot/capture_<time>.png").
// Nothing in the game starts it.
class ScreenCapture {
public:
    int width = 0, height = 0;
    std::string saveDir = "ScreenShot";
    std::string lastFile;

    static void SetDataFolder(std::string folder) { s_Folder = std::move(folder); }
    static const std::string& dataFolder() { return s_Folder; }

    ScreenCapture();
    // the file the next capture writes: "{folder}/ScreenShot/capture_yyyy-MM-dd_HH-mm-ss.png"
    std::string CapturePath() const;
    // asks the window for the next frame as PNG; false when nothing can capture (headless)
    bool screenCapture2(std::function<void(bool)> done = {});

private:
    static inline std::string s_Folder;
};
