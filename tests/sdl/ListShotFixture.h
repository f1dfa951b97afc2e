// The stage list's game scene drawn by the SDL software renderer: each picture goes to a folder
// of the test's own and, with QUILLABY_SHOT_DIR set, is kept there too.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/ui/StageListFixture.h"

class ListShotFixture : public StageListFixture {
protected:
    // `what` names the temporary folder ("quillaby-<what>-<pid>")
    explicit ListShotFixture(std::string what) : m_What(std::move(what)) {}
    void SetUp() override {
        StageListFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("quillaby-" + m_What + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Graphics::SetRenderer(nullptr);
        StageListFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string Shot(const std::string& name, int frames) {
        std::string png = (dir / name).string();
        EXPECT_TRUE(engine::sdl::RenderScreenshot(app, frames, png));
        if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(png, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return png;
    }
    std::filesystem::path dir;

private:
    std::string m_What;
};
