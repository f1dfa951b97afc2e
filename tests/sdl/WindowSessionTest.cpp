// A new player's first session in a real X window: a virtual display (Xvfb), the mouse driven
// by xdotool, the screen captured by xwd. A first launch into stage 1, five swaps by mouse
// drag, then on by mouse until the clear, the result, Next into stage 2, and the map. The
// captures are checked (every pixel painted, nothing left behind beside the board) and, with
// QUILLABY_SHOT_DIR set, kept there at half size (docs/screenshots/window_*.png).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "engine/Time.h"
#include "engine/sdl/SdlWindow.h"
#include "game/GameScenes.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "tools/sim/SimRunner.h"
#include "ui/screens/TutorialManager.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/StageItem.h"
#include "ui/screens/StageItemManager.h"

namespace fs = std::filesystem;
using namespace engine;

// Under LeakSanitizer (make test) the X, GL and driver libraries, some on threads of their
// own, keep memory to the end of the process on purpose; a process that ran a real window is
// not leak-checked at its exit (ctest runs each test in a process of its own; the game's own
// objects are leak-checked by every headless test).
namespace {
bool g_ranWindow = false;
}
extern "C" int __lsan_is_turned_off() { return g_ranWindow ? 1 : 0; }

namespace {

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    size_t at = 0;
    while (at <= p.size()) {
        size_t end = p.find(':', at);
        std::string dir = p.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f)) out += buf;
        ::pclose(f);
    }
    return out;
}

// an X window dump (ZPixmap, 24 or 32 bits a pixel, as Xvfb writes it) as an RGB surface
SDL_Surface* ReadXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t i) -> uint32_t {
        size_t o = i * 4;
        return o + 4 <= d.size() ? (uint32_t)d[o] << 24 | (uint32_t)d[o + 1] << 16 | (uint32_t)d[o + 2] << 8 | d[o + 3] : 0;
    };
    uint32_t headerSize = u32(0), w = u32(4), h = u32(5), byteOrder = u32(7), bpp = u32(11), stride = u32(12);
    uint32_t redMask = u32(14), ncolors = u32(19);
    size_t start = headerSize + (size_t)ncolors * 12;
    if (w == 0 || h == 0 || (bpp != 32 && bpp != 24) || start + (size_t)stride * h > d.size()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, (int)w, (int)h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const unsigned char* p = &d[start + (size_t)y * stride + (size_t)x * (bpp / 8)];
            uint32_t v = byteOrder == 0 ? (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16
                                        : (uint32_t)p[bpp / 8 - 3] | (uint32_t)p[bpp / 8 - 2] << 8 | (uint32_t)p[bpp / 8 - 1] << 16;
            if (redMask != 0xff0000) v = (v & 0xff) << 16 | (v & 0xff00) | (v >> 16 & 0xff);  // BGR
            ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = 0xff000000u | v;
        }
    return s;
}

class WindowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (Debian: xvfb, xdotool, x11-apps); the window session is skipped";
        std::string tmpl = (fs::temp_directory_path() / "quillaby-window-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ASSERT_TRUE(StartXvfb());
        ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);

        App::ResetEngine();
        Screen::Reset();
        Resources::SetDataDir(QUILLABY_DATA_DIR);
        PlayerPrefs::SetStore(std::make_shared<MemoryPrefsStore>());  // a first launch
        Keys::GamePlayAgreement.Set(true);  // past the terms (their panel has tests of its own)
        clock = std::make_shared<ManualClock>();
        clock->SetLocal(2026, 3, 14, 10, 0, 0);
        Clock::SetSource(clock);
        Random::InitState(5);
        Keys::CurrenLanguage.Set(1);  // English
        GameScenes::RegisterAll();
        Input::Reset();
    }
    void TearDown() override {
        App::ResetEngine();
        Clock::SetSource(nullptr);
        PlayerPrefs::SetStore(nullptr);
        if (xvfb > 0) {
            ::kill(xvfb, SIGTERM);
            ::waitpid(xvfb, nullptr, 0);
        }
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    bool StartXvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        xvfb = ::fork();
        if (xvfb == 0) {
            ::close(fds[0]);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp",
                     (char*)nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        display = std::atoi(number.c_str());
        return true;
    }

    std::string X(const std::string& args) { return "DISPLAY=:" + std::to_string(display) + " xdotool " + args; }
    // the session runs ticks as fast as it draws, so give the X server a moment to deliver
    void Mouse(const std::string& args) {
        ASSERT_EQ(std::system(X(args + " >/dev/null 2>&1").c_str()), 0) << args;
        SDL_Delay(15);
    }
    // a game object's centre in the window's pixels
    std::pair<int, int> At(const GameObject* g) {
        Vector2 p = ScriptedInput::ScreenPointOf(g);
        RectInt vp = Graphics::viewport();
        return {vp.x + (int)std::lround(p.x), vp.y + vp.h - (int)std::lround(p.y)};
    }
    void MoveTo(const GameObject* g) {
        auto [x, y] = At(g);
        Mouse("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void Click(const GameObject* g) {
        MoveTo(g);
        Mouse("click 1");
    }
    // the screen as X shows it, kept as name (and at half size in QUILLABY_SHOT_DIR)
    SDL_Surface* Capture(const std::string& name) {
        std::string xwd = (dir / "shot.xwd").string();
        std::string cmd = "xwd -display :" + std::to_string(display) + " -root -silent > " + xwd;
        if (std::system(cmd.c_str()) != 0) return nullptr;
        SDL_Surface* s = ReadXwd(xwd);
        if (!s) return nullptr;
        shots.push_back(name);
        IMG_SavePNG(s, (dir / name).c_str());
        if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
            fs::create_directories(keep);
            SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, s->w / 2, s->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect to{0, 0, half->w, half->h};
            SDL_BlitScaled(s, nullptr, half, &to);
            IMG_SavePNG(half, (fs::path(keep) / name).c_str());
            SDL_FreeSurface(half);
        }
        return s;
    }
    // no particle alive anywhere: what moves beside the board has landed or faded
    static bool Quiet() {
        for (Renderer* r : Renderer::All())
            if (auto* ps = dynamic_cast<ParticleSystem*>(r); ps && ps->particleCount() > 0 && ps->gameObject->activeInHierarchy())
                return false;
        return true;
    }
    static Uint32 Pixel(SDL_Surface* s, int x, int y) { return ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x]; }
    // the window's pixels of a rectangle of the canvas (canvas pixels, top left origin)
    static std::vector<Uint32> Region(SDL_Surface* s, int x0, int y0, int w, int h) {
        RectInt vp = Graphics::viewport();
        float k = (float)vp.w / Screen::kCanvasWidth;
        std::vector<Uint32> out;
        for (int y = (int)(y0 * k); y < (int)((y0 + h) * k); ++y)
            for (int x = (int)(x0 * k); x < (int)((x0 + w) * k); ++x) out.push_back(Pixel(s, vp.x + x, vp.y + y));
        return out;
    }
    // no pixel of the window's canvas left at the bare clear colour in more than a sliver
    static int Bare(SDL_Surface* s) {
        RectInt vp = Graphics::viewport();
        int bare = 0;
        for (int y = vp.y; y < vp.y + vp.h; ++y)
            for (int x = vp.x; x < vp.x + vp.w; ++x) bare += Pixel(s, x, y) == 0xff000000u;
        return bare;
    }

    App app;
    std::shared_ptr<ManualClock> clock;
    fs::path dir;
    pid_t xvfb = -1;
    int display = 0;
    std::string window;
    std::vector<std::string> shots;
};

}  // namespace

