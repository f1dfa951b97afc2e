// Every loader reads only regular files below its cap and says which file it refused and why:
// a FIFO or a device must never stall the game, nor a runaway file fill its memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "core/DataManager.h"
#include "core/TableDataManager.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/Settings.h"
#include "tests/core/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// what to put where a file belongs
enum class Bad { Fifo, DevZero, Folder, TooLarge };

// Puts one kind of unusable file at the path, creating the folders above it and replacing whatever
// is there. A failed ASSERT here leaves only this helper, not the test that called it.
void MakeBad(const std::string& path, Bad kind) {
    fs::create_directories(fs::path(path).parent_path());
    // Clears the previous kind first, since creating a FIFO or link over an existing entry fails.
    // For a link this removes the link itself and not its target.
    fs::remove_all(path);
    switch (kind) {
        // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait
        // forever.
        case Bad::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
        case Bad::DevZero: fs::create_symlink("/dev/zero", path); break;
        case Bad::Folder: fs::create_directories(path); break;
        case Bad::TooLarge: {
            std::ofstream out(path, std::ios::binary);
            std::string chunk(1 << 20, ' ');
            // The cap is 4194304 bytes, which shifted by 20 is 4. The loop runs for i = 0 to 4 and
            // writes five chunks of 1 MiB, one more than the cap allows.
            for (size_t i = 0; i <= engine::FileIO::kDataCap >> 20; ++i) out << chunk;
            break;
        }
    }
}

// Gives only the part of the message that is the same for each loader; the tests look for it
// inside the longer line.
const char* Reason(Bad kind) {
    switch (kind) {
        case Bad::Fifo:
        case Bad::DevZero: return "is not a regular file";
        case Bad::Folder: return "is a folder, not a file";
        case Bad::TooLarge: return "is larger than 4194304 bytes";
    }
    return "";
}

}  // namespace

TEST(FileIO, ReadsOnlyRegularFilesBelowTheCap) {
    TempFolder dir;
    dir.Write("ok.txt", "hello");
    std::string why;
    engine::FileIO::ReadError error;
    // A file of exactly the cap's size is accepted: 5 bytes pass with a cap of 5 and are refused
    // with a cap of 4.
    EXPECT_EQ(engine::FileIO::ReadFile(dir / "ok.txt", 5, &why, &error), "hello");
    EXPECT_EQ(error, engine::FileIO::ReadError::None);
    EXPECT_FALSE(engine::FileIO::ReadFile(dir / "ok.txt", 4, &why, &error));
    EXPECT_EQ(why, "is larger than 4 bytes (5)");
    EXPECT_FALSE(engine::FileIO::ReadFile(dir / "none.txt", 4, &why, &error));
    EXPECT_EQ(why, "no such file");
    // A missing file has its own error value, so a caller can tell it from one that exists but was
    // refused.
    EXPECT_EQ(error, engine::FileIO::ReadError::Missing);
    for (Bad kind : {Bad::Fifo, Bad::DevZero, Bad::Folder}) {
        MakeBad(dir / "bad.txt", kind);
        EXPECT_FALSE(engine::FileIO::ReadFile(dir / "bad.txt", 100, &why, &error));
        EXPECT_EQ(why, Reason(kind));
        EXPECT_EQ(error, engine::FileIO::ReadError::Refused);
    }
}

// a link planted where the atomic write puts its temporary file must not carry the text
// into the file it points at
TEST(FileIO, AnAtomicWriteNeverWritesThroughALinkAtItsTemporaryFile) {
    TempFolder dir;
    dir.Write("victim.txt", "mine");
    fs::create_symlink(dir / "victim.txt", dir / "level.txt.tmp");
    ASSERT_TRUE(engine::FileIO::WriteAtomic(dir / "level.txt", "stage"));
    EXPECT_EQ(engine::FileIO::ReadFile(dir / "victim.txt", 100), "mine");
    EXPECT_EQ(engine::FileIO::ReadFile(dir / "level.txt", 100), "stage");
    // symlink_status looks at the link itself; a plain exists would follow it to its target and
    // miss a dangling one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "level.txt.tmp")));
}

