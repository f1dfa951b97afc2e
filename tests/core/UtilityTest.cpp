/*
 * Checks small shared helpers against results worked out apart from them: enum stepping, curve
 * points, random picks and a singleton tied to its scene. The first two compare return values with
 * a table or a written-out formula. The other two lean on engine state, so they seed the generator
 * or load a scene before calling the helper.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Bezier.h"
#include "core/DROP_DIR.h"
#include "core/Extensions.h"
#include "core/ListExtension.h"
#include "core/PanelType.h"
#include "core/Singleton.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace {
// Read as unsigned, -1 is the largest value, so Neg comes last. Signed order gives the same cycle;
// only the undeclared 9 tells them apart, since its first value is Zero and not Neg.
enum class Turn : int { Neg = -1, Zero = 0, One = 1, Two = 2 };
QJSON_ENUM(Turn, Neg, Zero, One, Two)
}  // namespace

TEST(Extensions, StepThroughDeclaredValuesReadAsUnsignedWithWrapAround) {
    struct Case {
        Turn in, next, before;
    };
    // unsigned order: 0, 1, 2, -1
    const Case cases[] = {
        {Turn::Zero, Turn::One, Turn::Neg},
        {Turn::One, Turn::Two, Turn::Zero},
        {Turn::Two, Turn::Neg, Turn::One},
        {Turn::Neg, Turn::Zero, Turn::Two},
        {static_cast<Turn>(9), Turn::Zero, Turn::Neg},  // undeclared: first / last
    };
    for (auto& c : cases) {
        SCOPED_TRACE((int)c.in);
        EXPECT_EQ(Extensions::Next(c.in), c.next);
        EXPECT_EQ(Extensions::Before(c.in), c.before);
    }
    EXPECT_EQ(Extensions::Next(DROP_DIR::List), DROP_DIR::U);
    EXPECT_EQ(Extensions::Before(DROP_DIR::U), DROP_DIR::List);
    // the largest positive kind is followed by the negative kinds, which end the order
    EXPECT_EQ(Extensions::Next(PanelType::Default_Empty), PanelType::JellyBearStart);
    EXPECT_EQ(Extensions::Next(PanelType::Lolly_Cage), PanelType::Fixed_Block);
}

TEST(Bezier, MatchesTheBernsteinFormAndIsNotClamped) {
    using engine::Vector3;
    Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, -1, 1}, p3{4, 4, -2};
    // 1.5 and -0.5 lie beyond the end points, where a clamped t would return p0 or the last point
    // and miss the formula.
    for (float t : {0.f, 0.25f, 0.5f, 1.f, 1.5f, -0.5f}) {
        SCOPED_TRACE(t);
        float u = 1 - t;
        // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 0 + 0.375 + 1.125 + 0.5 = 2.
        Vector3 cubic = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        Vector3 got = Bezier::Bezier3(p0, p1, p2, p3, t);
        EXPECT_NEAR(got.x, cubic.x, 1e-4);
        EXPECT_NEAR(got.y, cubic.y, 1e-4);
        EXPECT_NEAR(got.z, cubic.z, 1e-4);
        Vector3 quad = p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
        Vector3 got2 = Bezier::Bezier2(p0, p1, p2, t);
        EXPECT_NEAR(got2.x, quad.x, 1e-4);
        EXPECT_NEAR(got2.y, quad.y, 1e-4);
    }
    EXPECT_EQ(Bezier::Bezier3(p0, p1, p2, p3, 1), p3);
    EXPECT_EQ(Bezier::Bezier2(engine::Vector2{1, 1}, {2, 5}, {3, 3}, 0), (engine::Vector2{1, 1}));
    EXPECT_EQ(Bezier::Bezier2(engine::Vector2{1, 1}, {2, 5}, {3, 3}, 1), (engine::Vector2{3, 3}));
}

TEST(ListExtension, GetRandomDrawsEveryElementUniformly) {
    engine::Random::InitState(7);
    std::vector<int> list{10, 20, 30};
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[ListExtension::GetRandom(list)];
    ASSERT_EQ(seen.size(), 3u);
    // 3000 draws over 3 elements average 1000 with a standard deviation near 26, so 120 leaves
    // more than four deviations of room.
    for (auto& [v, n] : seen) EXPECT_NEAR(n, 1000, 120) << v;
}

namespace {
class Tuner : public Singleton<Tuner> {};
}  // namespace

TEST(Singleton, FindsOrCreatesOneInstanceAndForgetsItWithItsScene) {
    engine::SceneManager::Register("single", [](engine::Scene&) {});
    // The scene is empty, so the first Instance call has to create the object.
    engine::SceneManager::LoadSceneNow("single");
    Tuner* a = Tuner::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject->name, "Tuner");
    EXPECT_EQ(Tuner::Instance(), a);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<Tuner>().size(), 1u);

    // a scene that has one: that one is found, none is made
    engine::SceneManager::Register("with", [](engine::Scene&) {
        engine::GameObject::Create("Placed")->AddComponent<Tuner>();
    });
    engine::SceneManager::LoadSceneNow("with");
    // The earlier instance belonged to the replaced scene; finding "Placed" shows that its pointer
    // was not kept.
    Tuner* b = Tuner::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject->name, "Placed");
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<Tuner>().size(), 1u);
    engine::App::ResetEngine();
}
