/*
 * Drives the match effects through a simulated clock and checks where they move, what they play
 * and when they return to the pool. Each test takes its effect from the fixture's fx manager,
 * starts it, advances time with Step or RunFor, then reads transforms, renderers and particle
 * systems. Effects are recycled, so several tests go past the end of an effect to check that
 * callbacks, tweens and parents are left clean for the next use. The star test also replaces the
 * engine-wide audio and preference back ends, and puts them back at its end.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/SecurityPlayerPrefs.h"
#include "core/SoundManager.h"
#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/effects/GhostEffect.h"
#include "match/effects/ItemEffect.h"
#include "match/effects/ParticleManager.h"
#include "match/effects/RainbowConvertEffect.h"
#include "match/effects/SignEffect.h"
#include "match/effects/SpecialMoveEffect.h"
#include "tests/match/EffectFixture.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// counts the sounds started
class CountingAudio : public engine::IAudioBackend {
public:
    // Counts by clip name whatever the volume, pitch or loop arguments are. The handle is
    // incremented before it is returned, so the first one is 1 and 0 is never handed out.
    int Play(const std::string& clip, float, float, bool) override {
        ++started[clip];
        return ++next;
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    float ClipLength(const std::string&) override { return 0.5f; }
    std::map<std::string, int> started;
    int next = 0;
};

class EffectMotionTest : public EffectFixture {
protected:
    // The piece is parented to the field, so the position given is in the field's space. Tests
    // that compare it with an effect go through transform()->position(), since the effect may hang
    // under another parent.
    GameObject* Piece(const std::string& name, Vector3 at) {
        auto* g = GameObject::Create(name, field->transform());
        g->transform()->localPosition = at;
        return g;
    }
};

}  // namespace

TEST_F(EffectMotionTest, SwitchShineAndDefaultBurstPlayTheirOwnSystems) {
    GameObject* piece = Piece("Piece", {1.44f, -0.72f, 0});
    ItemEffect* e = fx->GetDefaultEffect();
    e->SwitchEffect(piece->transform());
    // Compared in world space: the shine has the piece's x and y but sits one unit lower in z.
    Vector3 p = e->transform()->position(), want = piece->transform()->position();
    EXPECT_NEAR(p.x, want.x, 1e-5);
    EXPECT_NEAR(p.y, want.y, 1e-5);
    EXPECT_NEAR(p.z, want.z - 1, 1e-5);
    EXPECT_TRUE(e->Switching_Shine->isPlaying());
    for (auto* ps : {e->brustRing, e->Powder, e->Flash}) EXPECT_FALSE(ps->isPlaying());

    // the same copy, reused for a burst: the shine stops, the rest plays in the colour
    e->DefaultBrustEffect(0.5f, -0.5f, 7, ColorType::BLUE);
    EXPECT_EQ(e->transform()->position(), (Vector3{0.5f, -0.5f, -1}));
    EXPECT_FALSE(e->Switching_Shine->isPlaying());
    EXPECT_EQ(e->brustRing->main.startSize.max, 1.2f);
    Color blue = EffectManager::GetColor(ColorType::BLUE);
    for (auto* ps : {e->brustRing, e->Powder, e->Flash}) {
        SCOPED_TRACE(ps->gameObject->name);
        EXPECT_TRUE(ps->isPlaying());
        // Only red, green and blue are compared with the piece colour, so alpha is replaced by 1
        // here and checked separately on the next line.
        Color c = ps->main.startColor.colorMin;
        EXPECT_EQ((Color{c.r, c.g, c.b, 1}), blue);
        EXPECT_LT(c.a, 1.f);  // the system's own alpha stays
    }
    // Playing only marks the system as running; particles need simulated time, so a frame is run
    // before they are counted.
    Step();
    EXPECT_GT(e->Powder->particleCount(), 0);
}

// The flash lasts 0.5 s. The runs below add up to 0.1 + 0.1 + 0.25 = 0.45 s, at which point it
// must still be active, leaving about 0.05 s until it is pooled.
TEST_F(EffectMotionTest, TheBlinkSitsOnThePieceSpriteAndFlashesUntilItsTime) {
    GameObject* piece = Piece("Piece", {0.72f, -0.72f, 0});
    auto* sprite = GameObject::Create("Sprite", piece->transform())->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("bomb_red");
    sprite->sortingOrder = 3;
    SignEffect* s = fx->SignEffect(sprite, 0.5f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform()->parent(), sprite->transform());
    EXPECT_EQ(s->transform()->localPosition, (Vector3{0, 0, -0.01f}));
    EXPECT_EQ(s->m_Sr->sprite(), sprite->sprite());
    EXPECT_EQ(s->m_Sr->sortingOrder, 3);
    EXPECT_EQ(s->m_Sr->blend, engine::BlendMode::Additive);
    // With additive blending black adds nothing to the picture, so the flash starts out invisible
    // over the piece.
    EXPECT_EQ(s->m_Sr->color, Color::black());

    // black to white in 0.1 s and back
    RunFor(0.1);
    EXPECT_GT(s->m_Sr->color.r, 0.95f);
    RunFor(0.1);
    EXPECT_LT(s->m_Sr->color.r, 0.05f);
    RunFor(0.25);
    EXPECT_TRUE(s->gameObject->activeSelf());
    double took = SecondsUntilPooled(s->gameObject);
    EXPECT_NEAR(took, 0.05, 0.02);
    // A tween left running would go on changing the colour of a pooled renderer, and so spoil its
    // next use.
    EXPECT_FALSE(engine::Tweens::IsTweening(s->m_Sr));
}

// An effect riding on a piece goes back to the pool when the piece does, rather than
// sleeping under it and showing up when the piece is used again.
TEST_F(EffectMotionTest, EffectsOnAPieceGoBackWhenThePieceIsPooled) {
    GameObject* piece = Piece("Piece", {0, 0, 0});
    auto* sprite = GameObject::Create("Sprite", piece->transform())->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("item_blue");
    SignEffect* sign = fx->SignEffect(sprite, 0.5f);
    ParticleManager* dust = fx->ButterflyEffect(piece->transform(), ColorType::YELLOW);
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->transform()->parent(), piece->transform());
    EXPECT_EQ(dust->transform()->localPosition, Vector3::zero());
    Step(5);

    piece->SetActive(false);  // the piece goes back to its pool
    EXPECT_TRUE(InPool(sign->gameObject));
    EXPECT_TRUE(InPool(dust->gameObject));
    // A timer still pending here could fire after the sign has been taken for another piece.
    EXPECT_FALSE(sign->IsInvoking());
    piece->SetActive(true);
    // Both effects were children of the piece, so a count of 1 proves they were moved out and not
    // merely switched off.
    EXPECT_EQ(piece->transform()->childCount(), 1);  // only its sprite
    // and they are taken again as usual
    EXPECT_EQ(fx->SignEffect(sprite, 0.5f), sign);
    // 0.6 s is longer than the 0.5 s flash, so the reused sign has to finish by its own timer this
    // time.
    RunFor(0.6);
    EXPECT_TRUE(InPool(sign->gameObject));

    // an effect switched off by itself stays put (the pool's own Restore_All)
    fx->PieceEffect({0, 0, 0}, ColorType::RED);
    // The burst is looked up by its prefab, as the call above is not used for a result; this
    // relies on one copy being active.
    GameObject* burst = OnlyActive(fx->PF_DefaultPiece);
    pool->Restore_All();
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(burst->transform()->parent(), field->transform());
}

TEST_F(EffectMotionTest, ButterflyDustIsTintedWithThePieceColourWithoutTheSheet) {
    GameObject* butterfly = Piece("Butterfly", {1, 1, 0});
    ParticleManager* dust = fx->ButterflyEffect(butterfly->transform(), ColorType::GREEN);
    Color green = EffectManager::GetColor(ColorType::GREEN);
    for (auto* ps : dust->m_ListParticle) {
        SCOPED_TRACE(ps->gameObject->name);
        EXPECT_FALSE(ps->textureSheetAnimation.enabled);
        Color c = ps->main.startColor.colorMin;
        EXPECT_EQ((Color{c.r, c.g, c.b, 1}), green);
        EXPECT_TRUE(ps->isPlaying());
    }
    // it trails the butterfly: the dust stays where it was left
    Step(10);
    butterfly->transform()->localPosition = {3, 1, 0};
    Step(10);
    // The start values lie outside any expected position. If there were no particles, the check
    // below would compare 99 with -100 and fail, so an empty list cannot pass.
    float minX = 99, maxX = -99;
    for (auto& p : dust->m_ListParticle[0]->particles()) {
        minX = std::min(minX, p.pos.x);
        maxX = std::max(maxX, p.pos.x);
    }
    // The butterfly moved 2 units in x between the two runs. Dust carried along with it would stay
    // bunched together, while dust left behind spreads over more than 1 unit.
    EXPECT_LT(minX, maxX - 1);

    // a gradient start colour keeps its alpha keys
    ParticleSystem* ps = dust->m_ListParticle[0];
    // Alpha runs from 0.2 to 0.6, so halfway it must be 0.4 after tinting, while the white colour
    // key is replaced by green.
    ps->main.startColor = engine::MinMaxGradient(engine::Gradient({{0, Color::white()}}, {{0, 0.2f}, {1, 0.6f}}));
    ParticleManager::SetStartColorKeepAlpha(ps, green);
    Color mid = ps->main.startColor.gradient.Evaluate(0.5f);
    EXPECT_NEAR(mid.a, 0.4f, 1e-5);
    EXPECT_NEAR(mid.g, green.g, 1e-5);
}

TEST_F(EffectMotionTest, TheSparkFliesToItsTargetCallsBackOnceAndLingers) {
    GameObject* rainbow = Piece("Rainbow", {0, 0, 0});
    GameObject* target = Piece("Target", {2.16f, -1.44f, 0});
    int called = 0;
    double calledAt = -1, start = Now();
    RainbowConvertEffect* e = fx->GetRainbowConvertEffect();
    e->SetInfo(rainbow->transform(), target->transform(), 0.3f, ColorType::BLUE, [&] {
        ++called;
        calledAt = Now() - start;
    });
    Vector3 begin = e->transform()->position();
    EXPECT_NEAR(begin.z, rainbow->transform()->position().z - 0.15f, 1e-5);
    auto& sheet = e->WorldModule->textureSheetAnimation;
    EXPECT_EQ(sheet.mode, ParticleSystem::SheetMode::Constant);
    EXPECT_EQ(sheet.startFrame.min, 3.f);  // BLUE - 1
    EXPECT_TRUE(e->WorldModule->isPlaying());

    // the target slides on while the spark flies; it is not pulled back when it lands
    target->transform()->localPosition = {2.88f, -1.44f, 0};
    RunFor(0.3);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(calledAt, 0.3, 1e-6);
    Vector3 land = e->transform()->position();
    EXPECT_NEAR(land.x, field->transform()->TransformPoint({2.16f, -1.44f, 0}).x, 1e-4);
    EXPECT_NEAR(land.z, -0.5f, 1e-4);
    EXPECT_FALSE(e->WorldModule->isEmitting());  // the trail fades where it landed
    RunFor(0.1);
    EXPECT_EQ(target->transform()->localPosition.x, 2.88f);
    EXPECT_TRUE(e->gameObject->activeSelf());
    // 0.4 s have passed since the start, so 0.2 s more gives about 0.6 s in all: 0.3 s of flight
    // and 0.3 s for the trail to fade.
    double took = SecondsUntilPooled(e->gameObject);
    EXPECT_NEAR(took, 0.2, 0.02);
    EXPECT_EQ(called, 1);
    // A pooled spark must not keep pointers to pieces that may be reused or gone.
    EXPECT_EQ(e->Start, nullptr);
    EXPECT_EQ(e->End, nullptr);

    // a random colour starts anywhere in the sheet
    e = fx->GetRainbowConvertEffect();
    e->SetInfo(rainbow->transform(), target->transform(), 0.16f, ColorType::Rnd, nullptr);
    EXPECT_EQ(e->WorldModule->textureSheetAnimation.mode, ParticleSystem::SheetMode::Random);
    EXPECT_EQ(e->WorldModule->textureSheetAnimation.startFrame.max, 5.f);
}

TEST_F(EffectMotionTest, ASparkAskedToShakeItsEndShakesItAndPutsItBack) {
    GameObject* from = Piece("From", {0, 0, 0});
    GameObject* to = Piece("To", {1.44f, 0, 0});
    float x0 = to->transform()->position().x;
    RainbowConvertEffect* e = fx->GetRainbowConvertEffect();
    e->SetInfo(from->transform(), to->transform(), 0.4f, ColorType::RED,
               RainbowConvertEffect::EffectOptions::Vibration_End, nullptr);
    bool moved = false;
    // The shake is sampled on every frame, since an oscillating offset can be near zero on any
    // single one.
    for (int i = 0; i < 10; ++i) {
        Step();
        moved |= std::abs(to->transform()->position().x - x0) > 0.01f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(from->transform()->localPosition.x, 0.f);  // the start was not asked to shake
    // Ten frames plus 0.3 s go past the 0.4 s flight, so the shake has ended and position and
    // scale must be exactly restored.
    RunFor(0.3);
    EXPECT_NEAR(to->transform()->position().x, x0, 1e-6);
    EXPECT_EQ(to->transform()->localScale, Vector3::one());
    Step(3);
    EXPECT_NEAR(to->transform()->position().x, x0, 1e-6);
}

TEST_F(EffectMotionTest, TheWispFliesToTheNewBombInOneSecond) {
    GameObject* ghost = Piece("Ghost", {0, 0, 0});
    GameObject* bomb = Piece("Bomb", {-1.44f, -2.16f, 0});
    GhostEffect* e = fx->GetGhostEffect();
    // The 2.6 passed here is not the flight time; the wisp is expected to arrive after one second
    // regardless.
    e->SetInfo(ghost->transform(), bomb->transform(), 2.6f, 1, -2);
    EXPECT_EQ(e->transform()->position(), ghost->transform()->position());
    RunFor(0.5);
    Vector3 mid = e->transform()->position();
    EXPECT_LT(mid.x, ghost->transform()->position().x);
    EXPECT_GT(mid.x, bomb->transform()->position().x);
    EXPECT_GT(ParticlesOf(e->gameObject), 0);
    // Stops one frame short of the full second, because the wisp is pooled on the next frame and
    // its end position has to be read before that. Being a frame early also explains the loose
    // 0.05 tolerance.
    RunFor(0.5 - engine::Time::kFrameStep);
    Vector3 end = e->transform()->position(), want = bomb->transform()->position();
    EXPECT_NEAR(end.x, want.x, 0.05);
    EXPECT_NEAR(end.y, want.y, 0.05);
    Step();
    EXPECT_TRUE(InPool(e->gameObject));
}

TEST_F(EffectMotionTest, TheStarReachesAMovingTargetAndCountsOnce) {
    auto audio = std::make_shared<CountingAudio>();
    // These back ends are shared by the whole process, so they are set before the SoundManager is
    // created and reset at the end of the test.
    engine::Audio::SetBackend(audio);
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
    SecurityPlayerPrefs::Configure("EffectTestCipherPassphrase0123456789ab", "effecttestsaltpassphrase012345",
                                   {4, 4, 4, 4, 5, 5, 5, 5});
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    sound->SetSoundList({"crossbomb"});
    sound->isEffect = true;

    GameObject* label = Piece("MoveLabel", {5, 3, 0});
    SpecialMoveEffect* star = fx->GetSpecialMoveEffect();
    star->transform()->SetPosition({0, 0, 0});
    int arrived = 0;
    Vector3 at;
    star->SetTarget(label->transform(), [&] {
        ++arrived;
        // Recorded inside the callback, because the star goes back to the pool on arrival and its
        // position afterwards says nothing about where it landed.
        at = star->transform()->position();
    });
    int frames = 0;
    // The limit of 200 frames turns a star that never arrives into a failed check instead of an
    // endless loop.
    while (arrived == 0 && frames < 200) {
        // Over 71 frames the label drifts by 0.71 in x and -0.355 in y, far more than the 1e-4
        // tolerance below, so a star aimed at the starting position would miss.
        label->transform()->localPosition += {0.01f, -0.005f, 0};  // the label drifts
        Step();
        ++frames;
        if (arrived == 0) {
            // Rotation follows progress, one full turn over a delta from 0 to 1. It is checked
            // only in flight, as the star is already pooled once it has arrived.
            EXPECT_FLOAT_EQ(star->transform()->localRotationZ, star->delta * 360.f);
        }
    }
    EXPECT_EQ(frames, 71);  // 72 steps, the first on the frame it was sent
    EXPECT_EQ(arrived, 1);
    Vector3 want = label->transform()->position();
    EXPECT_NEAR(at.x, want.x, 1e-4);
    EXPECT_NEAR(at.y, want.y, 1e-4);
    EXPECT_EQ(audio->started["crossbomb"], 1);
    EXPECT_TRUE(InPool(star->gameObject));
    Step(30);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(audio->started["crossbomb"], 1);

    // a target given in the field's space by the caller
    SpecialMoveEffect* again = fx->GetSpecialMoveEffect();
    again->transform()->SetPosition({0, 0, 0});
    bool done = false;
    // This overload asks a function for the target instead of following a transform.
    again->SetTarget([] { return Vector3{-1, -1, 0}; }, [&] { done = true; });
    RunFor(72 / 60.0);
    EXPECT_TRUE(done);

    engine::Audio::SetBackend(nullptr);
    SecurityPlayerPrefs::ResetConfiguration();
    engine::PlayerPrefs::SetStore(nullptr);
}
