/*
 * Registers a scene builder, loads that scene at once, finds the object it made, then resets the
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/GameObject.h"

TEST(Smoke, SceneBuilds) {
    engine::SceneManager::Register("t", [](engine::Scene&) { engine::GameObject::Create("a"); });
    engine::SceneManager::LoadSceneNow("t");
    EXPECT_NE(engine::GameObject::Find("a"), nullptr);
    engine::App::ResetEngine();
}
