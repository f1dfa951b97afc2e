// The ad stand-in as a player sees it, drawn by the SDL software renderer: the result
// popup with its banner, the interstitial and the rewarded video counting down. With
// QUILLABY_SHOT_DIR set the pictures are kept there (docs/screenshots/ad_*.png).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "match/stage/MatchManager.h"
#include "tests/services/AdFixture.h"
#include "ui/popups/GameResultPop.h"

using namespace engine;

namespace {

class AdScreenshotTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("quillaby-ads-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        std::filesystem::remove_all(dir);
        AdFixture::TearDown();
    }
    // draws the frame after `frames` more ticks; the pixel colour at canvas point (x, y), y up
    // from the centre, is read back through `at`
    SDL_Surface* Shot(const std::string& name, int frames) {
        std::string png = (dir / name).string();
        EXPECT_TRUE(sdl::RenderScreenshot(app, frames, png));
        if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(png, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return IMG_Load(png.c_str());
    }
    static SDL_Color At(SDL_Surface* s, float x, float y) {
        int px = std::clamp((int)(s->w / 2 + x * s->w / 640.f), 0, s->w - 1);
        int py = std::clamp((int)(s->h / 2 - y * s->h / 1136.f), 0, s->h - 1);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        auto* p = (Uint8*)rgb->pixels + py * rgb->pitch + px * 4;
        SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(rgb);
        return c;
    }
    static int Brightness(SDL_Color c) { return (c.r + c.g + c.b) / 3; }
    // the mean colour over a canvas rect (x, y its lower left, y up from the centre)
    static SDL_Color Mean(SDL_Surface* s, engine::Rect r) {
        long sum[3] = {0, 0, 0}, n = 0;
        for (float y = r.y + 1; y < r.y + r.height - 1; y += 2)
            for (float x = r.x + 1; x < r.x + r.width - 1; x += 2) {
                SDL_Color c = At(s, x, y);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
            }
        if (n == 0) return {0, 0, 0, 0};
        return {(Uint8)(sum[0] / n), (Uint8)(sum[1] / n), (Uint8)(sum[2] / n), 255};
    }

    std::filesystem::path dir;
};

TEST_F(AdScreenshotTest, ABannerTheInterstitialAndTheRewardedCountdown) {
    // the top banner over the world map: a light strip against the top edge (the map
    // shows the top banner when it starts; the bare picture is taken without it)
    ads->DestroyAllBanner();
    SDL_Surface* bare = Shot("ad_no_banner.png", 40);
    ASSERT_TRUE(bare);
    ads->ShowBanner(BannerType::Top);
    SDL_Surface* banner = Shot("ad_banner.png", 40);
    ASSERT_TRUE(banner);
    engine::Rect r = AdStandIn::BannerRect();  // canvas units about the centre
    ASSERT_GT(r.height, 0);
    EXPECT_NEAR(r.y + r.height, 568, 0.5f);
    // mostly its cream face (the label and the frame take the rest), unlike the map it covers
    SDL_Color strip = Mean(banner, r), under = Mean(bare, r);
    EXPECT_GT(Brightness(strip), 180);
    EXPECT_GT(strip.r, strip.b + 20);
    EXPECT_GT(std::abs(Brightness(strip) - Brightness(under)) + std::abs(strip.b - under.b), 30);
    SDL_FreeSurface(bare);
    SDL_FreeSurface(banner);
    ads->DestroyAllBanner();

    // the interstitial: the dark cover over everything, the frame in its middle
    ads->ShowInterstitial();
    SDL_Surface* inter = Shot("ad_interstitial.png", 30);
    ASSERT_TRUE(inter);
    EXPECT_LT(Brightness(At(inter, -290, -200)), 40);  // the cover at the side
    EXPECT_GT(Brightness(At(inter, 0, 330)), 120);     // the frame's face above the mascot
    SDL_FreeSurface(inter);
    Seconds(5);
    PressClose();

    // the rewarded video, two seconds in
    ASSERT_TRUE(StepUntil([&] { return ads->RewardAdReady(); }, 120));
    ads->adRewardResult = [] {};
    ads->ShowRewardVideo("GiftBox");
    SDL_Surface* video = Shot("ad_rewarded_countdown.png", 120);
    ASSERT_TRUE(video);
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Rewarded);
    EXPECT_NEAR(AdStandIn::SecondsLeft(), 13, 0.1);
    EXPECT_LT(Brightness(At(video, -290, -200)), 40);
    SDL_FreeSurface(video);
}

}  // namespace

