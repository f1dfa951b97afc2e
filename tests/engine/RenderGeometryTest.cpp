/*
 * Checks the triangles the engine hands to its renderer, in window pixels, for sprites, widgets
 * and meshes. A recording renderer takes the place of the real one and copies each draw call, so a
 * test builds its objects, steps the App once and reads the corners and texture coordinates of
 * that frame. The record is emptied when the next frame begins, so it has to be read again after
 * every step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderFixture.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/NullFontMetrics.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLayout.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"

using namespace engine;

namespace {

// Hands out a texture per sprite and keeps every triangle list it is given.
class RecordingRenderer : public IRenderer {
public:
    // Owns copies of the vertices and indices, so a test can look at them after the Draw call has
    // returned.
    struct Call {
        int texture;
        std::vector<Vertex> v;
        std::vector<int> i;
    };
    std::vector<Call> calls;
    // Unlike calls, this is not cleared between frames; the newest scale is at the back.
    std::vector<float> spriteScales;

    // Clearing here leaves one frame in the record, but it also ends the life of any reference
    // into calls taken before the step.
    void BeginFrame(const FrameInfo&) override { calls.clear(); }
    void Clear(const RectInt&, const Color&) override {}
    void SetClip(const RectInt*) override {}
    TextureRegion SpriteRegion(const Sprite& s, float scale) override {
        spriteScales.push_back(scale);
        TextureRegion t;
        t.texture = s.id;
        return t;
    }
    TextureRegion TextRegion(const TextLayoutResult& l, float) override {
        TextureRegion t;
        t.texture = 999;
        t.width = l.width;
        t.height = l.height;
        return t;
    }
    void Draw(int texture, BlendMode, const Vertex* v, int nv, const int* idx, int ni) override {
        calls.push_back({texture, std::vector<Vertex>(v, v + nv), std::vector<int>(idx, idx + ni)});
    }
    void EndFrame() override {}
    IFontMetrics& fontMetrics() override { return m_M; }

private:
    NullFontMetrics m_M;
};

class RenderGeometryTest : public RenderFixture {
protected:
    // The base SetUp resets the renderer to null, so the recorder can only be installed after it.
    void SetUp() override {
        RenderFixture::SetUp();
        rec = std::make_shared<RecordingRenderer>();
        Graphics::SetRenderer(rec);
        Graphics::Attach(app);
    }
    std::shared_ptr<RecordingRenderer> rec;
};

TEST_F(RenderGeometryTest, SpritesAreSizedByPixelsPerUnitAndPlacedThroughTheCamera) {
    MakeCamera("Board", 0);  // 100 pixels a unit, (0,0) at pixel (320, 568)
    auto* g = GameObject::Create("Piece");
    g->transform()->localPosition = {1, 2, 0};
    g->transform()->localScale = {0.5f, 0.5f, 1};
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->SetSprite("item_red");  // 128 x 128 units, 100 a world unit
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.size.x, 0.64f, 1e-5);
    EXPECT_NEAR(b.center.y, 2, 1e-5);
    app.Step();
    ASSERT_EQ(rec->calls.size(), 1u);
    const auto& v = rec->calls[0].v;
    ASSERT_EQ(v.size(), 4u);
    // One unit right and two up from (320, 568) is pixel (420, 368). The 128 unit sprite at half
    // scale covers 64 pixels, 32 to each side.
    EXPECT_NEAR(v[0].x, 420 - 32, 1e-3);  // top left, window pixels (y down)
    EXPECT_NEAR(v[0].y, 368 - 32, 1e-3);
    EXPECT_NEAR(v[2].x, 420 + 32, 1e-3);
    EXPECT_NEAR(v[2].y, 368 + 32, 1e-3);
    EXPECT_NEAR(rec->spriteScales.back(), 0.5f, 1e-5);  // window pixels per sprite unit
    sr->flipX = true;
    app.Step();
    // Flipping swaps the texture coordinates and leaves the corners in place: the top left vertex
    // now reads the right edge.
    EXPECT_EQ(rec->calls[0].v[0].u, 1);
    // fading to nothing draws nothing
    sr->color.a = 0;
    app.Step();
    EXPECT_TRUE(rec->calls.empty());
}

TEST_F(RenderGeometryTest, SlicedAndFilledWidgets) {
    UIRoot::Create();
    auto* s = UITools::AddSprite(UIRoot::Find()->transform(), "ui_button", 0, 300, 100, UISpriteType::Sliced);
    app.Step();
    ASSERT_EQ(rec->calls.size(), 1u);
    // A sliced sprite is a 4 x 4 grid of vertices, making 9 quads of 6 indices, 54 in all. The
    // size is asserted because the lines below index into it.
    ASSERT_EQ(rec->calls[0].v.size(), 16u);
    EXPECT_EQ(rec->calls[0].i.size(), 54u);
    // the columns keep the 32 unit insets at 1:1
    const auto& v = rec->calls[0].v;
    float xs[4] = {v[0].x, v[1].x, v[2].x, v[3].x};
    EXPECT_NEAR(xs[0], 320 - 150, 1e-3);
    EXPECT_NEAR(xs[1], 320 - 150 + 32, 1e-3);
    EXPECT_NEAR(xs[2], 320 + 150 - 32, 1e-3);
    EXPECT_NEAR(xs[3], 320 + 150, 1e-3);
    // The inset is 32 of the texture's 96 units, so the first cut falls at a third of its width
    // however wide the widget is.
    EXPECT_NEAR(v[1].u, 32.f / 96, 1e-5);

    s->type = UISpriteType::Filled;
    s->fillDirection = FillMethod::Horizontal;
    s->fillAmount = 0.5f;
    app.Step();
    ASSERT_EQ(rec->calls[0].v.size(), 4u);
    // Half of the 300 wide widget ends at 170 + 150 = 320. The texture is cut at 0.5 as well, so
    // the picture is cropped, not squeezed.
    EXPECT_NEAR(rec->calls[0].v[1].x, 320, 1e-3);
    EXPECT_NEAR(rec->calls[0].v[1].u, 0.5f, 1e-5);
    // a quarter of a radial fill: centre, top, the top right corner, the right side
    s->fillDirection = FillMethod::Radial360;
    s->fillAmount = 0.25f;
    s->SetDimensions(100, 100);
    app.Step();
    ASSERT_EQ(rec->calls[0].v.size(), 4u);
    EXPECT_EQ(rec->calls[0].i.size(), 6u);
    // The 100 x 100 widget is centred on (320, 568), which puts its top right corner at (370,
    // 518). Two triangles fanned from the centre make the quarter.
    EXPECT_NEAR(rec->calls[0].v[2].x, 370, 1e-3);
    EXPECT_NEAR(rec->calls[0].v[2].y, 518, 1e-3);
    s->fillAmount = 0;
    app.Step();
    EXPECT_TRUE(rec->calls.empty());
}

TEST_F(RenderGeometryTest, MeshesRepeatTheirTextureByCuttingAtTheSeams) {
    MakeCamera("Board", 0);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}};
    // u runs from 0 to 3 over the 3 unit band, so repeating has to cut it at u = 1 and u = 2.
    mesh->uv = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    auto* g = GameObject::Create("Band");
    auto* mr = g->AddComponent<MeshRenderer>();
    mr->mesh = mesh;
    mr->SetTexture("tile_outline");
    app.Step();
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(rec->calls[0].v.size(), 4u);  // clamped, no repeat
    mr->repeatTexture = true;
    app.Step();
    const auto& c = rec->calls[0];
    EXPECT_EQ(c.i.size() % 3, 0u);
    float area = 0;
    for (size_t t = 0; t < c.i.size(); t += 3) {
        const Vertex &a = c.v[(size_t)c.i[t]], &b = c.v[(size_t)c.i[t + 1]], &d = c.v[(size_t)c.i[t + 2]];
        // Half the absolute cross product is the triangle's area whichever way it winds. A lost
        // piece would make the sum too small, an overlapping one too large.
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        for (const Vertex* p : {&a, &b, &d}) {
            EXPECT_GE(p->u, 0);
            EXPECT_LE(p->u, 1);
        }
    }
    EXPECT_NEAR(area, 300 * 100, 1);  // the pieces cover the band exactly
    EXPECT_GE(c.i.size(), 18u);       // at least one quad per repeat

    // combining keeps each part's triangles pointing at its own vertices
    Mesh a = *mesh, merged;
    merged.CombineMeshes({{&a, Matrix2D{}}, {&a, Matrix2D::Translate(0, 2)}});
    EXPECT_EQ(merged.vertices.size(), 8u);
    // The second part's indices move up by the 4 vertices of the first, so its leading 0 becomes
    // 4.
    EXPECT_EQ(merged.triangles[6], 4);
    // The parts span y 0 to 1 and 2 to 3, so the joined bounds are 3 high, gap included.
    EXPECT_NEAR(merged.bounds().size.y, 3, 1e-5);
    EXPECT_TRUE(merged.IsValid());
}

TEST_F(RenderGeometryTest, AMissingSpriteLogsOnceAndDrawsNothing) {
    MakeCamera("Board", 0);
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        auto* g = GameObject::Create("Ghost");
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->SetSprite("no_such_sprite");
        EXPECT_EQ(sr->sprite(), nullptr);
    }
    app.Step();
    EXPECT_TRUE(rec->calls.empty());
    // Three renderers asked for the same name, yet one line is logged: the report is per name, not
    // per component.
    EXPECT_EQ(log.Count("no_such_sprite"), 1u);
}

}  // namespace
