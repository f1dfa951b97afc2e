// The result popup drawn by the SDL software renderer after a three-star first clear, its
// buttons up. With QUILLABY_SHOT_DIR set the picture is kept there
// (docs/screenshots/stage_result_popup.png).
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/popups/GameResultPop.h"

using namespace engine;

namespace {

class ResultScreenshotTest : public StageHudFixture {
protected:
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        StageHudFixture::TearDown();
    }
};

TEST_F(ResultScreenshotTest, TheResultWithItsButtonsUp) {
    StartStage(1);
    Play();
    mm->GameScore = (int)mm->m_CSD.scoreStar3 + 10;
    mm->SetMatchState(MatchState::GameClear);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(18); }, 200));
    auto* pop = pm->popup_list[18]->GetComponent<GameResultPop>();
    ASSERT_TRUE(StepUntil([&] { return pop->gameResultComplete; }, 600));
    auto dir = std::filesystem::temp_directory_path() / ("quillaby-result-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string png = (dir / "stage_result_popup.png").string();
    ASSERT_TRUE(sdl::RenderScreenshot(app, 30, png));
    {
        // the cream card, the three gold stars and the next button's green
        ShotPixels pic(png);
        ASSERT_TRUE(pic.ok());
        EXPECT_TRUE(ShotPixels::Light(pic.At(-240, 48)));
        for (float x : {-150.f, 0.f, 150.f}) EXPECT_TRUE(ShotPixels::Gold(pic.At(x, x == 0 ? 215 : 195))) << x;
        EXPECT_GT(pic.Count(150, -300, 200, 70, [](auto c) { return c.g > 150 && c.r < 120 && c.b < 120; }), 3000);
    }
    if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "stage_result_popup.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
