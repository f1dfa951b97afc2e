/*
 * Drives particle systems through the engine's frame loop and checks counts, play states and
 * particle data after known numbers of ticks. The fixture builds systems that emit nothing by
 * themselves, so a test sees just the bursts and rates it sets, and frames advance only through
 * Step and RunFrames. The short tests check lifetime, stopping, limits and seeding. The long one
 * runs the same random script twice, with idle sleeping off and then on, and compares the
 * frame-by-frame text of both runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

#include "RenderFixture.h"
#include "engine/Behaviour.h"
#include "engine/ParticleSystem.h"

using namespace engine;

namespace {

class RenderParticleTest : public RenderFixture {
protected:
    ParticleSystem* Make(const std::string& name = "Fx") {
        auto* g = GameObject::Create(name);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 0;
        return ps;
    }
};

TEST_F(RenderParticleTest, ABurstLivesItsLifetimeAndTheSystemEndsAfterItsDuration) {
    ParticleSystem* ps = Make();
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts.push_back({0, 12});
    ps->Play();
    app.Step();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    app.RunFrames(30);  // 31 ticks: past the lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // still inside its duration
    // 61 ticks in all, one past the 1 s duration of 60 ticks. With no particle left either, the
    // system is no longer alive.
    app.RunFrames(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    // played again it bursts again
    ps->Play();
    app.Step();
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(RenderParticleTest, StopLetsParticlesLiveOnUnlessCleared) {
    ParticleSystem* ps = Make();
    ps->main.loop = true;
    ps->main.startLifetime = 2;
    ps->emission.rateOverTime = 30;
    ps->Play();
    app.RunFrames(60);
    // One second at 30 per second gives 30. The 2 s lifetime means none has died yet, and the
    // margin of 1 allows for where the first emission falls.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int alive = ps->particleCount();
    app.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), alive);  // no new ones, old ones still there
    EXPECT_TRUE(ps->IsAlive());
    // The second argument drops the living particles at once, with no Step needed before the count
    // is 0.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticleTest, LimitsChildrenDelayAndDeactivation) {
    ParticleSystem* ps = Make("Parent");
    ps->main.maxParticles = 5;
    ps->main.startDelay = 0.5f;
    ps->emission.bursts.push_back({0, 50});
    auto* child = GameObject::Create("Child", ps->transform())->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    child->emission.rateOverTime = 0;
    child->emission.bursts.push_back({0, 3});
    ps->Play();  // with its children
    app.Step();
    // 0.5 s is 30 ticks, so the parent bursts within the 31 ticks run below, cut from 50 to its
    // limit of 5. Its delay does not hold back the child, which bursts in the first step.
    EXPECT_EQ(ps->particleCount(), 0);  // waiting out the delay
    EXPECT_EQ(child->particleCount(), 3);
    app.RunFrames(30);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->gameObject->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(RenderParticleTest, SameSeedSameParticlesAndFramesInRange) {
    // Returns a copy of the particles, so a stays as it was after its 10 frames while the later
    // runs step the same scene on.
    auto run = [&](uint32_t seed) {
        ParticleSystem* ps = Make();
        ps->SetRandomSeed(seed);
        ps->main.startSpeed = MinMaxFloat(1, 3);
        ps->main.gravityModifier = 1;
        ps->textureSheetAnimation.enabled = true;
        ps->textureSheetAnimation.numTilesX = 6;
        ps->textureSheetAnimation.mode = ParticleSystem::SheetMode::Random;
        ps->textureSheetAnimation.startFrame = MinMaxFloat(2, 3);
        ps->emission.bursts.push_back({0, 20});
        ps->Play();
        app.RunFrames(10);
        return ps->particles();
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 20u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].pos, b[i].pos);
        EXPECT_GE(a[i].frame, 2);
        EXPECT_LE(a[i].frame, 3);
    }
    EXPECT_NE(a[0].pos, c[0].pos);
    // gravity pulls them down over time
    float sumVy = 0;
    for (auto& p : a) sumVy += p.vel.y;
    EXPECT_LT(sumVy / (float)a.size(), 0);
}

// calls a hook in its Update: plays, stops and emits from inside the Update pass
struct Poker : Behaviour {
    // May be left empty, in which case Update does nothing.
    std::function<void()> hook;
    void Update() override {
        if (hook) hook();
    }
};

// Idle systems leave the Update pass and come back when played, enabled or made to emit; the
// particles and states must be those of systems updated every frame, whatever wakes them,
// also from behaviours updated before or after them in the same pass.
TEST_F(RenderParticleTest, IdleSystemsOffThePassPlayAsSystemsUpdatedEveryFrame) {
    size_t particles = 0;
    // Both runs must draw the same random numbers in the same order. The hooks sit on behaviours
    // that do not sleep with the systems, and no draw depends on a system's state; one draw more
    // or less would shift every later action.
    auto run = [&](bool sleep) {
        SetUp();
        particles = 0;
        ParticleSystem::SetSleepWhenIdle(sleep);
        std::mt19937 rng(5);
        auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
        auto* before = GameObject::Create("Before")->AddComponent<Poker>();
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 6; ++i) {
            ParticleSystem* ps = Make("Fx" + std::to_string(i));
            ps->SetRandomSeed((uint32_t)(i + 1));
            // The systems differ on purpose: only 5 loops, only 4 emits steadily, and 0 and 3 play
            // on awake. Each burst falls inside its duration, as for system 2, which bursts 5
            // particles at 0.1 s of 0.4 s.
            ps->main.duration = 0.2f + 0.1f * (float)i;
            ps->main.loop = i == 5;
            ps->main.startLifetime = MinMaxFloat(0.1f, 0.6f);
            ps->main.gravityModifier = i % 2 ? 1.f : 0.f;
            ps->main.playOnAwake = i % 3 == 0;
            ps->emission.rateOverTime = i == 4 ? 20.f : 0.f;
            ps->emission.bursts.push_back({0.05f * (float)i, 3 + i});
            systems.push_back(ps);
        }
        auto* after = GameObject::Create("After")->AddComponent<Poker>();
        auto poke = [&]() {
            ParticleSystem* ps = systems[(size_t)pick((int)systems.size())];
            switch (pick(8)) {
                case 0: ps->Play(); break;
                case 1: ps->Stop(true, pick(2) == 0); break;
                case 2: ps->Pause(); break;
                case 3: ps->Emit(1 + pick(3)); break;
                case 4: ps->gameObject->SetActive(!ps->gameObject->activeSelf()); break;
                case 5: ps->Clear(); break;
                default: break;
            }
        };
        before->hook = [&] {
            if (pick(7) == 0) poke();
        };
        after->hook = [&] {
            if (pick(7) == 0) poke();
        };
        std::vector<std::string> out;
        char buf[96];
        for (int frame = 0; frame < 400; ++frame) {
            // Pokes between frames too, outside the Update pass that the two hooks cover.
            if (pick(5) == 0) poke();
            app.Step();
            std::string line = std::to_string(frame);
            for (ParticleSystem* ps : systems) {
                // %a writes the exact value in hexadecimal, so equal text means equal floats, with
                // no rounding to hide a drift.
                std::snprintf(buf, sizeof buf, " %d%d%d%d/%a", ps->isPlaying(), ps->isPaused(), ps->isEmitting(),
                              ps->IsAlive(), ps->time());
                line += buf;
                particles += ps->particles().size();
                for (auto& p : ps->particles()) {
                    std::snprintf(buf, sizeof buf, " %a,%a,%a,%a", p.pos.x, p.pos.y, p.age, p.vel.y);
                    line += buf;
                }
            }
            out.push_back(line);
        }
        // The switch is static and outlives this scene, so it is turned back on for whatever runs
        // next.
        ParticleSystem::SetSleepWhenIdle(true);
        return out;
    };
    auto updated = run(false);
    // Saved here because the next run resets the counter.
    size_t seen = particles;
    auto sleeping = run(true);
    ASSERT_EQ(updated.size(), sleeping.size());
    for (size_t i = 0; i < updated.size(); ++i) ASSERT_EQ(updated[i], sleeping[i]) << "frame " << i;
    EXPECT_EQ(particles, seen);
    EXPECT_GT(seen, 400u);  // particles were about for much of the run
}

}  // namespace
