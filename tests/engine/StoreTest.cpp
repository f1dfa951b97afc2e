// The device preference store: the file it writes, recovery from damage, a process killed in
// the middle of writing, and when the App flushes it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tools/killtest/StoreKillTest.h"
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

namespace {
// Runs check as a user who is not root (root reads any file whatever its mode): in a child
// process that drops to "nobody" when the test runs as root. The check's messages go to stderr.
bool AsPlainUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        std::fflush(stderr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#define CHECK_OR_SAY(cond)                                               \
    do {                                                                 \
        if (!(cond)) {                                                   \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond); \
            return false;                                                \
        }                                                                \
    } while (0)
}  // namespace

// Permission denied is no damage: the file stays where it is, untouched, and the game plays
// on defaults rather than on an older generation.
TEST_F(StoreTest, AnUnreadableFileIsLeftInPlaceAndNeverWrittenOver) {
    TwoGenerations();
    const std::string whole = ReadFile(file);
    fs::permissions(dir, fs::perms::all);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    EXPECT_TRUE(AsPlainUser([&] {
        LogCapture log;
        FilePrefsStore s(dir.string());
        CHECK_OR_SAY(!s.Load());
        CHECK_OR_SAY(s.Locked());
        CHECK_OR_SAY(s.Values().empty());  // defaults, not prefs.json.prev
        CHECK_OR_SAY(log.Lines().size() == 1);
        CHECK_OR_SAY(log.Contains(file.string() + " cannot be read: Permission denied"));
        CHECK_OR_SAY(log.Contains("left in place and not written over"));
        s.Set("gen", "3");
        CHECK_OR_SAY(!s.Save());
        CHECK_OR_SAY(!s.Save());
        CHECK_OR_SAY(log.Lines().size() == 2);  // the refused write is said once
        CHECK_OR_SAY(log.Contains("not written: " + file.string()));
        return true;
    }));
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(ReadFile(file), whole);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bad"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "prefs.json.prev"))["gen"], "1");
}

// A write that the system refuses (here: past the file-size limit, as a full disk would): the
// save fails, says why and where once, and the file on disk stays whole.
TEST_F(StoreTest, AFailedWriteNamesItsCauseOnce) {
    TwoGenerations();
    const std::string whole = ReadFile(file);
    FilePrefsStore s(dir.string());
    ASSERT_TRUE(s.Load());
    LogCapture log;
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    tiny.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::vector<bool> saved;
    for (int i = 0; i < 16; ++i) {
        s.Set("gen", std::to_string(3 + i));
        saved.push_back(s.Save());
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(saved, std::vector<bool>(16, false));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot write " + (dir / "prefs.json.tmp").string() + ": File too large"))
        << log.Lines()[0];
    EXPECT_EQ(ReadFile(file), whole);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    // room again: the next save lands and says so
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(log.Contains("written again"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file))["gen"], "18");
}

// A save killed between its renames leaves prefs.json.prev.tmp; the next start finishes it, so
// prefs.json.prev is always the generation before prefs.json, never the same one.
TEST_F(StoreTest, AnInterruptedSaveIsFinishedAtTheNextStart) {
    TwoGenerations();  // prev {gen 1}, file {gen 2}
    // killed after the new file's rename: the link to {gen 2} is left behind
    ASSERT_EQ(::link(file.c_str(), (dir / "prefs.json.prev.tmp").c_str()), 0);
    WriteFile(dir / "prefs.json.new", "{\n \"gen\": \"3\"\n}\n");
    fs::rename(dir / "prefs.json.new", file);
    FilePrefsStore s(dir.string());
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.Get("gen"), "3");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "prefs.json.prev"))["gen"], "2");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.prev.tmp"));

    // killed before it: the link is prefs.json itself and goes
    ASSERT_EQ(::link(file.c_str(), (dir / "prefs.json.prev.tmp").c_str()), 0);
    FilePrefsStore again(dir.string());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "prefs.json.prev"))["gen"], "2");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.prev.tmp"));
}

// A child process writes the store over and over; it is killed at random moments. Whatever
// the moment, the file opens whole, every key holds a value that was written, all from the same
// save, and prefs.json.prev is the save before (make killtest runs the same with 1000 kills).
TEST_F(StoreTest, AProcessKilledWhileWritingNeverLeavesATornFile) {
    StoreKillTest t;
    t.folder = dir.string();
    t.kills = 50;
    auto r = t.Run();
    EXPECT_EQ(r.kills, 50);
    EXPECT_TRUE(r.ok()) << r.firstFault;
    EXPECT_EQ(r.torn + r.mixed + r.wentBack + r.badPrev, 0);
    EXPECT_GT(r.midSave, 0) << "no kill caught a save in progress";
    EXPECT_GE(r.saves, r.kills);  // each round saved at least once, and nothing went back
    std::printf("store kill test: %d of %d kills during a save, %ld saves\n", r.midSave, r.kills, r.saves);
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
