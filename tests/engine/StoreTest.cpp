// The device preference store: the file it writes, recovery from damage, a process killed in
// the middle of writing, and when the App flushes it.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

ino_t Inode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(testing::TempDir()) / "quillaby-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "prefs.json";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // two saved generations: prev holds {gen: 1}, the file {gen: 2}
    void TwoGenerations() {
        FilePrefsStore s(dir.string());
        s.Set("gen", "1");
        s.Set("name", "first");
        ASSERT_TRUE(s.Save());
        s.Set("gen", "2");
        ASSERT_TRUE(s.Save());
    }
    fs::path dir, file;
};

}  // namespace

TEST_F(StoreTest, SavesAnInspectableFileAndReadsItBack) {
    FilePrefsStore s(dir.string());
    ASSERT_TRUE(s.Load());  // nothing there yet
    s.Set("Coin", "120");
    s.Set("닉네임", "\"따옴표\" and \\ back");
    s.Set("empty", "");
    ASSERT_TRUE(s.Save());

    auto j = nlohmann::json::parse(ReadFile(file));
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["Coin"], "120");
    EXPECT_EQ(j["닉네임"], "\"따옴표\" and \\ back");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));

    FilePrefsStore again(dir.string());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Values(), s.Values());

    // the first generation is kept when the second lands
    s.Set("Coin", "130");
    s.Delete("empty");
    ASSERT_TRUE(s.Save());
    auto prev = nlohmann::json::parse(ReadFile(dir / "prefs.json.prev"));
    EXPECT_EQ(prev["Coin"], "120");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file))["Coin"], "130");
}

TEST_F(StoreTest, ASaveReplacesTheFileWholeAndOnlyWhenSomethingChanged) {
    FilePrefsStore s(dir.string());
    s.Set("a", "1");
    ASSERT_TRUE(s.Save());
    ino_t first = Inode(file);
    ASSERT_TRUE(s.Save());  // nothing changed: nothing written
    EXPECT_EQ(Inode(file), first);

    WriteFile(dir / "prefs.json.tmp", "{\"half\": \"writ");  // left by a killed run
    s.Set("a", "2");
    ASSERT_TRUE(s.Save());
    EXPECT_NE(Inode(file), first);            // a new file renamed over the old one
    EXPECT_EQ(Inode(dir / "prefs.json.prev"), first);  // the old one lives on as prev
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));

    FilePrefsStore again(dir.string());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Get("a"), "2");

    // text that is not UTF-8 does not stop the write
    s.Set("raw", std::string("\xff\xfe", 2));
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(again.Load());
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideAndThePreviousCopyRead) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"garbage", [](const std::string&) { return std::string("\0\xff\x13junk", 7); }},
        {"not an object", [](const std::string&) { return std::string("[\"gen\", \"2\"]"); }},
        {"a number value", [](const std::string&) { return std::string("{\"gen\": 2}"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TwoGenerations();
        std::string damaged = c.damage(ReadFile(file));
        WriteFile(file, damaged);

        LogCapture log;
        FilePrefsStore s(dir.string());
        EXPECT_FALSE(s.Load());
        EXPECT_TRUE(log.Contains("prefs.json.bad"));
        EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), damaged);
        EXPECT_EQ(s.Get("gen"), "1");
        EXPECT_EQ(s.Get("name"), "first");

        // the next save puts a whole file back
        EXPECT_TRUE(s.Save());
        FilePrefsStore again(dir.string());
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(again.Get("gen"), "1");
    }

    // only the previous generation there (the file itself never written)
    TearDown();
    SetUp();
    TwoGenerations();
    fs::remove(file);
    FilePrefsStore s(dir.string());
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.Get("gen"), "1");
}