TEST_F(WindowSessionTest, AFirstLaunchPlaysStageOneByMouseAndGoesOnToStageTwo) {
    SceneManager::LoadSceneNow(GameScenes::kGame);  // past the intro movie and the logo
    // the stages play without their tutorial pages here (FirstLaunchTutorialTest plays them)
    if (auto* tm = TutorialManager::Instance) tm->List_TutoInfo.clear();
    enum class S { Title, Goals, Board, Press, Drag, Release, Settle, Result, Stage2, Stage2Play, Map, Done };
    S state = S::Title;
    int64_t since = 0;  // frame the current state began
    int swaps = 0, movesBefore = 0;
    int64_t calmSince = -1;  // frame since which the board has waited (pieces still fly to the goals at first)
    std::optional<sim::Swap> swap;
    std::vector<SDL_Surface*> swapShots;
    SDL_Surface* resultShot = nullptr;
    SDL_Surface* stage2Shot = nullptr;
    SDL_Surface* mapShot = nullptr;
    std::string failure;
    auto pm = [] { return Popup_Manager::instance; };
    auto mm = [] { return MatchManager::Instance; };
    auto go = [&](S next) {
        state = next;
        since = Time::frameCount;
    };
    auto after = [&](int frames) { return Time::frameCount - since >= frames; };
    auto waiting = [&] {
        MatchManager* m = mm();
        return m && m->m_MatchState == MatchState::Playing && m->GetStepType() == StepType::Wait && !m->isSwitching &&
               pm() && !pm()->IsOpen();
    };
    auto cell = [&](int x, int y) { return mm()->GetBoard(x, y)->m_Item->gameObject; };

    sdl::WindowOptions opt;
    opt.width = 720;
    opt.height = 1280;
    opt.resizable = false;
    opt.sound = false;
    opt.realTime = false;  // as fast as it draws, a frame every fourth tick
    opt.ticksPerFrame = 4;
    opt.afterFrame = [&]() -> bool {
        if (Time::frameCount > 60 * 600) {
            failure = "the session did not end within 10 minutes of game time";
            return false;
        }
        if (window.empty()) {
            window = Output(X("search --name '^Quillaby$'"));
            window = window.substr(0, window.find('\n'));
            if (window.empty()) return true;
        }
        // a free continue (stage 1) keeps the session going whatever the board dealt
        if (pm() && pm()->IsShowing(4) && state != S::Result) {
            Click(pm()->popup_list[4]->transform()->Find("Body/ContinueButton")->gameObject);
            go(S::Board);
            return true;
        }
        switch (state) {
            case S::Title:
                if (pm() && pm()->IsShowing(6) && mm() && mm()->m_StageIndex == 1) go(S::Goals);
                break;
            case S::Goals:
                if (after(45)) {
                    SDL_FreeSurface(Capture("window_1_stage1_goals.png"));
                    Click(pm()->popup_list[6]->transform()->Find("OKButton")->gameObject);
                    go(S::Board);
                }
                break;
            case S::Board:
                if (mm()->m_MatchState != MatchState::Playing && mm()->m_MatchState != MatchState::PrepareGame) {
                    go(S::Result);
                } else if (waiting() && after(20)) {
                    swap = sim::ChooseMove(mm());
                    if (!swap) {
                        failure = "no move to make on a waiting board";
                        return false;
                    }
                    movesBefore = mm()->m_CSD.limit_Move;
                    MoveTo(cell((*swap)[0], (*swap)[1]));
                    go(S::Press);
                }
                break;
            case S::Press:
                Mouse("mousedown 1");
                go(S::Drag);
                break;
            case S::Drag:
                if (after(2)) {
                    MoveTo(cell((*swap)[2], (*swap)[3]));
                    go(S::Release);
                }
                break;
            case S::Release:
                if (after(2)) {
                    Mouse("mouseup 1");
                    calmSince = -1;
                    go(S::Settle);
                }
                break;
            case S::Settle:
                if (mm()->m_CSD.limit_Move >= movesBefore && after(90)) {
                    failure = "a mouse drag did not make a swap";
                    return false;
                }
                // captured once the board has waited a second (what the last bursts sent to the goals has
                // landed) and the sparks are gone (or after 5 s anyway)
                if (!(waiting() || mm()->m_MatchState != MatchState::Playing)) calmSince = -1;
                else if (calmSince < 0) calmSince = Time::frameCount;
                if (mm()->m_CSD.limit_Move < movesBefore && calmSince >= 0 && Time::frameCount - calmSince >= 60 &&
                    (Quiet() || after(300))) {
                    ++swaps;
                    if (swaps <= 5) swapShots.push_back(Capture("window_2_swap" + std::to_string(swaps) + ".png"));
                    go(S::Board);
                }
                break;
            case S::Result:
                if (pm()->IsShowing(18) && pm()->popup_list[18]->GetComponent<GameResultPop>()->nextButtonActivated &&
                    after(30)) {
                    resultShot = Capture("window_3_result.png");
                    Click(pm()->popup_list[18]->transform()->Find("Body/NextButton")->gameObject);
                    go(S::Stage2);
                    since = -1;
                }
                break;
            case S::Stage2:
                if (mm()->m_StageIndex == 2 && pm()->IsShowing(6)) {
                    if (since < 0) since = Time::frameCount;  // from when its goals show
                    if (Time::frameCount - since >= 45) {
                        stage2Shot = Capture("window_4_stage2_goals.png");
                        Click(pm()->popup_list[6]->transform()->Find("OKButton")->gameObject);
                        go(S::Stage2Play);
                    }
                }
                break;
            case S::Stage2Play:
                if (waiting() && after(30)) {
                    SDL_FreeSurface(Capture("window_5_stage2.png"));
                    mm()->EndGame();  // back to the map, as leaving the stage by its pause menu does
                    go(S::Map);
                }
                break;
            case S::Map:
                if (after(90)) {
                    mapShot = Capture("window_6_map.png");
                    go(S::Done);
                }
                break;
            case S::Done: return false;
        }
        return true;
    };
    g_ranWindow = true;
    sdl::RunWindow(app, opt);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(state, S::Done);

    // five swaps by mouse, and nothing they set flying stayed painted beside the board
    ASSERT_GE(swapShots.size(), 5u);
    for (SDL_Surface* s : swapShots) ASSERT_TRUE(s);
    auto band = Region(swapShots[0], 0, 262, 640, 40);
    auto left = Region(swapShots[0], 0, 420, 30, 520), right = Region(swapShots[0], 610, 420, 30, 520);
    for (size_t i = 1; i < swapShots.size(); ++i) {
        SCOPED_TRACE("swap " + std::to_string(i + 1));
        EXPECT_TRUE(Region(swapShots[i], 0, 262, 640, 40) == band) << "the band above the board changed";
        EXPECT_TRUE(Region(swapShots[i], 0, 420, 30, 520) == left) << "the left margin changed";
        EXPECT_TRUE(Region(swapShots[i], 610, 420, 30, 520) == right) << "the right margin changed";
    }
    for (SDL_Surface* s : {swapShots[0], swapShots[4], resultShot, stage2Shot, mapShot}) {
        if (s) {
            EXPECT_LT(Bare(s), 2000) << "the bare clear colour shows";
        }
    }
    EXPECT_TRUE(resultShot && stage2Shot && mapShot);

    // stage 2 is open on the map, with the marker on it
    auto* list = StageItemManager::Instance;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->TotalnowStage, 1);
    StageItem* two = list->FindStageToStageIndex(2);
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->m_Cover->activeSelf());
    EXPECT_EQ(list->m_MyCharacter->transform()->parent(), two->transform());
    for (SDL_Surface* s : swapShots) SDL_FreeSurface(s);
    for (SDL_Surface* s : {resultShot, stage2Shot, mapShot}) SDL_FreeSurface(s);
}
