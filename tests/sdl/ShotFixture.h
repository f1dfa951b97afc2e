#pragma once
// A game fixture whose pictures are drawn by the SDL software renderer into a folder of the
// test's own ("quillaby-<what>-<pid>"); with QUILLABY_SHOT_DIR set each picture is also kept there.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"

template <class Base>
class ShotFixture : public Base {
protected:
    explicit ShotFixture(std::string what) : m_What(std::move(what)) {}
    void SetUp() override {
        Base::SetUp();
        dir = std::filesystem::temp_directory_path() / ("quillaby-" + m_What + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Graphics::SetRenderer(nullptr);
        Base::TearDown();
        std::filesystem::remove_all(dir);
    }
    // the picture after the given frames; its path
    std::string Shot(const std::string& name, int frames) {
        std::string png = (dir / name).string();
        EXPECT_TRUE(engine::sdl::RenderScreenshot(this->app, frames, png));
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
