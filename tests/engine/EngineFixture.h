#pragma once
// A clean engine with one empty scene loaded, stepped frame by frame on the fixed tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::ResetEngine();
        engine::SceneManager::Register("test", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("test");
    }
    void TearDown() override { engine::App::ResetEngine(); }

    void Step(int frames = 1) { app.RunFrames(frames); }
    // steps until pred() holds; returns the frame it held on, or -1
    template <class F>
    int64_t FrameWhen(F pred, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (pred()) return engine::Time::frameCount;
        }
        return -1;
    }
    static engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

    engine::App app;
};

// What happened, in order, with the frame it happened in: "3:update A".
struct Trace {
    std::vector<std::string> lines;
    void Add(const std::string& what) { lines.push_back(std::to_string(engine::Time::frameCount) + ":" + what); }
    bool Has(const std::string& line) const {
        for (auto& l : lines)
            if (l == line) return true;
        return false;
    }
    // the frame of the first line ending with what, or -1
    int64_t FrameOf(const std::string& what) const {
        for (auto& l : lines) {
            auto colon = l.find(':');
            if (l.substr(colon + 1) == what) return std::stoll(l.substr(0, colon));
        }
        return -1;
    }
};
