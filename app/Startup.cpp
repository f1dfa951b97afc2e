#include "app/Startup.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/DataManager.h"
#include "core/SecurityPlayerPrefs.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "platform/GameService.h"
#include "platform/GameServiceStandIn.h"
#include "platform/LocalNotifications.h"
#include "platform/SaveFolder.h"
#include "services/share/ScreenCapture.h"

namespace fs = std::filesystem;

namespace app {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// a folder we can really write to (also as root, and on a read-only mount)
bool TryWrite(const std::string& dir, std::string& why) {
    std::string probe = (fs::path(dir) / ".quillaby-write-test").string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool PrepareSaveDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "the save folder " + dir + " is not a folder";
        return false;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the save folder " + dir + ": " + ec.message();
        return false;
    }
    std::string why;
    if (!TryWrite(dir, why)) {
        error = "cannot write to the save folder " + dir + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

std::string ResolveSaveDir(const Options& options, std::string& error) {
    if (!options.saveDir.empty()) return options.saveDir;
    if (std::string home = Env("QUILLABY_HOME"); !home.empty()) return home;
    // the XDG rule: a relative path there is to be ignored
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return xdg + "/quillaby";
    std::string home = Env("HOME");
    if (home.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) {
        error = "no home folder to keep saves in; set QUILLABY_HOME or use --save-dir";
        return "";
    }
    return home + "/.local/share/quillaby";
}

bool Startup(const Options& options, std::string& error) {
    std::string saveDir = ResolveSaveDir(options, error);
    if (saveDir.empty() || !PrepareSaveDir(saveDir, error)) return false;

    std::string dataDir = options.dataDir.empty() ? std::string(QUILLABY_DATA_DIR) : options.dataDir;
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        error = "data folder not found: " + dataDir;
        return false;
    }
    // a folder without the game's tables and stages would start a game with nothing in it
    for (const char* part : {"Table/Text.txt", "Data/Stage/1.txt", "Config/settings.json"})
        if (!fs::is_regular_file(fs::path(dataDir) / part, ec)) {
            error = "the data folder " + dataDir + " does not hold the game's data (no " + part + ")";
            return false;
        }
    engine::Resources::SetDataDir(dataDir);

    SaveFolder::Set(saveDir);  // the stand-ins' files (analytics, attribution, consent)
    // the stage editor writes its stages here, and the game reads them from here first
    DataManager::SetStageRoot((fs::path(saveDir) / "stages").string());
    if (!engine::Log::OpenFile(saveDir)) {
        error = "cannot write the log in " + saveDir;
        return false;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    else engine::Random::InitFromClock();
    engine::Log::Info("quillaby " QUILLABY_VERSION ": saves in " + saveDir + ", data from " + dataDir + ", seed " +
                      std::to_string(engine::Random::Seed()));

    auto store = std::make_shared<engine::FilePrefsStore>(saveDir);
    store->Load();  // a damaged file is kept aside and logged; play goes on
    // a whole store that the configured pass-phrases cannot read (a settings override with
    // other ones): read as it is, the game would take it for a first launch and write over the
    // player's progress, so it is kept aside whole and the game starts fresh
    if (!SecurityPlayerPrefs::CanDecode(store->Values())) {
        std::vector<std::string> kept = store->MoveAside(".undecodable");
        std::string names;
        for (const std::string& k : kept) names += (names.empty() ? "" : " and ") + k;
        engine::Log::Warning("the saved progress in " + store->Path() +
                             " cannot be read with the configured pass-phrases; moved aside to " + names +
                             "; starting afresh");
    }
    engine::PlayerPrefs::SetStore(store);

    // the device's reminder schedule lives beside the store
    ScreenCapture::SetDataFolder(saveDir);  // captures go under the save folder
    auto notifications = std::make_shared<LocalNotifications>(saveDir);
    notifications->SetIconFolder((fs::path(dataDir) / "Sprites").string());
    LocalNotifications::SetService(notifications);
    // the game service keeps its records in a folder of its own; its cloud folder is a setting
    // ("gameServiceCloudFolder") so that a second install can share it
    GameService::SetInstance(std::make_shared<GameService>((fs::path(saveDir) / "gameservice").string(),
                                                           GameService::OptionsFromSettings()));
    GameServiceStandIn::Install(GameService::Instance());  // a sign-in asks the player first
    return true;
}

void Shutdown(engine::App& app) {
    app.Quit();
    engine::Log::CloseFile();
}

}  // namespace app
