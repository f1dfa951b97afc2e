// The ad network's consent step through the stand-in's dialog: nothing is set up before
// the answer, a non-personalised answer makes the rewarded requests non-personalised, and
// the answer is kept for the next run.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Log.h"
#include "platform/AdStandIn.h"
#include "platform/SaveFolder.h"
#include "services/ads/UnifiedAdManager.h"
#include "tests/ui/PopupTest.h"

namespace {

// Each run saves into a folder of its own under the system's temp directory, so the answer written
// by the first load can be read back from disk and then met again by a second load in the same
// test.
class AdConsentTest : public PopupTest {
protected:
    // The process id in the folder name keeps two test processes that run at once out of each
    // other's files.
    void BeforeLoad() override {
        dir = std::filesystem::temp_directory_path() / ("quillaby-consent-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        SaveFolder::Set(dir.string());
        AdStandIn::SetFill("always");
        AdStandIn::SetConsentDialog("always");
    }
    // The base tear-down runs while the folder is still set and on disk; the path is cleared next,
    // and the folder goes last.
    void TearDown() override {
        PopupTest::TearDown();
        SaveFolder::Set("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(AdConsentTest, NothingIsSetUpBeforeTheAnswerWhichIsKept) {
    engine::LogCapture log;
    auto* ads = UnifiedAdManager::instance;
    ASSERT_TRUE(ads);
    ASSERT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Consent);
    EXPECT_TRUE(app.covered());
    Step(60);
    EXPECT_FALSE(ads->ADXInit);
    EXPECT_FALSE(ads->RewardAdReady());
    // Both requests come while the dialog is open and must be dropped: a second later no banner is
    // up and the dialog has not given way to an interstitial.
    ads->ShowBanner(BannerType::Top);
    ads->ShowInterstitial();
    Step(60);
    EXPECT_EQ(AdStandIn::BannerUnit(), "");
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Consent);

    auto* no = engine::GameObject::Find("PlatformStandIns")->transform()->Find("AdOverlay/ConsentDialog/NonPersonalised");
    ASSERT_TRUE(no);
    Tap(no->gameObject);
    Step(2);
    EXPECT_FALSE(app.covered());
    EXPECT_TRUE(ads->ADXInit);
    EXPECT_EQ(AdxSdk::GetConsentState(), 2);
    EXPECT_TRUE(log.Contains("ads: rewarded request for " + ads->RewardAdID + " (non-personalised)"));
    ASSERT_TRUE(StepUntil([&] { return ads->RewardAdReady(); }, 60));

    // the next run asks nothing
    std::ifstream kept(dir / "adconsent.json");
    std::string line;
    ASSERT_TRUE(std::getline(kept, line));
    EXPECT_EQ(line, "{\"state\":2}");
    // The save folder stays set across the reset, so the second load finds the kept file. The
    // manager is read again from its static instance below, because the pointer taken at the top
    // belongs to the first run.
    engine::App::ResetEngine();
    GameScenes::RegisterAll();
    LoadGame();
    Step(3);
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::None);
    ASSERT_TRUE(UnifiedAdManager::instance);
    EXPECT_TRUE(UnifiedAdManager::instance->ADXInit);
}

}  // namespace
