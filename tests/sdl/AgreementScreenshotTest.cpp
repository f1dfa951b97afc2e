// The terms and privacy consent panel over the title, drawn by the SDL software renderer:
// untouched, with one mark and with both, in English and in Korean. With QUILLABY_SHOT_DIR
// set the pictures are kept there (docs/screenshots/consent_*.png).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/PrefKeys.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/NullAudioBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/LocalNotifications.h"
#include "platform/NativePlugin.h"
#include "services/consent/Agreement.h"
#include "services/consent/AgreementScene.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

class AgreementScreenshotTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Keys::GamePlayAgreement.Set(false);
        audio = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(audio);
        LocalNotifications::SetService(nullptr);
        dir = std::filesystem::temp_directory_path() / ("quillaby-consent-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        Audio::SetBackend(nullptr);
        NativePlugin::SetLocaleOverride("");
        GameTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // a first launch on a device in this locale, up to the panel
    Agreement* FirstLaunch(const std::string& locale) {
        NativePlugin::SetLocaleOverride(locale);
        LoadGame();
        EXPECT_TRUE(StepUntil([] { return Agreement::Instance && Agreement::Instance->IsShowing(); }, 200));
        return Agreement::Instance;
    }
    std::string Shot(const std::string& name) {
        std::string png = (dir / name).string();
        EXPECT_TRUE(sdl::RenderScreenshot(app, 20, png));
        if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(png, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return png;
    }
    // the colours of a picture at canvas points (origin at the centre, y up)
    struct Picture {
        explicit Picture(const std::string& png) {
            if (SDL_Surface* raw = IMG_Load(png.c_str())) {
                s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
            }
        }
        ~Picture() { SDL_FreeSurface(s); }
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;
        Rgb At(int x, int y) const {
            if (!s) return {-1, -1, -1};
            int px = s->w / 2 + x * s->w / 640, py = s->h / 2 - y * s->h / 1136;
            const Uint8* p = (const Uint8*)s->pixels + py * s->pitch + px * 4;
            return {p[0], p[1], p[2]};
        }
        SDL_Surface* s = nullptr;
    };
    static Rgb At(const std::string& png, int x, int y) { return Picture(png).At(x, y); }
    static bool Green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
    static bool Grey(Rgb c) { return std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30 && c.g > 90; }
    static bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    // pixels that differ between two pictures in a box around a canvas point
    static int Changed(const std::string& a, const std::string& b, int x, int y, int w, int h) {
        Picture pa(a), pb(b);
        int n = 0;
        for (int j = -h / 2; j < h / 2; j += 2)
            for (int i = -w / 2; i < w / 2; i += 2) {
                Rgb ca = pa.At(x + i, y + j), cb = pb.At(x + i, y + j);
                n += ca.r != cb.r || ca.g != cb.g || ca.b != cb.b;
            }
        return n;
    }

    std::shared_ptr<NullAudioBackend> audio;
    std::filesystem::path dir;
};

// a point of a box inside a tick's green disc, clear of its white check, and the left of
// Continue clear of its text
constexpr int kBoxX = (int)AgreementScene::kBoxX, kServiceY = (int)AgreementScene::kServiceRowY,
              kPrivacyY = (int)AgreementScene::kPrivacyRowY;
constexpr int kDiscDx = -11, kDiscDy = 15, kContinueX = -125, kContinueY = (int)AgreementScene::kContinueY;

TEST_F(AgreementScreenshotTest, UntouchedOneMarkBothMarksInTwoLanguages) {
    std::string shots[2][3];
    const char* langs[2][2] = {{"en_US.UTF-8", "en"}, {"ko_KR.UTF-8", "ko"}};
    for (int l = 0; l < 2; ++l) {
        if (l) {
            App::ResetEngine();
            GameScenes::RegisterAll();
            Input::Attach(app);
            Keys::GamePalyFirst.Set(true);  // another device's first launch
        }
        auto* a = FirstLaunch(langs[l][0]);
        ASSERT_TRUE(a);
        std::string tag = langs[l][1];
        shots[l][0] = Shot("consent_" + tag + "_untouched.png");
        a->OnClickAgreeService();
        shots[l][1] = Shot("consent_" + tag + "_one_mark.png");
        a->OnClickAgreePrivacy();
        shots[l][2] = Shot("consent_" + tag + "_both_marks.png");

        auto disc = [&](int shot, int rowY) { return At(shots[l][shot], kBoxX + kDiscDx, rowY + kDiscDy); };
        EXPECT_TRUE(Light(disc(0, kServiceY))) << tag;  // empty boxes
        EXPECT_TRUE(Light(disc(0, kPrivacyY))) << tag;
        EXPECT_TRUE(Grey(At(shots[l][0], kContinueX, kContinueY))) << tag;  // Continue covered
        EXPECT_TRUE(Green(disc(1, kServiceY))) << tag;  // the terms ticked
        EXPECT_TRUE(Light(disc(1, kPrivacyY))) << tag;
        EXPECT_TRUE(Grey(At(shots[l][1], kContinueX, kContinueY))) << tag;
        EXPECT_TRUE(Green(disc(2, kPrivacyY))) << tag;  // both ticked
        EXPECT_TRUE(Green(At(shots[l][2], kContinueX, kContinueY))) << tag;  // Continue usable
    }
    // the texts are the device language's: the title and the mark's text differ
    EXPECT_GT(Changed(shots[0][0], shots[1][0], 0, 390, 300, 40), 50);
    EXPECT_GT(Changed(shots[0][0], shots[1][0], -40, kServiceY, 200, 40), 50);
}

}  // namespace
