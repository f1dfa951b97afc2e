#include <gtest/gtest.h>

#include "RenderFixture.h"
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
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int alive = ps->particleCount();
    app.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), alive);  // no new ones, old ones still there
    EXPECT_TRUE(ps->IsAlive());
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

}  // namespace
