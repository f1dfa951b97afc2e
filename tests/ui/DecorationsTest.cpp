// The map's self-running decorations on the fixed tick, in a bare engine scene.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "tests/engine/EngineFixture.h"
#include "ui/decorations/Cloud.h"
#include "ui/decorations/FollowMotionPath.h"
#include "ui/decorations/MotionPath.h"
#include "ui/decorations/Rocking.h"
#include "ui/decorations/ScrollViewLimiter.h"
#include "ui/decorations/ScrollViewResizer.h"
#include "ui/decorations/SkyParallax.h"
#include "ui/decorations/gateway.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Builds each decoration by hand, steps frames at 60 a second and compares positions, angles and
// sprites with worked-out numbers. Path makes a ready motion path, which the spline tests measure
// and the follower test moves along. Choices that depend only on their arguments, such as the clip
// size and the cloud combinations, are checked through static calls without a scene object. Where
// a component draws its values at start-up, many copies are made to meet the different outcomes.
class DecorationsTest : public EngineFixture {
protected:
    MotionPath* Path(std::vector<Vector3> points) {
        auto* g = Make("Path");
        auto* p = g->AddComponent<MotionPath>();
        p->controlPoints = std::move(points);
        // The points are assigned after AddComponent, so Init is called here to work out the
        // length, the looping flag and the look-up from them.
        p->Init();
        return p;
    }
};

float Dist(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }

TEST_F(DecorationsTest, TheSplineRunsThroughItsPointsAndMeasuresAStraightPathExactly) {
    std::vector<Vector3> pts{{0, 0, 0}, {100, 50, 0}, {200, -30, 0}, {260, 80, 0}};
    // The points sit at equal steps of the parameter however far apart they are: with four points,
    // the second is at 1/3 and the third at 2/3.
    for (size_t k = 0; k < pts.size(); ++k)
        EXPECT_LT(Dist(MotionPath::SplinePoint(pts, (float)k / (pts.size() - 1)), pts[k]), 1e-3f) << k;
    // the reflected end tangents keep a two-point path straight, so it measures its distance
    auto* line = Path({{-50, 10, 0}, {250, 10, 0}});
    // From x = -50 to x = 250 at the same height is 300 units.
    EXPECT_NEAR(line->length(), 300, 0.01f);
    EXPECT_FALSE(line->looping);
    // fewer than two points: the default pair
    auto* none = Path({});
    ASSERT_EQ(none->controlPoints.size(), 2u);
    EXPECT_EQ(none->controlPoints[0], (Vector3{0, 0, -5}));
    EXPECT_EQ(none->controlPoints[1], (Vector3{0, 0, 5}));
}

TEST_F(DecorationsTest, AClosedLoopJoinsUpAndEqualStepsCoverEqualDistances) {
    // The last point repeats the first, and that is what makes the path a loop; the two-point line
    // above is not one.
    auto* loop = Path({{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}, {0, 0, 0}});
    EXPECT_TRUE(loop->looping);
    // no jump where the loop closes
    Vector3 end = loop->PointOnNormalizedPath(0.999f), start = loop->PointOnNormalizedPath(0.001f);
    // The two samples are 0.002 of the path apart, so one hundredth of its length leaves room for
    // look-up error but not for a jump.
    EXPECT_LT(Dist(end, start), loop->length() * 0.01f);
    // the look-up gives (nearly) even arc steps along the curve
    const int n = 40;
    std::vector<float> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back(Dist(loop->PointOnNormalizedPath((float)i / n), loop->PointOnNormalizedPath((float)(i + 1) / n)));
    // Each step is measured as a straight chord, which is a little shorter than the arc where the
    // path bends, hence the tolerance of a tenth.
    float mean = loop->length() / n;
    for (float s : steps) EXPECT_NEAR(s, mean, mean * 0.1f);
    // the second lane is beside the first: points right of 220 move left, the others right
    EXPECT_EQ(loop->truckPoints[1], (Vector3{340, 30, 0}));
    // Both checked points move by 140 across and 30 up: (0, 0) becomes (140, 30) and (200, 0)
    // becomes (340, 30).
    EXPECT_EQ(loop->truckPoints[0], (Vector3{140, 30, 0}));
    // The argument is the index of a control point: of five points, index 4 is the end of the path
    // and index 0 its start.
    EXPECT_NEAR(loop->GetNormalizedUV(4), 1, 1e-4f);
    EXPECT_EQ(loop->GetNormalizedUV(0), 0);
}