// each loader with a file that is not one: the one line it must give
TEST(LoaderFiles, EachLoaderNamesTheFileItRefusesAndWhy) {
    // Points the data folder and the settings folder at temporary ones, then runs each loader
    // against each kind of bad file. Both settings are global to the process, so they are put back
    // at the end.
    TempFolder data, config;
    std::string oldData = engine::Resources::DataDir();
    engine::Resources::SetDataDir(data.Path());
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string keepConfig = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    // Settings::Load reads the shipped file as well as the player's, so a good one must be present
    // when only the player's is meant to fail.
    data.Write("Config/settings.json", "{}");

    struct Loader {
        const char* what;
        std::string file;
        std::function<void()> load;
        std::string line;  // the start of its line, the reason follows
    };
    TableDataManager tables;
    const Loader loaders[] = {
        {"stage", data / "Data/Stage/5.txt", [] { EXPECT_FALSE(DataManager::LoadStage(5, 0)); },
         "DataManager: Data/Stage/5 does not load: "},
        {"world", data / "Data/Stage/World/WorldData.txt", [] { EXPECT_FALSE(DataManager::LoadWorld(0)); },
         "DataManager: Data/Stage/World/WorldData does not load: "},
        {"mystery weights", data / "Data/Stage/Item/MysteryData.txt",
         [] { EXPECT_FALSE(DataManager::LoadMysteryData(0)); }, "DataManager: Data/Stage/Item/MysteryData does not load: "},
        {"tree weights", data / "Data/Stage/Item/S_TreeData.txt", [] { EXPECT_FALSE(DataManager::LoadSTreeData(0)); },
         "S_TreeData.txt 파일이 존재하지 않습니다. ("},
        {"a table", data / "Table/1_gateway.txt", [&] { tables.Load_GateWay(); }, "Load_GateWay (Table/1_gateway "},
        {"the text table", data / "Table/Text.txt", [&] { tables.Load_LocalizingTable(); },
         "Error :0  Load_LocalizingTable (Table/Text "},
        {"shipped settings", data / "Config/settings.json", [] { Settings::Load(); },
         "settings: " + data / "Config/settings.json" + " "},
        {"the player's settings", config / "quillaby/settings.json", [] { Settings::Load(); },
         "settings: " + config / "quillaby/settings.json" + " "},
        {"an editor file", data / "Assets/A/5.txt", [&] { EXPECT_FALSE(DataManager::LoadFromFile<Stage>(data / "Assets/A/5.txt")); },
         "DataManager: " + data / "Assets/A/5.txt" + " does not load: "},
    };
    for (const Loader& l : loaders) {
        for (Bad kind : {Bad::Fifo, Bad::DevZero, Bad::Folder, Bad::TooLarge}) {
            SCOPED_TRACE(std::string(l.what) + " / " + Reason(kind));
            // The file is made before the log capture starts, so the capture holds only what the
            // loader itself says.
            MakeBad(l.file, kind);
            engine::LogCapture log;
            l.load();
            // Exactly one line: silence would hide the problem, and a second line would report the
            // same file twice.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].rfind(l.line, 0), 0u) << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find(Reason(kind)), std::string::npos) << log.Lines()[0];
            fs::remove_all(l.file);
        }
        // The loop has just deleted the shipped settings file, and the player's settings case that
        // follows needs it back.
        if (l.file == data / "Config/settings.json") data.Write("Config/settings.json", "{}");
    }
    // a settings file nested 500 000 deep is taken without one call per level
    data.Write("Config/settings.json", "{\"a\":" + std::string(500000, '[') + std::string(500000, ']') + "}");
    Settings::Load();
    // Finding the key shows that the deep text was really read, not merely survived.
    EXPECT_TRUE(Settings::Has("a"));
    data.Write("Config/settings.json", "{}");

    // the makers' way in says the same of a stage file on disk
    std::string why;
    // Here the reason comes back through the string argument, without the file name that the log
    // lines carry.
    MakeBad(data / "p.txt", Bad::Fifo);
    EXPECT_FALSE(DataManager::LoadStageFile(data / "p.txt", why));
    EXPECT_EQ(why, "is not a regular file");

    engine::Resources::SetDataDir(oldData);
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    // Loads once more from the restored folders, so that later tests don't run with settings taken
    // from the temporary ones.
    Settings::Load();
}