// Both generations damaged: neither is lost (an earlier file kept aside is not written over),
// one line says the progress could not be read, and the store starts empty.
TEST_F(StoreTest, BothGenerationsDamagedAreBothKeptAsideAndTheStoreStartsEmpty) {
    TwoGenerations();
    WriteFile(dir / "prefs.json.bad", "an earlier incident");
    WriteFile(file, "{\"torn");
    WriteFile(dir / "prefs.json.prev", "\xff\xfe");
    LogCapture log;
    FilePrefsStore s(dir.string());
    EXPECT_FALSE(s.Load());
    EXPECT_TRUE(s.LostProgress());
    EXPECT_TRUE(s.Values().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("could not be read"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("prefs.json.bad.2"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("prefs.json.prev.bad"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), "an earlier incident");
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad.2"), "{\"torn");
    EXPECT_EQ(ReadFile(dir / "prefs.json.prev.bad"), "\xff\xfe");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.prev"));

    // the fresh start saves and reads back as any store does
    s.Set("gen", "new");
    EXPECT_TRUE(s.Save());
    FilePrefsStore again(dir.string());
    EXPECT_TRUE(again.Load());
    EXPECT_FALSE(again.LostProgress());
    EXPECT_EQ(again.Get("gen"), "new");
}

// A child process writes the store over and over; it is killed at random moments. Whatever
// the moment, the file opens whole, and every key holds a value that was written, all from
// the same save.
TEST_F(StoreTest, AProcessKilledWhileWritingNeverLeavesATornFile) {
    constexpr int kKeys = 40;
    constexpr int kRounds = 50;
    const std::string pad(120, 'x');
    auto value = [&](long gen, int key) { return "g" + std::to_string(gen) + ":k" + std::to_string(key) + ":" + pad; };

    std::mt19937 rng(20260101);
    std::uniform_int_distribution<int> waitUs(0, 6000);
    long lastGen = 0;
    int midWrite = 0;  // kills that caught a save half done (its temp file left behind)
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            Log::SetStderr(false);
            FilePrefsStore s(dir.string());
            s.Load();
            long gen = std::atol(s.Get("gen").value_or("0").c_str());
            for (bool first = true;; first = false) {
                ++gen;
                for (int k = 0; k < kKeys; ++k) s.Set("k" + std::to_string(k), value(gen, k));
                s.Set("gen", std::to_string(gen));
                s.Save();
                if (first) {
                    char c = 1;
                    (void)!::write(ready[1], &c, 1);
                }
            }
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);  // it has saved once: the kill lands in the loop
        ::close(ready[0]);
        ::usleep((useconds_t)waitUs(rng));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (fs::exists(dir / "prefs.json.tmp")) ++midWrite;

        FilePrefsStore s(dir.string());
        ASSERT_TRUE(s.Load()) << "the file was torn";
        ASSERT_FALSE(fs::exists(dir / "prefs.json.bad"));
        long gen = std::atol(s.Get("gen").value_or("").c_str());
        ASSERT_GT(gen, lastGen);  // this round's saves landed, and nothing went back
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(s.Get("k" + std::to_string(k)), value(gen, k));
        ASSERT_EQ(s.Values().size(), (size_t)kKeys + 1);
        lastGen = gen;
    }
    EXPECT_GT(midWrite, 0) << "no kill caught a save in progress";
    std::printf("store kill test: %d of %d kills during a save, %ld saves\n", midWrite, kRounds, lastGen);
}

TEST_F(StoreTest, TheFacadeAnswersThroughItsStore) {
    auto store = std::make_shared<FilePrefsStore>(dir.string());
    PlayerPrefs::SetStore(store);
    PlayerPrefs::SetString("a", "1");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetString("a"), "1");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetString("b", "2");
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(file), "{}\n");
    PlayerPrefs::SetStore(nullptr);
}

namespace {
class CountingStore : public MemoryPrefsStore {
public:
    std::vector<int64_t> writes;  // frames
    bool Save() override {
        if (Dirty()) writes.push_back(Time::frameCount);
        return MemoryPrefsStore::Save();
    }
};

class Pauser : public Behaviour {
public:
    std::vector<std::string>* seen = nullptr;
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen->push_back("quit"); }
};

class FlushTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::SetStore(store);
    }
    void TearDown() override {
        PlayerPrefs::SetStore(nullptr);
        EngineFixture::TearDown();
    }
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
};
}  // namespace

TEST_F(FlushTest, AChangedStoreIsWrittenAtMostEveryHalfSecond) {
    for (int i = 0; i < 120; ++i) {
        PlayerPrefs::SetString("frame", std::to_string(i));
        Step();
    }
    EXPECT_EQ(store->writes, (std::vector<int64_t>{1, 31, 61, 91}));
    // a lone change waits out the rest of the half second, no longer
    Step(60);
    PlayerPrefs::SetString("late", "1");
    Step(1);
    EXPECT_EQ(store->writes.back(), 181);
    PlayerPrefs::SetString("later", "1");
    Step(40);
    EXPECT_EQ(store->writes.back(), 211);
    Step(60);
    EXPECT_EQ(store->writes, (std::vector<int64_t>{1, 31, 61, 91, 121, 181, 211}));  // then nothing
}

TEST_F(FlushTest, PauseAndQuitWriteAtOnce) {
    std::vector<std::string> seen;
    Make("p")->AddComponent<Pauser>()->seen = &seen;
    Step(1);
    PlayerPrefs::SetString("a", "1");
    app.SetPaused(true);
    EXPECT_EQ(store->writes.size(), 1u);
    Step(10);  // frames stop while paused
    EXPECT_EQ(Time::frameCount, 1);
    app.SetPaused(false);
    PlayerPrefs::SetString("a", "2");
    app.Quit();
    EXPECT_EQ(store->writes.size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(app.quitRequested());
}
