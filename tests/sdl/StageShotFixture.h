#pragma once
// The stage fixture with screenshots drawn by the SDL software renderer into a temporary
// folder; with QUILLABY_SHOT_DIR set each picture is also kept there.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/ui/StageHudFixture.h"

class StageShotFixture : public StageHudFixture {
protected:
    void SetUp() override {
        StageHudFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("quillaby-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Graphics::SetRenderer(nullptr);
        StageHudFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // the picture after the given frames; its path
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
};
