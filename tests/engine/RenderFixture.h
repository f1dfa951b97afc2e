#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

// A loaded empty scene, the App with pointer input attached, a 640 x 1136 screen and the
// null renderer; everything global is put back afterwards.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::ResetEngine();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::SetRenderer(nullptr);
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        engine::SceneManager::Register("render-test", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("render-test");
        engine::Input::Attach(app);
    }
    void TearDown() override {
        engine::App::ResetEngine();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::SetRenderer(nullptr);
    }

    // a board camera: 100 screen pixels per unit on the 1136 pixel high screen
    engine::Camera* MakeCamera(const std::string& name, float depth, int mask = -1, float ortho = 5.68f) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->localPosition = {0, 0, -10};
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = ortho;
        cam->depth = depth;
        cam->cullingMask = mask;
        return cam;
    }

    engine::App app;
};