TEST_F(DecorationsTest, FollowersWrapWhenLoopingAndStopPastTheEndOtherwise) {
    auto* path = Path({{0, 0, 0}, {60, 0, 0}});  // 60 units long
    struct Case {
        float start, speed;
        bool loop;
    };
    // backwards with a loop wraps from 0 to just below 1; forwards without one stops past 1
    for (Case c : {Case{0.01f, -30, true}, Case{0.9f, 12, false}}) {
        SCOPED_TRACE(c.loop);
        auto* g = Make("Follower");
        auto* f = g->AddComponent<FollowMotionPath>();
        f->motionPath = path;
        f->startPosition = c.start;
        f->speed = c.speed;
        f->loop = c.loop;
        Step(4);  // about 0.067 s: several fixed steps of 0.02 s
        if (c.loop) {
            // At -30 units a second on 60 units, a fixed step of 0.02 s takes off 0.01. From 0.01
            // the follower soon drops below 0, wraps to about 0.99 and is still above 0.9 when
            // read.
            EXPECT_GT(f->uv, 0.9f);
            EXPECT_LT(f->uv, 1);
            EXPECT_TRUE(f->enabled());
            // going backwards it faces left: mirrored, never upside down
            EXPECT_LT(g->transform()->localScale.x, 0);
            EXPECT_NEAR(g->transform()->position().x, path->PointOnNormalizedPath(f->uv).x, 1e-3f);
        } else {
            // 12 units a second is 0.2 of the path, so the 0.1 left from 0.9 takes half a second;
            // one more second is well past the end.
            Step(60);
            EXPECT_GT(f->uv, 1);
            EXPECT_FALSE(f->enabled());
            // the last step still placed it: at the path's end
            EXPECT_NEAR(g->transform()->position().x, 60, 0.5f);
        }
        GameObject::DestroyImmediate(g);
    }
    // without a path the follower switches itself off
    auto* lone = Make("Lone")->AddComponent<FollowMotionPath>();
    Step();
    EXPECT_FALSE(lone->enabled());
}

TEST_F(DecorationsTest, TheGateSpriteFollowsItsIndex) {
    // Two sprites are shared: indexes 1 and 5 give Button2_1, 2 and 6 give Button3_1. From 7 on,
    // the number in the name is again the index plus one.
    const std::pair<int, const char*> cases[] = {{0, "Button1_1"}, {1, "Button2_1"}, {5, "Button2_1"},
                                                 {2, "Button3_1"}, {6, "Button3_1"}, {3, "Button4_1"},
                                                 {4, "Button5_1"}, {7, "Button8_1"}, {8, "Button9_1"}};
    auto* g = Make("Gate");
    auto* s = g->AddComponent<engine::UISprite>();
    auto* gate = g->AddComponent<gateway>();
    gate->gatewaybg = s;
    for (auto [index, sprite] : cases) {
        gate->gatewaybgsetting(index);
        EXPECT_EQ(s->spriteName(), sprite) << index;
    }
    // The last index of the table was 8, so an index outside the range has to leave that sprite in
    // place.
    for (int index : {9, -1}) {
        gate->gatewaybgsetting(index);
        EXPECT_EQ(s->spriteName(), "Button9_1") << index;  // unchanged
    }
}

TEST_F(DecorationsTest, TheScrollPanelIsTallerOnlyOnScreensTallerThan16By9) {
    // 2160 / 1080 is 2, above 16:9 (about 1.778), so the panel grows. 1136 / 640 is 1.775, just
    // below it, and keeps the height of 800. The width stays 640 in both cases.
    EXPECT_EQ(ScrollViewResizer::ClipSize(1080, 2160).y, 1068);
    EXPECT_EQ(ScrollViewResizer::ClipSize(1080, 1920).y, 800);  // exactly 16:9
    EXPECT_EQ(ScrollViewResizer::ClipSize(640, 1136).y, 800);
    EXPECT_EQ(ScrollViewResizer::ClipSize(1080, 2160).x, 640);
}

TEST_F(DecorationsTest, TheStoryStripIsHeldBetweenItsFirstAndLastPage) {
    auto* g = Make("Strip");
    auto* panel = g->AddComponent<engine::UIPanel>();
    g->AddComponent<ScrollViewLimiter>();
    g->transform()->localPosition = {35, -200, 0};
    Step();
    EXPECT_EQ(g->transform()->localPosition, (Vector3{0, -200, 0}));
    // The clip offset is the strip's x with its sign turned, so the visible window stays in place
    // while the strip moves under it.
    EXPECT_EQ(panel->clipOffset.x, 0);
    g->transform()->localPosition = {-3000, -190, 0};
    Step();
    // Both axes are corrected: x is held at -2960, the last page, and y goes from -190 back to
    // -200.
    EXPECT_EQ(g->transform()->localPosition, (Vector3{-2960, -200, 0}));
    EXPECT_EQ(panel->clipOffset.x, 2960);
    g->transform()->localPosition = {-1500, -200, 0};
    Step();
    EXPECT_EQ(g->transform()->localPosition.x, -1500);
}

