/*
 * Checks how long pooled beam effects stay out and when their sprites show, by starting an effect
 * and stepping the app a counted number of frames. Each test borrows an effect from the manager,
 * starts it, then reads its game object's active flag, which turns false once the effect is back
 * in the pool. The frame counts are cumulative within a test and bracket a deadline at 60 frames
 * per second, so changing one shifts the later checks too.
 */
#include <gtest/gtest.h>

#include "engine/SpriteRenderer.h"
#include "match/effects/EffectManager.h"
#include "match/effects/LineEffect.h"
#include "match/effects/TwinLineEffect.h"
#include "tests/match/StageFixture.h"

namespace {

// The pooled beams on their own, stepped frame by frame.
class BeamTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        // One frame passes before a test asks for a beam, so the counts in the tests start after
        // it.
        app.Step();
    }
    static bool Active(const engine::Component* c) { return c->gameObject->activeSelf(); }
    static constexpr int F = 60;
    EffectManager* effects = nullptr;
};

TEST_F(BeamTest, AColourlessRowBeamDrawsNothingAndIsBackAfterOneSecond) {
    TwinLineEffect* beam = effects->GetTwinLineEffect();
    ASSERT_NE(beam, nullptr);
    beam->LineXEffect({1, 2, 0}, ColorType::None);
    EXPECT_FALSE(beam->IsShown(beam->LineX));
    EXPECT_FALSE(beam->IsAnimating());
    EXPECT_FLOAT_EQ(beam->transform()->position().z, TwinLineEffect::kDepth);
    // 58 frames is just short of the one-second return and the next 3 make 61, just past it.
    app.RunFrames(F - 2);
    EXPECT_TRUE(Active(beam));
    app.RunFrames(3);
    EXPECT_FALSE(Active(beam));
}

TEST_F(BeamTest, ABeamGoesBackOnlyOnceItsAnimationHasEnded) {
    TwinLineEffect* beam = effects->GetTwinLineEffect();
    beam->LineYEffect({0, 0, 0}, ColorType::GREEN);
    EXPECT_TRUE(beam->IsShown(beam->LineY));
    // the beam and both twins wear the colour's sprite
    ASSERT_NE(beam->LineY_Alpha, nullptr);
    for (auto* sr : {beam->LineY, beam->LineY_Alpha, beam->LineY_Beta})
        EXPECT_EQ(sr->sprite(), beam->LineY->sprite());
    // Without this check the loop above would also pass if all three sprites were null.
    EXPECT_NE(beam->LineY->sprite(), nullptr);
    app.RunFrames(F + 3);  // past the 1 s return, inside the 1.1 s animation
    EXPECT_TRUE(Active(beam));
    EXPECT_TRUE(beam->IsShown(beam->LineY));
    // 63 + 8 = 71 frames, about 1.18 s, which is past the 1.1 s animation.
    app.RunFrames(8);
    EXPECT_FALSE(Active(beam));
    // handed out again, the new beam runs its full animation
    TwinLineEffect* again = effects->GetTwinLineEffect();
    // Getting the same pointer proves reuse, so anything left from the first run would show up
    // below.
    EXPECT_EQ(again, beam);
    again->LineXEffect({0, 0, 0}, ColorType::RED);
    app.RunFrames(F);
    EXPECT_TRUE(again->IsShown(again->LineX));
}

TEST_F(BeamTest, TwoBeamsOfOneFrameAreDistinctAndAnimateApart) {
    TwinLineEffect* a = effects->GetTwinLineEffect();
    TwinLineEffect* b = effects->GetTwinLineEffect();
    // Neither beam has started yet, so being handed out must be enough to reserve it.
    ASSERT_NE(a, b);
    a->LineXEffect({0, 0, 0}, ColorType::BLUE);
    app.RunFrames(40);
    b->LineCEffect({0, 0, 0}, ColorType::PURPLE, false);
    // Beam a is now at 70 frames (1.17 s) and b at only 30 (0.5 s).
    app.RunFrames(30);  // a's animation is over, b's is not
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_TRUE(b->IsShown(b->LineCL) && b->IsShown(b->LineCR));
}

TEST_F(BeamTest, AColourlessBonusCrossTakesARandomColourAndIsShort) {
    TwinLineEffect* beam = effects->GetTwinLineEffect();
    beam->LineCEffect({0, 0, 0}, ColorType::None, true);
    EXPECT_NE(beam->LastColor(), ColorType::None);
    EXPECT_TRUE(beam->IsShown(beam->LineCL));
    app.RunFrames(30);  // 0.45 s of beam, 0.15 s of projectiles
    EXPECT_FALSE(beam->IsAnimating());
    // 62 frames in total: the short animation does not bring the one-second return forward.
    app.RunFrames(32);
    EXPECT_FALSE(Active(beam));
}

TEST_F(BeamTest, TheLineEffectIsHeldThreeSecondsAfterItsBigShot) {
    LineEffect* fx = effects->GetLineEffect();
    ASSERT_NE(fx, nullptr);
    fx->CombineBrust_Sprite({0, 0, 0}, ColorType::RED, true);
    EXPECT_FLOAT_EQ(fx->LineBig_Sprite->transform()->localRotationZ, 45);
    fx->LineShotBigEffect({0, 0, 0}, ColorType::RED, LineType::CrossLT);
    fx->LineShotBigEffect({0, 0, 0}, ColorType::RED, LineType::CrossRT);
    app.RunFrames(70);  // the big sprite is over after 1.04 s
    EXPECT_FALSE(fx->LineBig_Sprite->activeSelf());
    EXPECT_TRUE(Active(fx));
    // An effect whose sprite has finished is still held, so the pool must supply another one.
    EXPECT_NE(effects->GetLineEffect(), fx);
    // 70 + 112 = 182 frames, two past the three seconds.
    app.RunFrames(3 * F - 70 + 2);
    EXPECT_FALSE(Active(fx));
}

}  // namespace
