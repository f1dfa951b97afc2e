// The stage editor with a rich stage, and the debug panel over the game, drawn by the SDL
// software renderer. With QUILLABY_SHOT_DIR set the pictures are kept there
// (docs/screenshots/editor.png, debug_panel.png).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "editor/CheatStage.h"
#include "engine/Graphics.h"
#include "engine/UISprite.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/Settings.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/RichStage.h"
#include "tests/sdl/ShotPixels.h"

namespace {

class EditorScreenshotTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("quillaby-editor-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Graphics::SetRenderer(nullptr);
        EditorTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string Shot(const std::string& name, int frames = 3) {
        std::string png = (dir / name).string();
        EXPECT_TRUE(engine::sdl::RenderScreenshot(app, frames, png));
        if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(png, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return png;
    }
    // the centre of cell (x, y) on the canvas
    static float CX(int x) { return -304 + 24 + 48.f * (float)x; }
    static float CY(int y) { return 410 - 24 - 48.f * (float)y; }
    static bool Near(ShotPixels::RGB a, ShotPixels::RGB b, int tol = 12) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
    std::filesystem::path dir;
};

}  // namespace

namespace {

// a stage as a maker builds one: holes, goal floors, blockers, cages, a cake, a belt loop, a
// warp pair, a creator, goal pieces, drop directions of its own and focus cells
Stage Showcase() {
    using namespace richstage;
    Stage s = EditorManager::NewStageRecord();
    auto at = [&](int x, int y) -> Pannels& { return s.panels[(size_t)(x + 9 * y)]; };
    auto none = [&](int x, int y) {
        s.items[(size_t)(x + 9 * y)] = ItemType::None;
        s.colors[(size_t)(x + 9 * y)] = ColorType::None;
    };
    for (int x : {0, 8}) {
        at(x, 0).listinfo = {Rec(P::Default_Empty, -1)};
        none(x, 0);
    }
    for (int x = 1; x < 8; ++x) at(x, 8).listinfo.push_back(Rec(P::Wafer_floor, 1 + x % 2));
    for (int x = 2; x < 7; ++x) {
        at(x, 2).listinfo.push_back(Rec(P::Bread_Block, x % 3 + 1));
        none(x, 2);
    }
    for (int x : {1, 7}) at(x, 6).listinfo.push_back(Rec(P::Ice_Cage, 2));
    const P cake[] = {P::Cake_A, P::Cake_B, P::Cake_C, P::Cake_D};
    for (int k = 0; k < 4; ++k) {
        at(k % 2, 4 + k / 2).listinfo.push_back(Rec(cake[k], 3));
        none(k % 2, 4 + k / 2);
    }
    at(3, 4).listinfo.push_back(Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Bottom, D::Right, 39)));
    at(4, 4).listinfo.push_back(Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Left, D::Bottom, 39)));
    at(4, 5).listinfo.push_back(Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Top, D::Left, 39)));
    at(3, 5).listinfo.push_back(Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Right, D::Top, 39)));
    at(7, 3).listinfo.push_back(Rec(P::Warp_In, 1, 1));
    at(1, 1).listinfo.push_back(Rec(P::Warp_Out, 1, 1));
    at(4, 0).listinfo.push_back(Rec(P::Creator_Food, 1));
    none(4, 0);
    at(6, 6).listinfo.push_back(Rec(P::Jam, 1));
    s.items[(size_t)(6 + 9 * 5)] = ItemType::Donut;
    s.colors[(size_t)(6 + 9 * 5)] = ColorType::None;
    s.items[(size_t)(2 + 9 * 7)] = ItemType::Bomb;
    s.colors[(size_t)(2 + 9 * 7)] = ColorType::BLUE;
    s.focus = {48, 66};
    s.CreateGravity();
    s.limit_Move = 24;
    return s;
}

}  // namespace

TEST_F(EditorScreenshotTest, TheEditorShowsARichStageItsCountsAndItsPalette) {
    root.Write("A/60.txt", DataManager::Serialize(Showcase()));
    Open(60);
    ShotPixels shot(Shot("editor.png"));
    ASSERT_TRUE(shot.ok());
    const ShotPixels::RGB back{0x2b, 0x22, 0x40};
    // the holes show the editor's background; floors, blocks and goal floors do not
    EXPECT_TRUE(Near(shot.At(CX(0), CY(0)), back));
    EXPECT_TRUE(Near(shot.At(CX(8), CY(0)), back));
    for (auto [x, y] : {std::pair{4, 4}, {3, 2}, {3, 8}, {5, 7}}) EXPECT_FALSE(Near(shot.At(CX(x), CY(y)), back)) << x << "," << y;
    // a bread block and a plain floor look different
    EXPECT_FALSE(Near(shot.At(CX(3), CY(2)), shot.At(CX(5), CY(7)), 20));
    // the counts are yellow in the read-out beside the grid
    auto yellow = [](ShotPixels::RGB c) { return c.r > 200 && c.g > 190 && c.b < 90; };
    EXPECT_GT(shot.Count(224, 190, 176, 440, yellow), 100);
    // the palette's buttons sit under the toggles, the first one marked as in hand
    auto light = [](ShotPixels::RGB c) { return c.r > 200 && c.g > 180 && c.b > 180; };
    EXPECT_GT(shot.Count(-288, -345, 50, 50, light), 400);
}

TEST_F(EditorScreenshotTest, TheDebugPanelCoversTheGame) {
    std::ifstream in(std::string(QUILLABY_DATA_DIR) + "/Config/settings.json");
    nlohmann::json shipped = nlohmann::json::parse(in), v = shipped;
    v["debugAccessCode"] = "40917352";
    v["debugCheatMode"] = "1";
    Settings::SetForTests(v);
    Keys::GamePalyFirst.Set(false);
    LoadGame();
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance && GameManager::Instance->startupDone(); }, 400));
    Step(200);
    ASSERT_TRUE(CheatStage::SubmitPassword("40917352"));
    ShotPixels shot(Shot("debug_panel.png", 5));
    Settings::SetForTests(shipped);
    ASSERT_TRUE(shot.ok());
    // the panel's face in the middle, its pink reset button and green close button on it
    EXPECT_TRUE(ShotPixels::Light(shot.At(0, 120)));
    auto pink = [](ShotPixels::RGB c) { return c.r > 200 && c.g < 140 && c.b > 100; };
    auto green = [](ShotPixels::RGB c) { return c.g > 150 && c.r < 120; };
    EXPECT_GT(shot.Count(0, -20, 300, 50, pink), 3000);
    EXPECT_GT(shot.Count(0, -160, 200, 50, green), 3000);
    // and the frames-per-second label in the debug mode's corner
    EXPECT_GT(shot.Count(-250, 540, 120, 24, ShotPixels::Gold), 40);
}
