/*
 * Checks the effect factory from the outside: which template an effect call takes, where the copy
 * appears, which sheet frames its particles get and when it goes back to the pool. Most tests are
 * tables of cases run through one loop, which plays the effect, finds the copy by its template and
 * then steps the fixture's clock. The pool outlives a case, so loops either wait for the return or
 * restore copies by hand before the same template is looked up again. The last tests check colours
 * and compare the templates with their art.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "match/effects/GhostEffect.h"
#include "match/effects/ItemEffect.h"
#include "match/effects/ParticleManager.h"
#include "match/effects/RainbowConvertEffect.h"
#include "match/effects/SignEffect.h"
#include "match/effects/SpecialMoveEffect.h"
#include "tests/match/EffectFixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
namespace T = EffectTemplates;

namespace {

// A world position: the tests compare it with position(), not with the local position under the
// shifted field. Unequal x and y would show a swap.
const Vector3 kCell{0.72f, -1.44f, 0};

// every particle template the factory plays at a position, with one call each
struct ParticleKind {
    const char* name;
    const Prefab* prefab;
    // Takes the factory as an argument, so the table can be built outside the fixture.
    std::function<void(EffectManager&)> play;
};

// The template in a row must be the one its call really takes from the pool, because the tests
// look the copy up by that pointer. A new particle effect needs a row here to be covered by both
// the timing test and the art test.
std::vector<ParticleKind> ParticleKinds() {
    return {
        {"PieceEffect", &T::PF_DefaultPiece, [](EffectManager& m) { m.PieceEffect(kCell, ColorType::GREEN); }},
        {"BombEffect", &T::PF_BombEffect, [](EffectManager& m) { m.BombEffect(kCell, ColorType::RED); }},
        {"BombBigEffect", &T::PF_BombBigEffect, [](EffectManager& m) { m.BombBigEffect(kCell); }},
        {"SpiralEffect", &T::PF_SpiralEffect, [](EffectManager& m) { m.SpiralEffect(kCell); }},
        {"DonutEffect", &T::PF_DonutEffect, [](EffectManager& m) { m.DonutEffect(kCell); }},
        {"TimeBombEffect", &T::PF_TimeBombEffect, [](EffectManager& m) { m.TimeBombEffect(kCell, 3); }},
        {"CashItemEffect", &T::PF_CashItemEffect, [](EffectManager& m) { m.CashItemEffect(kCell); }},
        {"SmokeEffect", &T::PF_SmokeEffect, [](EffectManager& m) { m.SmokeEffect(kCell); }},
        {"WaferEffect", &T::PF_WaferEffect, [](EffectManager& m) { m.WaferEffect(kCell, 0); }},
        {"BreadEffect", &T::PF_BreadEffect, [](EffectManager& m) { m.BreadEffect(kCell, 4); }},
        {"LollyCageEffect", &T::PF_LollyCageEffect, [](EffectManager& m) { m.LollyCageEffect(kCell, 2); }},
        {"IceCageEffect", &T::PF_IceCageEffect, [](EffectManager& m) { m.IceCageEffect(kCell, 1); }},
        {"IceCreamEffect", &T::PF_IceCreamEffect, [](EffectManager& m) { m.IceCreamEffect(kCell, 2); }},
        {"CakeEffect", &T::PF_CakeEffect, [](EffectManager& m) { m.CakeEffect(kCell, 0); }},
        {"JamEffect", &T::PF_JamEffect, [](EffectManager& m) { m.JamEffect(kCell); }},
        {"CrackerEffect", &T::PF_CrackerEffect, [](EffectManager& m) { m.CrackerEffect(kCell, 5); }},
        {"BottleShine", &T::PF_BottleShine, [](EffectManager& m) { m.BottleShine(kCell); }},
        {"MagicColorEffect", &T::PF_MagicColorEffect, [](EffectManager& m) { m.MagicColorEffect(kCell); }},
        {"S_TreeEffect", &T::PF_S_TreeEffect, [](EffectManager& m) { m.S_TreeEffect(kCell); }},
        {"JewelTreeEffect", &T::PF_JewelTreeEffect, [](EffectManager& m) { m.JewelTreeEffect(kCell); }},
        {"CandyBarCageEffect", &T::PF_CandybarCageEffect, [](EffectManager& m) { m.CandyBarCageEffect(kCell); }},
        {"BigShotEffect", &T::PF_BigShotEffect, [](EffectManager& m) { m.BigShotEffect(kCell); }},
        {"ItemChangeEffect", &T::PF_ItemChangeEffect, [](EffectManager& m) { m.ItemChangeEffect(kCell); }},
        {"BonusItemChangeEffect", &T::PF_BonusItemChangeEffect,
         [](EffectManager& m) { m.BonusItemChangeEffect(kCell); }},
        {"BigBrustEffect", &T::PF_BigBrustEffect, [](EffectManager& m) { m.BigBrustEffect(kCell); }},
        {"RainbowBigBrustEffect", &T::PF_RainbowBigBrustEffect,
         [](EffectManager& m) { m.RainbowBigBrustEffect(kCell); }},
    };
}

// the systems' sheet frames as the next particle will get them
struct Frames {
    // For a constant frame the expectations hold the same number in min and max; for a random one
    // both ends are included, so 8 to 11 means four frames.
    ParticleSystem::SheetMode mode;
    float min, max;
};
// Reads the settings, not live particles, so it can be used straight after a play, before a frame
// has run.
Frames FramesOf(const ParticleSystem* ps) {
    auto& t = ps->textureSheetAnimation;
    return {t.mode, t.startFrame.min, t.startFrame.max};
}

// a ParticleManager with n sheet systems, for the frame arithmetic
const Prefab kSheetFixture{"SheetFixture", [](engine::Transform* parent) {
    auto* go = GameObject::Create("SheetFixture", parent);
    auto* pm = go->AddComponent<ParticleManager>();
    for (int i = 0; i < 3; ++i) {
        auto* ps = GameObject::Create("ps" + std::to_string(i), go->transform())->AddComponent<ParticleSystem>();
        // Nothing may start by itself; the tests set the manager's counts first and then call
        // Play.
        ps->main.playOnAwake = false;
        // Duration 0.1 and lifetime 0.4 add up to the 0.5 s that a later test expects as the time
        // to the return.
        ps->main.duration = 0.1f;
        ps->main.startLifetime = 0.4f;
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0, 40, 1, 0.01f}};
        ps->textureSheetAnimation.enabled = true;
        // 4 by 4 tiles give the 16 frames that the cases use as their total.
        ps->textureSheetAnimation.numTilesX = 4;
        ps->textureSheetAnimation.numTilesY = 4;
        // The order matters: a system's place in this list is the offset added to its frame, and
        // the expected frames are listed in the same order.
        pm->m_ListParticle.push_back(ps);
    }
    return go;
}};

}  // namespace

// The pool's list is held by reference, so the second size check sees growth: had one of the ten
// requests built a new copy, the list would hold more than 50.
TEST_F(EffectFixture, StartMakesFiftyDefaultEffectsAndOperationsReuseThem) {
    EXPECT_EQ(EffectManager::Instance, fx);
    ASSERT_TRUE(pool->objectPools.count(fx->PF_DefaultEffect));
    auto& list = pool->objectPools.at(fx->PF_DefaultEffect);
    EXPECT_EQ(list.size(), 50u);
    for (auto* g : list) EXPECT_FALSE(g->activeSelf());
    for (int i = 0; i < 10; ++i) {
        ItemEffect* e = fx->GetDefaultEffect();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->transform()->parent(), field->transform());
        // Runs for a second, so these ten are still active after the single step below, and the
        // particle check there covers the 40 copies nobody asked for.
        e->SwitchEffect(field->transform());
    }
    EXPECT_EQ(list.size(), 50u);  // taken from the warm pool, none built
    // nothing of them plays before it is asked to
    Step();
    for (auto* g : list) {
        if (!g->activeSelf()) {
            EXPECT_EQ(ParticlesOf(g), 0);
        }
    }
}

// Every particle effect plays where it was asked (2 units in front), under the field, and
// goes back to the pool by itself once its longest system is over: nothing left looping or
// starting late, something visible, and over in a time that reads at game speed.
TEST_F(EffectFixture, EveryParticleEffectPlaysOnceAndReturnsAfterItsLongestSystem) {
    // Each kind is followed until it is pooled before the next one starts.
    for (const auto& kind : ParticleKinds()) {
        SCOPED_TRACE(kind.name);
        kind.play(*fx);
        GameObject* g = OnlyActive(kind.prefab);
        ASSERT_NE(g, nullptr);
        auto* pm = g->GetComponent<ParticleManager>();
        ASSERT_NE(pm, nullptr);
        EXPECT_EQ(g->transform()->parent(), field->transform());
        Vector3 at = g->transform()->position();
        EXPECT_NEAR(at.x, kCell.x, 1e-5);
        EXPECT_NEAR(at.y, kCell.y, 1e-5);
        EXPECT_NEAR(at.z, kCell.z - 2, 1e-5);

        float longest = 0;
        for (auto* ps : pm->m_ListParticle) {
            EXPECT_FALSE(ps->main.loop) << ps->gameObject->name;
            EXPECT_EQ(ps->main.startDelay.max, 0.f) << ps->gameObject->name;
            // Without looping or a start delay, the last particle can be born at the end of the
            // duration and then live its longest lifetime, so this sum is when the system is
            // surely over. A duration of 0.1 with a lifetime of 0.4 gives 0.5 s. The two checks
            // above are what make the sum valid.
            longest = std::max(longest, ps->main.duration + ps->main.startLifetime.max);
        }
        EXPECT_FLOAT_EQ(pm->DestroyItem, longest);
        // Bounds for reading at game speed: shorter would be missed, longer would linger over the
        // board.
        EXPECT_GE(pm->DestroyItem, 0.3f);
        EXPECT_LE(pm->DestroyItem, 1.6f);

        int seen = 0;
        double start = Now();
        // The 3 second cap ends the loop for a copy that never returns; the InPool check after it
        // then reports the failure.
        while (!InPool(g) && Now() - start < 3) {
            // Keeps the peak, because the count may well be back at zero by the time the copy is
            // pooled.
            seen = std::max(seen, ParticlesOf(g));
            Step();
        }
        double took = Now() - start;
        EXPECT_TRUE(InPool(g));
        // The return can happen just on a frame, so it may come up to one frame late but not
        // early. For 0.5 s at 60 frames a second that means frame 30, and frame 31 would already
        // fail. The 1e-6 absorbs rounding.
        EXPECT_GE(took, pm->DestroyItem - 1e-6);
        EXPECT_LT(took, pm->DestroyItem + engine::Time::kFrameStep + 1e-6);
        EXPECT_GT(seen, 0);
    }
}

TEST_F(EffectFixture, TheOtherEffectsReturnAfterTheirOwnTimes) {
    // The sign effect takes a renderer to work from, so it gets a piece sprite of its own.
    auto* sprite = GameObject::Create("PieceSprite", field->transform())->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("item_red");
    auto* from = GameObject::Create("From", field->transform());
    auto* to = GameObject::Create("To", field->transform());
    to->transform()->localPosition = {2, -1, 0};

    struct Case {
        const char* name;
        std::function<GameObject*()> play;
        // Where the time depends on the call, the number is worked out from its arguments: the
        // rainbow conversion lasts 0.3 s longer than the time it is given, so 0.3 gives 0.6 and
        // 0.16 gives 0.46. The special move takes its first of 72 steps on the frame it is sent,
        // which leaves 71 frames, about 1.18 s.
        double seconds;
    };
    std::vector<Case> cases = {
        {"SwitchEffect", [&] { auto* e = fx->GetDefaultEffect(); e->SwitchEffect(from->transform()); return e->gameObject; }, 1.0},
        {"DefaultBrustEffect", [&] { auto* e = fx->GetDefaultEffect(); e->DefaultBrustEffect(1, 2, 3, ColorType::BLUE); return e->gameObject; }, 1.5},
        {"SignEffect", [&] { return fx->SignEffect(sprite, 0.5f)->gameObject; }, 0.5},
        {"RainbowConvertEffect 0.3", [&] { auto* e = fx->GetRainbowConvertEffect(); e->SetInfo(from->transform(), to->transform(), 0.3f, ColorType::RED, nullptr); return e->gameObject; }, 0.6},
        {"RainbowConvertEffect 0.16", [&] { auto* e = fx->GetRainbowConvertEffect(); e->SetInfo(from->transform(), to->transform(), 0.16f, ColorType::RED, nullptr); return e->gameObject; }, 0.46},
        {"GhostEffect", [&] { auto* e = fx->GetGhostEffect(); e->SetInfo(from->transform(), to->transform(), 2, 1, -2); return e->gameObject; }, 1.0},
        {"ButterflyEffect", [&] { return fx->ButterflyEffect(from->transform(), ColorType::PURPLE)->gameObject; }, 1.5},
        // 72 steps of the accelerating curve, the first on the frame it is sent
        {"SpecialMoveEffect", [&] { auto* e = fx->GetSpecialMoveEffect(); e->SetTarget(to->transform(), nullptr); return e->gameObject; }, 71 / 60.0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = c.play();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->activeInHierarchy());
        // The clock starts right after the play, with no frame in between. The default limit of 5
        // s is well above the longest case, and a timeout gives -1, which fails the lower bound.
        double took = SecondsUntilPooled(g);
        EXPECT_GE(took, c.seconds - 1e-6);
        EXPECT_LT(took, c.seconds + engine::Time::kFrameStep + 1e-6);
    }
}

// A copy switched off early by anything but its own return, then taken again, must not be
// cut short by the return its last use left pending.
TEST_F(EffectFixture, ReuseCancelsThePendingReturnOfTheLastUse) {
    auto* from = GameObject::Create("From", field->transform());
    auto* to = GameObject::Create("To", field->transform());
    to->transform()->localPosition = {1, 0, 0};
    struct Case {
        const char* name;
        const Prefab* prefab;
        std::function<void()> play;
        // The particle effect has no fixed number here, as its time comes from its systems.
        double seconds;  // < 0: the particle effect's own
    };
    std::vector<Case> cases = {
        {"PieceEffect", &T::PF_DefaultPiece, [&] { fx->PieceEffect(kCell, ColorType::RED); }, -1},
        {"ItemEffect", &T::PF_DefaultEffect, [&] { fx->GetDefaultEffect()->DefaultBrustEffect(0, 0, 0, ColorType::RED); }, 1.5},
        {"RainbowConvertEffect", &T::PF_RainbowConvertEffect, [&] { fx->GetRainbowConvertEffect()->SetInfo(from->transform(), to->transform(), 0.4f, ColorType::BLUE, nullptr); }, 0.7},
        {"GhostEffect", &T::PF_GhostEffect, [&] { fx->GetGhostEffect()->SetInfo(from->transform(), to->transform(), 1, 1, -2); }, 1.0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        GameObject* first = OnlyActive(c.prefab);
        ASSERT_NE(first, nullptr);
        // Read after the play, since playing is what works DestroyItem out.
        double seconds = c.seconds > 0 ? c.seconds : first->GetComponent<ParticleManager>()->DestroyItem;
        // Stops halfway so that the first return is still due when the copy is reused. With 1.5 s
        // the copy goes off at 0.75 and is played again at 0.85; a return left over from the first
        // use would fire at 1.5, just 0.65 s into the second use, and fail the lower bound below.
        // Even the shortest particle effect allowed, 0.3 s, is replayed at 0.25, before its old
        // return.
        RunFor(seconds * 0.5);
        // Goes round the pool on purpose: the copy is inactive and can be taken again, but its own
        // return has not run.
        first->SetActive(false);  // off, its return still pending
        RunFor(0.1);
        c.play();
        // Without this the test would prove nothing: a leftover return acts on the first copy, so
        // a different one could not be cut short by it.
        ASSERT_EQ(OnlyActive(c.prefab), first);  // the same copy again
        double took = SecondsUntilPooled(first);
        EXPECT_GE(took, seconds - 1e-6);
        EXPECT_LT(took, seconds + engine::Time::kFrameStep + 1e-6);
    }
}

TEST_F(EffectFixture, PieceFramesFollowTheColourAndTheBombShowsOneLook) {
    for (ColorType c : {ColorType::RED, ColorType::GREEN, ColorType::ORANGE}) {
        SCOPED_TRACE((int)c);
        fx->PieceEffect(kCell, c);
        auto* pm = OnlyActive(&T::PF_DefaultPiece)->GetComponent<ParticleManager>();
        // A colour owns a row of three frames, and the colour numbered 1 has the first row. Number
        // 1 gives frames 0 to 2, number 3 gives 6 to 8.
        int a = 3 * ((int)c - 1);
        // chip, spark and ring of that colour's row; the flash has no sheet
        for (int i = 0; i < 3; ++i) {
            // Checks the setting first; the loop after the steps checks what the live particles
            // were given.
            auto f = FramesOf(pm->m_ListParticle[i]);
            EXPECT_EQ(f.mode, ParticleSystem::SheetMode::Constant);
            EXPECT_EQ(f.min, (float)(a + i));
        }
        EXPECT_FALSE(pm->m_ListParticle[3]->textureSheetAnimation.enabled);
        Step(2);
        for (int i = 0; i < 3; ++i)
            for (auto& p : pm->m_ListParticle[i]->particles()) EXPECT_EQ(p.frame, a + i);
        // Put back by hand, as the effect is still running and OnlyActive would find two copies
        // for the next colour.
        pool->Restore(pm->gameObject);
    }
    engine::LogCapture log;
    // No frame runs between these calls, so all seven copies are still out together and the call
    // with Rnd makes the eighth. The values 0 to 6 are accepted silently, while Rnd logs one line.
    for (int c = 0; c <= 6; ++c) fx->BombEffect(kCell, (ColorType)c);
    EXPECT_EQ(log.Count("여기를 타는건 문제 있음!!"), 0u);
    EXPECT_EQ(Active(&T::PF_BombEffect).size(), 7u);
    fx->BombEffect(kCell, ColorType::Rnd);
    EXPECT_EQ(log.Count("여기를 타는건 문제 있음!!"), 1u);
    EXPECT_EQ(Active(&T::PF_BombEffect).size(), 8u);  // it still plays
}

TEST_F(EffectFixture, DefenceEffectsPickRandomCrumbsOfTheirRowAndTheBottlePlaysTwice) {
    struct Case {
        const char* name;
        const Prefab* prefab;
        std::function<void()> play;
        // Rows are three frames long, so index 2 gives 3 * 2 = 6 up to 8. The bottle plays two
        // copies, the second two rows further on: index 0 gives rows 0 and 2, frames 0 to 2 and 6
        // to 8, and index 1 gives rows 1 and 3.
        std::set<std::pair<int, int>> spans;  // the frame span of each copy that plays
    };
    std::vector<Case> cases = {
        {"Wafer 2", &T::PF_WaferEffect, [&] { fx->WaferEffect(kCell, 2); }, {{6, 8}}},
        {"Bread 0", &T::PF_BreadEffect, [&] { fx->BreadEffect(kCell, 0); }, {{0, 2}}},
        {"Lolly standing", &T::PF_LollyCageEffect, [&] { fx->LollyCageEffect(kCell, 2); }, {{6, 8}}},
        {"Lolly broken", &T::PF_LollyCageEffect, [&] { fx->LollyCageEffect(kCell, 1); }, {{3, 5}}},
        {"Bottle opened", &T::PF_BottleEffect, [&] { fx->BottleEffect(kCell, 0); }, {{0, 2}, {6, 8}}},
        {"Bottle hit", &T::PF_BottleEffect, [&] { fx->BottleEffect(kCell, 1); }, {{3, 5}, {9, 11}}},
        {"Ice 3", &T::PF_IceCageEffect, [&] { fx->IceCageEffect(kCell, 3); }, {{9, 11}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left running; the lolly and bottle templates appear twice in
        // the table and would otherwise add their old spans.
        pool->Restore_All();
        c.play();
        auto copies = Active(c.prefab);
        // A set, because the order in which the bottle's two copies are found does not matter.
        std::set<std::pair<int, int>> spans;
        for (auto* g : copies) {
            auto* sheetSystem = g->GetComponent<ParticleManager>()->m_ListParticle[0];
            auto f = FramesOf(sheetSystem);
            EXPECT_EQ(f.mode, ParticleSystem::SheetMode::Random);
            spans.insert({(int)f.min, (int)f.max});
        }
        EXPECT_EQ(spans, c.spans);
        Step(2);
        for (auto* g : copies) {
            auto* ps = g->GetComponent<ParticleManager>()->m_ListParticle[0];
            auto f = FramesOf(ps);
            // Makes sure there are particles, since the loop below would pass on an empty list.
            ASSERT_GT(ps->particleCount(), 0);
            for (auto& p : ps->particles()) {
                EXPECT_GE(p.frame, (int)f.min);
                EXPECT_LE(p.frame, (int)f.max);
            }
        }
    }
}

// The frame arithmetic on a small sheet of 16 frames and three systems.
TEST_F(EffectFixture, FramesPerTextureIndexBundleAndRandomSpan) {
    struct Case {
        const char* name;
        int total, bundle;
        bool random;
        // The first frame is k times the bundle. With a bundle of 4, k = 2 starts at frame 8, and
        // a random count of 4 then spans 8 to 11. A count of 9 would need 8 + 9 = 17 frames of 16,
        // so the systems fall back to the constant frame 8.
        int randomCnt, k;
        // Without a random span, system i gets the first frame plus i, held at the last frame of
        // the sheet. A bundle of 3 and k = 2 give 6, 7 and 8; a bundle of 1 and k = 14 give 14, 15
        // and 16, the last held at 15.
        std::vector<Frames> expect;  // per system
        const char* logLine;         // or nullptr
        // Landing exactly on the total is held back silently; a line is logged beyond it. With a
        // bundle of 4 and k = 4 the systems ask for 16, 17 and 18, so two lines are expected. A
        // random span that does not fit logs for all three systems.
        size_t logs;                 // lines of it: one per system concerned
        // The frame as a fraction of the total, before it is held to the sheet, as the last system
        // left it: frame 8 of 16 gives 0.5, and frame 18 gives 1.125. In the fallback from a
        // random span no offset is added. For an index near INT_MAX the first frame is expected to
        // stop at INT_MAX / 4.
        float constant;              // after the play, when no random span was used
    };
    using M = ParticleSystem::SheetMode;
    std::vector<Case> cases = {
        {"bundle of three", 16, 3, false, 0, 2, {{M::Constant, 6, 6}, {M::Constant, 7, 7}, {M::Constant, 8, 8}}, nullptr, 0, 8 / 16.f},
        {"one per index", 16, 1, false, 0, 5, {{M::Constant, 5, 5}, {M::Constant, 6, 6}, {M::Constant, 7, 7}}, nullptr, 0, 7 / 16.f},
        {"last frame is the sheet's end", 16, 1, false, 0, 14, {{M::Constant, 14, 14}, {M::Constant, 15, 15}, {M::Constant, 15, 15}}, nullptr, 0, 1},
        {"past the sheet", 16, 4, false, 0, 4, {{M::Constant, 15, 15}, {M::Constant, 15, 15}, {M::Constant, 15, 15}}, "이펙트 index보다 이미지가 적다!SheetFixture", 2, 18 / 16.f},
        {"random span", 16, 4, true, 4, 2, {{M::Random, 8, 11}, {M::Random, 8, 11}, {M::Random, 8, 11}}, nullptr, 0, -1},
        {"random span to the end", 16, 4, true, 4, 3, {{M::Random, 12, 15}, {M::Random, 12, 15}, {M::Random, 12, 15}}, nullptr, 0, -1},
        {"random span past the sheet", 16, 4, true, 9, 2, {{M::Constant, 8, 8}, {M::Constant, 8, 8}, {M::Constant, 8, 8}}, "이펙트 이미지의 갯수를 벗어난 범위가 입력됨.SheetFixture", 3, 8 / 16.f},
        // a defence near INT_MAX as the index: no overflow, the sheet's last frame
        {"index near INT_MAX", 16, 4, false, 0, std::numeric_limits<int>::max(), {{M::Constant, 15, 15}, {M::Constant, 15, 15}, {M::Constant, 15, 15}}, "이펙트 index보다 이미지가 적다!SheetFixture", 3, (float)(std::numeric_limits<int>::max() / 4 + 2) / 16.f},
        {"random span near INT_MAX", 16, 4, true, 4, std::numeric_limits<int>::max(), {{M::Constant, 15, 15}, {M::Constant, 15, 15}, {M::Constant, 15, 15}}, "이펙트 이미지의 갯수를 벗어난 범위가 입력됨.SheetFixture", 3, (float)(std::numeric_limits<int>::max() / 4) / 16.f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pm = pool->GetObject<ParticleManager>(&kSheetFixture, field->transform());
        // All the counts are set anew for each case, as a pooled copy can still hold those of the
        // case before.
        pm->m_ImageTotalCnt = c.total;
        pm->m_ImageBundleCnt = c.bundle;
        pm->m_ImageRandom = c.random;
        pm->m_ImageRandomCnt = c.randomCnt;
        // A mark no frame calculation here produces; finding it unchanged shows that a random span
        // was used and the constant never written.
        pm->constant = -1;
        engine::LogCapture log;
        pm->Play(kCell, c.k, -2);
        for (size_t i = 0; i < c.expect.size(); ++i) {
            auto f = FramesOf(pm->m_ListParticle[i]);
            EXPECT_EQ(f.mode, c.expect[i].mode) << i;
            EXPECT_EQ(f.min, c.expect[i].min) << i;
            EXPECT_EQ(f.max, c.expect[i].max) << i;
        }
        // Cases without an expected line must log nothing at all. The front() in the other branch
        // is evaluated only when that check fails, so there is a line to show.
        if (c.logLine) EXPECT_EQ(log.Count(c.logLine), c.logs);
        else EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        EXPECT_FLOAT_EQ(pm->constant, c.constant);
        // the frames the particles got
        Step(2);
        std::set<int> got;
        // Frames from the three systems are gathered together, so the checks below ask whether a
        // frame fits the span of at least one system.
        for (auto* ps : pm->m_ListParticle)
            for (auto& p : ps->particles()) got.insert(p.frame);
        // A fallback case is left out, because there the systems share one constant frame.
        if (c.random && !c.logLine) {
            EXPECT_GT(got.size(), 1u);  // spread over the span
        }
        for (int f : got) {
            bool inSome = false;
            for (auto& e : c.expect) inSome |= f >= (int)e.min && f <= (int)e.max;
            EXPECT_TRUE(inSome) << f;
        }
        // The copy would otherwise keep playing into the next case.
        pool->Restore(pm->gameObject);
    }
}

TEST_F(EffectFixture, UnsetSheetsAndEmptyListsLogAndStillPlay) {
    engine::LogCapture log;
    auto* pm = pool->GetObject<ParticleManager>(&kSheetFixture, field->transform());
    // A total of zero alone counts as not set up, even with a bundle given. The line is logged
    // once for the manager, not once per system, and the systems still play with their usual 0.5 s
    // until the return.
    pm->m_ImageTotalCnt = 0;
    pm->m_ImageBundleCnt = 2;
    pm->Play(kCell, 1, -2);
    EXPECT_EQ(log.Count("EffectManager가 세팅되지 않았습니다. : SheetFixture"), 1u);
    EXPECT_TRUE(pm->m_ListParticle[0]->isPlaying());
    EXPECT_FLOAT_EQ(pm->DestroyItem, 0.5f);

    // no systems at all: nothing to wait for, back at once
    static const Prefab empty{"Empty", [](engine::Transform* p) {
        auto* go = GameObject::Create("Empty", p);
        go->AddComponent<ParticleManager>();
        return go;
    }};
    // The pool finds copies by the template's address and lives on until TearDown, after this body
    // has ended, which is why the template above is static.
    auto* none = pool->GetObject<ParticleManager>(&empty, field->transform());
    none->Play(kCell, 0, -2);
    EXPECT_EQ(log.Count("EffectManager가 세팅되지 않았습니다. : Empty"), 1u);
    // The same empty manager through the overload that takes a colour; the capture keeps counting,
    // so the total becomes two.
    none->Play(kCell, engine::Color::white(), -2);
    EXPECT_EQ(log.Count("EffectManager가 세팅되지 않았습니다. : Empty"), 2u);
    EXPECT_EQ(none->DestroyItem, 0.f);
    // A wait of zero still needs one frame to be carried out.
    Step();
    EXPECT_TRUE(InPool(none->gameObject));
}

TEST_F(EffectFixture, GetColorGivesThePieceColoursAndWhiteForTheRest) {
    struct Case {
        ColorType c;
        // Red, green, blue and alpha, two digits each.
        const char* hex;
        // None is a legitimate piece without a colour and gets white silently; Rnd and a number
        // outside the colours get white too, but with a line in the log.
        bool logs;
    };
    std::vector<Case> cases = {
        {ColorType::RED, "FF3737FF", false},    {ColorType::YELLOW, "FFD939FF", false},
        {ColorType::GREEN, "6DFF37FF", false},  {ColorType::BLUE, "1EBEFFFF", false},
        {ColorType::PURPLE, "BD37FFFF", false}, {ColorType::ORANGE, "FF9F26FF", false},
        {ColorType::None, "FFFFFFFF", false},   {ColorType::Rnd, "FFFFFFFF", true},
        {(ColorType)9, "FFFFFFFF", true},
    };
    for (auto& c : cases) {
        // A fresh capture per case, so the counts do not add up across the table.
        engine::LogCapture log;
        EXPECT_EQ(EffectManager::GetColor(c.c), engine::Color::FromHex(c.hex)) << (int)c.c;
        EXPECT_EQ(log.Count("여기를 타는건 문제 있음!!"), c.logs ? 1u : 0u) << (int)c.c;
    }
    // Compares one channel with a plain number instead of going through FromHex: 0x37 is 55, and
    // 55 / 255 is about 0.216.
    EXPECT_NEAR(EffectManager::GetColor(ColorType::RED).g, 0x37 / 255.f, 1e-6);
}

// The templates and the art agree: every sprite exists, and every system that reads a
// sheet is laid out with as many tiles as its effect counts frames.
TEST_F(EffectFixture, EveryTemplateDrawsExistingArtAndItsSheetsMatchTheCounts) {
    // These six are not in the particle table, so they are named here by the factory's own fields;
    // the line after adds the rest.
    std::vector<const Prefab*> all = {fx->PF_DefaultEffect, fx->PF_RainbowConvertEffect, fx->PF_GhostEffect,
                                      fx->PF_SpecialMoveEffect, fx->PF_ButterflyEffect, fx->PF_SignEffect};
    for (auto& k : ParticleKinds()) all.push_back(k.prefab);
    for (const Prefab* prefab : all) {
        SCOPED_TRACE(prefab->name);
        // Taken straight from the pool without playing, so the checks see the template as it was
        // built.
        GameObject* g = pool->GetObject(prefab, field->transform());
        ASSERT_NE(g, nullptr);
        for (auto* ps : g->GetComponentsInChildren<ParticleSystem>()) {
            ASSERT_NE(ps->sprite(), nullptr) << ps->gameObject->name;
            auto& t = ps->textureSheetAnimation;
            if (!t.enabled) continue;
            int tiles = t.numTilesX * t.numTilesY;
            // Effects without this manager have no frame counts to compare, so for them just the
            // tile shape is checked.
            if (auto* pm = g->GetComponent<ParticleManager>()) {
                EXPECT_TRUE(pm->m_One_MatSystem);
                // Frames are held to the total minus one, so a total above the tiles would let a
                // particle ask for a tile that does not exist, and one below would leave art
                // unused.
                EXPECT_EQ(tiles, pm->m_ImageTotalCnt) << ps->gameObject->name;
                // The sheet must divide into whole bundles; a remainder would leave the last index
                // short of frames.
                EXPECT_EQ(pm->m_ImageTotalCnt % pm->m_ImageBundleCnt, 0);
            }
            // square tiles
            EXPECT_FLOAT_EQ(ps->sprite()->width / (float)t.numTilesX, ps->sprite()->height / (float)t.numTilesY);
        }
        for (auto* sr : g->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (prefab != fx->PF_SignEffect) {
                EXPECT_NE(sr->sprite(), nullptr);  // the blink copies its piece's
            }
        }
        pool->Restore(g);
    }
}
