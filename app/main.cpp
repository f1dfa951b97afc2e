// Quillaby: read the command line, set up the save folder, log, data, seed and store, then
// run the game headless for a number of frames or in its window.
#include <cstdio>
#include <string>

#include "app/DemoScene.h"
#include "game/GameScenes.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "editor/EditorManager.h"
#include "editor/EditorScene.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlWindow.h"
#include "match/stage/StageScene.h"
#include "platform/LocalNotifications.h"
#include "platform/libnotify/LibnotifyPopup.h"

namespace {

int RunHeadless(engine::App& app, const app::Options& options) {
    int64_t frames = options.frames >= 0 ? options.frames : app::Options::kHeadlessFrames;
    app.RunFrames(frames);
    std::printf("quillaby: ran %lld frames headless (seed %llu)\n", (long long)app.frame(),
                (unsigned long long)engine::Random::Seed());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    app::ParseResult parsed = app::ParseOptions(argc, argv, options);
    if (parsed.status == app::ParseStatus::UnknownFlag) {
        std::fprintf(stderr, "quillaby: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (parsed.status == app::ParseStatus::BadValue) {
        std::fprintf(stderr, "quillaby: %s\n", parsed.error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("quillaby %s\n", QUILLABY_VERSION);
        return 0;
    }

    std::string error;
    // a window with no display to show it would run for ever unseen
    if (!options.headless && options.screenshot.empty() && !engine::sdl::VideoAvailable(error)) {
        std::fprintf(stderr,
                     "quillaby: no display to open the window on (%s); set DISPLAY, or run with --headless\n",
                     error.c_str());
        return 1;
    }
    if (!app::Startup(options, error)) {
        std::fprintf(stderr, "quillaby: %s\n", error.c_str());
        return 1;
    }

    engine::App app;
    // reminders that come due while the game runs (paused or not)
    app.devicePhase = [] { LocalNotifications::Service().DeliverDue(); };
    if (!engine::SceneManager::Active()) {  // the game as a player meets it: intro, logo, title
        app::RegisterDemoScene();
        GameScenes::RegisterAll();
        EditorScene::Register();
        if (options.editor) {
            // --editor N|FILE: the makers' stage editor; its Play opens the game scene
            EditorManager::Request r;
            bool number = !options.editorStage.empty() &&
                          options.editorStage.find_first_not_of("0123456789") == std::string::npos;
            if (number) r.stage = std::stoi(options.editorStage);
            else r.file = options.editorStage;
            EditorManager::SetRequest(r);
            engine::SceneManager::LoadSceneNow(EditorScene::kName);
        } else {
            // --play-stage opens the game scene straight into a stage, as the stage editor's play does
            StageScene::SetPlayStage(options.playStage);
            engine::SceneManager::LoadSceneNow(options.playStage.empty() ? GameScenes::kBoot : GameScenes::kGame);
        }
    }
    int code = 0;
    if (!options.screenshot.empty()) {
        int frames = (int)(options.frames >= 0 ? options.frames : 60);
        code = engine::sdl::RenderScreenshot(app, frames, options.screenshot) ? 0 : 1;
    } else if (options.headless) {
        code = RunHeadless(app, options);
    } else {
        engine::sdl::WindowOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.fullscreen = options.fullscreen;
        window.maxFrames = options.frames;
        LocalNotifications::Service().SetPopup(std::make_shared<LibnotifyPopup>());
        code = engine::sdl::RunWindow(app, window);
    }
    app::Shutdown(app);
    return code;
}
