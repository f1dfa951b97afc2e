// The dim layer's geometry: the screen left when holes are cut from it, and the collider that
// lets the pointer through the holes only.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HoleCollider2D.h"
#include "engine/RectHoles.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// Adds up plain areas, so a spot covered by two pieces counts twice. The total proves coverage
// only together with the overlap checks in the test below.
float Area(const std::vector<Rect>& rs) {
    float a = 0;
    for (const Rect& r : rs) a += r.width * r.height;
    return a;
}

TEST(RectHoles, WhatIsLeftCoversTheOuterRectBarTheHolesOnce) {
    const Rect outer{-10, -10, 20, 20};
    struct Case {
        const char* name;
        std::vector<Rect> holes;
        // Worked from the outer 20 x 20 = 400. Overlapping holes lose their shared 2 x 2 once: 400
        // - (16 + 16 - 4) = 372. The hole past the edge counts only its 2 x 2 inside: 400 - 4 =
        // 396.
        float leftArea;
    };
    for (const Case& c : std::vector<Case>{
             {"no hole", {}, 400},
             {"one hole", {{0, 0, 4, 4}}, 384},
             {"two holes side by side", {{0, 0, 4, 4}, {4, 0, 4, 4}}, 368},
             {"overlapping holes", {{0, 0, 4, 4}, {2, 2, 4, 4}}, 372},
             {"a hole reaching past the edge", {{8, 8, 6, 6}}, 396},
             {"a hole over everything", {{-20, -20, 40, 40}}, 0},
         }) {
        SCOPED_TRACE(c.name);
        auto left = RectMinusHoles(outer, c.holes);
        EXPECT_NEAR(Area(left), c.leftArea, 1e-3f);
        for (size_t i = 0; i < left.size(); ++i) {
            const Rect& r = left[i];
            EXPECT_GE(r.xMin(), outer.xMin());
            EXPECT_LE(r.xMax(), outer.xMax());
            // A zero area lets a piece touch a hole's edge but not enter it.
            for (const Rect& h : c.holes) EXPECT_EQ(Rect::Intersect(r, h).width * Rect::Intersect(r, h).height, 0);
            // Starting at i + 1 takes each pair once. With the right total, no piece in a hole and
            // no two overlapping, nothing is covered twice.
            for (size_t j = i + 1; j < left.size(); ++j) {
                Rect o = Rect::Intersect(r, left[j]);
                EXPECT_EQ(o.width * o.height, 0) << "pieces " << i << " and " << j << " overlap";
            }
        }
    }
}

class HoleColliderTest : public EngineFixture {};

TEST_F(HoleColliderTest, ThePointerPassesOnlyThroughTheHoles) {
    auto* g = GameObject::Create("dim");
    g->transform()->localPosition = {100, 50, 0};
    auto* c = g->AddComponent<HoleCollider2D>();
    c->size = {200, 100};
    // The object stands at (100, 50), so the box covers x 0 to 200 and y 0 to 100 in world space.
    // The holes become x 80 to 100 and 100 to 120, both at y 30 to 50.
    c->holes = {{-20, -20, 20, 20}, {0, -20, 20, 20}};  // two side by side, local
    EXPECT_TRUE(c->OverlapPoint({100 - 60, 50}));
    EXPECT_FALSE(c->OverlapPoint({100 - 10, 50 - 10}));
    EXPECT_FALSE(c->OverlapPoint({100, 50 - 10}));  // the seam between them is open
    EXPECT_FALSE(c->OverlapPoint({100 + 10, 50 - 10}));
    // (110, 60) is above the holes' top edge at 50 but inside the box, so it blocks.
    EXPECT_TRUE(c->OverlapPoint({100 + 10, 50 + 10}));
    EXPECT_FALSE(c->OverlapPoint({100 + 150, 50}));  // outside the box
}

}  // namespace
