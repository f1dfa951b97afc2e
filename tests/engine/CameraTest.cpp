/*
 * Pins down how cameras map points between world, viewport, screen and UI canvas, and how they are
 * ordered and filtered by layer. Each test builds its cameras with MakeCamera and compares
 * positions with ExpectNear. The expected pixels assume a 640 x 1136 screen, where the default
 * camera shows one world unit as 100 pixels.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/UIRoot.h"

using namespace engine;

namespace {

class CameraTest : public RenderFixture {};

// Compares x and y only, so an expected z of 0 passes although a screen point carries its distance
// from the camera there. Depth needs a check of its own.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    Camera* cam = MakeCamera("Main", 0);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {320, 568, 0});
    ExpectNear(cam->WorldToScreenPoint({1, -2, 0}), {420, 368, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).z, 10, 1e-5);
    // The top right corner: 3.2 units are 320 pixels, half the width, and 5.68 units are 568, half
    // the height.
    ExpectNear(cam->WorldToViewportPoint({3.2f, 5.68f, 0}), {1, 1, 0});
    // a moved and turned camera still maps back to the same world point
    cam->transform()->localPosition = {2, -1, -10};
    cam->transform()->localRotationZ = 30;
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{-3, 4, 0}, Vector3{1.25f, 0.5f, 0}})
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
    ExpectNear(cam->WorldToScreenPoint({2, -1, 0}), {320, 568, 0});
    // a camera on the right half of the screen
    cam->transform()->localRotationZ = 0;
    // The rect is in fractions of the screen: 0.5 of 640 puts the left edge at 320 and leaves a
    // width of 320, so the view's centre is at 320 + 160 = 480.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam->pixelRect(), (Rect{320, 0, 320, 1136}));
    ExpectNear(cam->WorldToScreenPoint({2, -1, 0}), {480, 568, 0});
}

TEST_F(CameraTest, BoardPointsLandOnTheUiCanvasWhateverTheWindow) {
    // a board camera with half height 5.817 shows one 0.72 cell as 70.3 UI units
    Camera* board = MakeCamera("Board", 0, -1, 5.817f);
    UIRoot* root = UIRoot::Create();
    Camera* ui = root->uiCamera();
    for (Vector2 size : {Vector2{640, 1136}, Vector2{1280, 2272}, Vector2{320, 568}}) {
        Screen::SetSize((int)size.x, (int)size.y);
        // All three sizes share one aspect ratio, so the pixel scale cancels out: 0.72 / 5.817 *
        // 568 is about 70.3.
        Vector3 p = Camera::ConvertPoint(*board, *ui, {0.72f, -0.72f, 0});
        EXPECT_NEAR(p.x, 70.3f, 0.05f);
        EXPECT_NEAR(p.y, -70.3f, 0.05f);
        ExpectNear(Camera::ConvertPoint(*ui, *board, p), {0.72f, -0.72f, 0});
    }
    EXPECT_EQ(root->WorldCanvasRect(), (Rect{-320, -568, 640, 1136}));
    ExpectNear(ui->ScreenToWorldPoint({0, Screen::height * 1.f, 0}), {-320, 568, 0});
}

TEST_F(CameraTest, OrderMainAndLayers) {
    Camera* a = MakeCamera("A", 2);
    Camera* b = MakeCamera("B", -1);
    Camera* c = MakeCamera("C", 2);
    // Lower depth comes first, and the tie between A and C at depth 2 keeps creation order. B, the
    // first, is also main until a camera is tagged.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    EXPECT_EQ(Camera::main(), b);
    c->gameObject->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), c);
    c->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
    EXPECT_EQ(Camera::main(), b);
    a->cullingMask = 1 << 5;
    EXPECT_TRUE(a->SeesLayer(5));
    EXPECT_FALSE(a->SeesLayer(0));
}

}  // namespace