TEST_F(DecorationsTest, CloudGroupsShowOneOfFourCombinationsAndDriftOnce) {
    EXPECT_EQ(Cloud::Shown(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Cloud::Shown(1), (std::vector<int>{0, 2}));
    EXPECT_EQ(Cloud::Shown(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(Cloud::Shown(3), (std::vector<int>{0, 1}));
    std::set<int> combos, dirs;
    // Each group draws its own combination and direction, so 24 of them are made to meet all four
    // combinations and both directions.
    for (int i = 0; i < 24; ++i) {
        auto* g = Make("Cloud");
        // Inactive while the sprites are added, so that the list is full before activation picks
        // which of them to show.
        g->SetActive(false);
        auto* c = g->AddComponent<Cloud>();
        for (int k = 0; k < 3; ++k) c->cloudlist.push_back(Make("c", g->transform())->AddComponent<engine::UISprite>());
        g->SetActive(true);
        combos.insert(c->combination);
        dirs.insert(c->dir);
        int shown = 0;
        for (auto* s : c->cloudlist) shown += s->gameObject->activeSelf();
        EXPECT_EQ(shown, (int)Cloud::Shown(c->combination).size());
        Vector3 p = c->startpos;
        // Direction 0 starts at 300 and drifts left; the other starts at 0 and drifts right.
        EXPECT_EQ(p.x, c->dir == 0 ? 300 : 0);
        EXPECT_GE(p.y, 200);
        EXPECT_LT(p.y, 300);
        EXPECT_EQ(c->movegab, c->dir == 0 ? -0.2f : 0.2f);
        if (i == 0) {
            Step(3600);  // 3500 frames drift 700 units, then it stays
            // At 0.2 units a frame, a group going left ends at -400 and one going right at 700.
            EXPECT_NEAR(g->transform()->localPosition.x, p.x + 700 * (c->dir == 0 ? -1 : 1), 0.5f);
            float x = g->transform()->localPosition.x;
            Step(10);
            EXPECT_EQ(g->transform()->localPosition.x, x);
        }
    }
    EXPECT_EQ(combos.size(), 4u);
    EXPECT_EQ(dirs.size(), 2u);
}

TEST_F(DecorationsTest, TheSkySlidesLeftAndJumpsBackAfterItsWidth) {
    auto* g = Make("Sky");
    g->transform()->localPosition = {10, 5, 0};
    auto* s = Make("Tex", g->transform())->AddComponent<engine::UISprite>();
    // With a width of 3 and a speed of 1 a frame, three frames bring x from 10 to 7, and the
    // fourth goes past the width.
    s->SetDimensions(3, 1);
    auto* sky = g->AddComponent<SkyParallax>();
    sky->skyRenderer = s;
    sky->parallaxVelocity = 1;
    Step(3);
    EXPECT_EQ(g->transform()->localPosition.x, 7);
    Step(1);  // temp passes the width: back home
    EXPECT_EQ(g->transform()->localPosition.x, 10);
}

TEST_F(DecorationsTest, RockingSwingsBetweenItsAnglesAndStopsWhenNotLooping) {
    auto* g = Make("Sign");
    g->transform()->localPosition = {4, 5, 0};
    auto* r = g->AddComponent<Rocking>();
    // a pause of 0.1 + 1.0 s, a turn to -10 over 1 s, then to +10 over 1 s
    Step(66 + 60);
    // The pause of 1.1 s is 66 frames and the first turn 60, so the swing is read exactly at its
    // left end.
    EXPECT_NEAR(g->transform()->localRotationZ, -10, 0.01f);
    EXPECT_TRUE(r->IsPlay());
    Step(60);
    EXPECT_NEAR(g->transform()->localRotationZ, 10, 0.01f);
    r->SetLoop(false);
    // A whole round is 66 + 120 = 186 frames, so 200 are enough for the swing to finish wherever
    // it was.
    Step(200);
    EXPECT_FALSE(r->IsPlay());
    // switched off it goes back where it stood
    g->transform()->localPosition = {40, 50, 0};
    r->SetEnabled(false);
    // The place it returns to is the one it had when the swing began, not the one it was moved to
    // later.
    EXPECT_EQ(g->transform()->localPosition, (Vector3{4, 5, 0}));
}

}  // namespace
