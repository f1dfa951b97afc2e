/*
 * Builds a small scene in which effects can be played, and the copies they take from the pool
 * found and timed. A test plays something through fx, picks the copy out with Active or
 * OnlyActive, then steps frames until InPool holds. Time advances just through Step, so durations
 * are measured in whole frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "match/effects/EffectManager.h"

// A headless scene with the object pool, a game field and the effect factory, started (so
// the default effects are made), stepped on the fixed tick.
class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::ResetEngine();
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        engine::Random::InitState(20240611);
        engine::SceneManager::Register("effects", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("effects");
        pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        field = engine::GameObject::Create("GameField");
        // Off the origin, so an effect that takes a world position for a local one lands visibly
        // wrong.
        field->transform()->localPosition = {-2.88f, 2.88f, 0};
        fx = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        fx->SetField(field->transform());
        // One frame lets the factory's start run; it needs the pool created above.
        Step();
    }
    void TearDown() override { engine::App::ResetEngine(); }

    void Step(int frames = 1) { app.RunFrames(frames); }
    double Now() const { return engine::Time::timeAsDouble; }
    void RunFor(double seconds) {
        // The 1e-9 slack keeps rounding in the summed time from costing an extra frame.
        double end = Now() + seconds;
        while (Now() + 1e-9 < end) Step();
    }

    // copies of a template that are out of the pool
    std::vector<engine::GameObject*> Active(const Prefab* prefab) const {
        std::vector<engine::GameObject*> out;
        auto it = pool->objectPools.find(prefab);
        if (it != pool->objectPools.end())
            for (auto* g : it->second)
                if (g->activeSelf()) out.push_back(g);
        return out;
    }
    engine::GameObject* OnlyActive(const Prefab* prefab) const {
        auto a = Active(prefab);
        // A wrong count fails without stopping the test, so callers still check for null.
        EXPECT_EQ(a.size(), 1u) << prefab->name;
        return a.empty() ? nullptr : a.front();
    }
    bool InPool(const engine::GameObject* g) const {
        // Both conditions count: a copy merely switched off under the field has not been returned.
        return !g->activeSelf() && g->transform()->parent() == pool->transform();
    }
    // steps until the object is back in the pool; the seconds that took, or -1
    double SecondsUntilPooled(const engine::GameObject* g, double limit = 5) {
        double start = Now();
        while (!InPool(g)) {
            // The -1 also fails a caller's lower bound on the time.
            if (Now() - start > limit) return -1;
            Step();
        }
        return Now() - start;
    }
    static int ParticlesOf(const engine::GameObject* g) {
        int n = 0;
        for (auto* ps : g->GetComponentsInChildren<engine::ParticleSystem>()) n += ps->particleCount();
        return n;
    }

    engine::App app;
    ObjectPool* pool = nullptr;
    engine::GameObject* field = nullptr;
    EffectManager* fx = nullptr;
};
