// A stage mid-cascade drawn by the SDL software renderer: a move's match bursting and the
// pieces above falling into its cells. With QUILLABY_SHOT_DIR set the picture is kept there
// (docs/screenshots/stage_midcascade.png).
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/DataManager.h"
#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/match/MatchStageFixture.h"

namespace {

class MatchCascadeScreenshotTest : public MatchStageTest {
protected:
    void TearDown() override {
        engine::Graphics::SetRenderer(nullptr);
        MatchStageTest::TearDown();
    }
};

}  // namespace

TEST_F(MatchCascadeScreenshotTest, AMoveOfStageOneMidCascade) {
    auto stage = DataManager::LoadStage(1, 0);
    ASSERT_TRUE(stage);
    Play(*stage, 1);
    ASSERT_TRUE(Settle());
    Step(40);  // the goal popup has gone
    // the first cell with a move, and the neighbour it moves to
    Board* from = nullptr;
    Board* to = nullptr;
    for (Board* b : mm->m_ListBoard) {
        auto moves = mm->GetCanSwitching(b);
        if (!moves.empty()) {
            from = b;
            to = moves.front();
            break;
        }
    }
    ASSERT_TRUE(from && to);
    Swap(from->X, from->Y, to->X, to->Y);
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 60));
    ASSERT_TRUE(mm->m_LastSwapAccepted);
    auto dir = std::filesystem::temp_directory_path() / ("quillaby-cascade-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string png = (dir / "stage_midcascade.png").string();
    // the match has burst and the pieces above are on their way down
    ASSERT_TRUE(engine::sdl::RenderScreenshot(app, 28, png));
    int falling = 0;
    for (Board* b : mm->m_ListBoard) falling += b->m_DropAnim || b->m_ItemBrusting;
    EXPECT_GT(falling, 0);
    EXPECT_EQ(mm->m_StepType, StepType::Matching);
    EXPECT_TRUE(std::filesystem::file_size(png) > 10000);
    if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "stage_midcascade.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(dir);
}
