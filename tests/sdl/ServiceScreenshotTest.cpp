// The game service stand-in's own screens as a player sees them, drawn by the SDL software
// renderer: the sign-in dialog, the achievements list and the week's boards. With
// QUILLABY_SHOT_DIR set the pictures are kept there (docs/screenshots/service_*.png).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/GameService.h"
#include "platform/GameServiceStandIn.h"
#include "platform/LocalNotifications.h"
#include "platform/Settings.h"
#include "services/gameservices/GPGS_Manager.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/ui/PopupTest.h"
#include "ui/popups/Game_Center.h"

using namespace engine;

namespace {

class ServiceScreenshotTest : public PopupTest {
protected:
    void SetUp() override {
        GameService::Options o;
        o.delay = 0.2;
        service = std::make_shared<GameService>("", o);
        GameService::SetInstance(service);
        GameServiceStandIn::Install(*service);
        LocalNotifications::SetService(nullptr);
        PopupTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("quillaby-service-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        PopupTest::TearDown();
        GameService::SetInstance(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string Shot(const std::string& name) {
        std::string png = (dir / name).string();
        EXPECT_TRUE(sdl::RenderScreenshot(app, 10, png));
        if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(png, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return png;
    }
    // the frame's cream face in its middle, the dimmed map at the edge
    static void ExpectOverlay(const ShotPixels& s, float faceY) {
        auto face = s.At(0, faceY), edge = s.At(-310, 0);
        EXPECT_GT(face.r + face.g + face.b, 3 * 220) << "the frame's face";
        EXPECT_LT(edge.r + edge.g + edge.b, 3 * 110) << "the dim at the edge";
    }

    std::shared_ptr<GameService> service;
    std::filesystem::path dir;
};

TEST_F(ServiceScreenshotTest, TheSignInDialogTheAchievementsAndTheBoards) {
    // the dialog over the map, asked by the achievements button
    Game_Center::ShowAchievements();
    ASSERT_TRUE(StepUntil([] { return GameServiceStandIn::Showing() == GameServiceStandIn::Screen::SignIn; }, 60));
    {
        ShotPixels s(Shot("service_sign_in.png"));
        ASSERT_TRUE(s.ok());
        ExpectOverlay(s, 300);
        // the green "Sign in" button under the text
        auto b = s.At(-150, -100);
        EXPECT_GT(b.g, b.r + 30);
    }
    GameServiceStandIn::Answer(true);
    ASSERT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::Achievements);

    // two unlocked, one under way
    auto list = GameServiceStandIn::Achievements();
    ASSERT_GE(list.size(), 3u);
    service->ReportProgress(list[0].id, 100, nullptr);
    service->ReportProgress(list[7].id, 100, nullptr);
    service->ReportScore(120, Settings::GetString("leaderboardWeekly"), nullptr);
    Step(20);
    Game_Center::ShowAchievements();
    {
        ShotPixels s(Shot("service_achievements.png"));
        ASSERT_TRUE(s.ok());
        ExpectOverlay(s, -490);
        // every row has its ink: a row's band holds dark text pixels
        int ink = s.Count(-100, 378 - 27 * 3, 300, 20, [](ShotPixels::RGB c) { return c.r + c.g + c.b < 3 * 140; });
        EXPECT_GT(ink, 60);
    }
    GameServiceStandIn::PressClose();
    Game_Center::ShowLeaderboard();
    Step();
    ASSERT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::Leaderboards);
    {
        ShotPixels s(Shot("service_leaderboards.png"));
        ASSERT_TRUE(s.ok());
        ExpectOverlay(s, -490);
        // the gold medal of the first board's first row
        EXPECT_GT(s.Count(-230, 372 - 74, 30, 30, ShotPixels::Gold), 40);
    }
    GameServiceStandIn::PressClose();
    EXPECT_FALSE(app.covered());
}

}  // namespace
