// The quillaby binary's command line: flags, exit codes, the one-line errors, and where the
// save folder ends up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

// A file that cannot be opened reads as "", so an empty result does not prove that the file
// exists.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test gets a fresh temporary folder and starts the real binary in a child process. It is
// judged from outside, by its exit code, its two output streams and the files it leaves behind.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(testing::TempDir()) / "quillaby-cli-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a mutable string, and
        // tmp is taken from it afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        tmp = tmpl;
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(tmp, ec);
    }

    // runs the binary; env values of nullopt are removed from its environment
    Result Run(std::vector<std::string> args, std::map<std::string, std::optional<std::string>> env = {}) {
        // Every run in a test uses the same two files; they are reopened with "w" in the child, so
        // a Result holds the output of its own run alone.
        fs::path outFile = tmp / "stdout", errFile = tmp / "stderr";
        std::fflush(nullptr);  // nothing buffered is written twice
        pid_t pid = ::fork();
        if (pid == 0) {
            // by default a run must not touch the real home folder
            if (!env.count("QUILLABY_HOME")) ::setenv("QUILLABY_HOME", (tmp / "home").c_str(), 1);
            // Applied after the default home, in the child only, so the test process keeps its own
            // environment. A QUILLABY_HOME entry of nullopt counts as given: no default is set and
            // the variable is removed.
            for (auto& [k, v] : env) {
                if (v) ::setenv(k.c_str(), v->c_str(), 1);
                else ::unsetenv(k.c_str());
            }
            // _exit skips the exit handlers and buffers copied from the test process. 127 is the
            // shell's code for a command that could not be run, and no test here expects it.
            if (!std::freopen(outFile.c_str(), "w", stdout) || !std::freopen(errFile.c_str(), "w", stderr))
                ::_exit(127);
            // The binary's path serves as argv[0], and execv needs the list to end with a null
            // pointer. args was passed by value, so its strings can be handed over as mutable.
            std::vector<char*> argv{const_cast<char*>(QUILLABY_BIN)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(QUILLABY_BIN, argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        Result r;
        // A run killed by a signal gets 128 plus the signal number, as in a shell: an abort (6)
        // gives 134, which cannot pass for the expected 0, 1 or 2.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = Slurp(outFile);
        r.err = Slurp(errFile);
        return r;
    }

    // Exactly one newline means no usage text and no second message. rfind with position 0 can
    // match only at the start, so it works as a "starts with" test; the expected part may stand
    // anywhere.
    static void ExpectOneLine(const Result& r, const std::string& part) {
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("quillaby: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
    }

    fs::path tmp;
};

}  // namespace

TEST_F(CommandLineTest, HelpAndVersion) {
    Result help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: quillaby", 0), 0u);
    // Checks that each flag is mentioned, not how it is described, so the help text can be
    // reworded freely.
    for (const char* flag : {"--headless", "--frames", "--seed", "--save-dir", "--data-dir", "--windowed", "--editor",
                             "--fullscreen", "--screenshot"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    EXPECT_EQ(help.err, "");

    Result version = Run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("quillaby ", 0), 0u);
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
    EXPECT_FALSE(fs::exists(tmp / "home"));  // neither touches the save folder
}

TEST_F(CommandLineTest, AnUnknownFlagPrintsTheUsageAndExitsWithTwo) {
    // "--frame" is a real flag cut short, which shows that abbreviations are not accepted; "stray"
    // is a word that belongs to no flag.
    for (const char* arg : {"--bogus", "stray", "-x", "--frame"}) {
        SCOPED_TRACE(arg);
        Result r = Run({"--headless", arg});
        EXPECT_EQ(r.code, 2);
        // The newline is part of the expected text, so the message must fill the first line alone,
        // with the usage after it.
        EXPECT_EQ(r.err.rfind(std::string("quillaby: unknown option '") + arg + "'\n", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("usage: quillaby"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

// A known flag with a bad value exits with 2 like an unknown one, but prints its single line
// without the usage.
TEST_F(CommandLineTest, AMalformedValueGivesOneLineAndExitsWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The number cases cover signs, trailing letters, a leading space and overflow: the
    // twenty-digit seed is above 18446744073709551615, the largest 64-bit value. Values are tried
    // both as a separate argument and after "=", where nothing following the sign counts as
    // missing.
    const std::vector<Case> cases = {
        {{"--frames", "abc"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames", " 5"}, "--frames"},
        {{"--frames"}, "--frames needs"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed="}, "--seed"},
        {{"--windowed", "800"}, "--windowed needs a size"},
        {{"--windowed", "0x600"}, "--windowed"},
        {{"--windowed", "800x600x2"}, "--windowed"},
        {{"--save-dir"}, "--save-dir needs a path"},
        {{"--screenshot"}, "--screenshot needs a path"},
        {{"--data-dir="}, "--data-dir needs a path"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--editor", "0"}, "--editor needs a stage number from 1"},
        {{"--editor="}, "--editor= needs"},
        {{"--editor", "3", "--play-stage", "3"}, "do not go together"},
        {{"--screenshot", "x.jpg"}, "ending in .png, not 'x.jpg'"},
        {{"--screenshot=shots/"}, "ending in .png"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        // --headless goes in front so that a flag without its value stays last on the line and
        // finds nothing to take as one.
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = Run(args);
        EXPECT_EQ(r.code, 2);
        ExpectOneLine(r, c.says);
    }
}

// Exit code 1 stands for a folder the program cannot use, while 2 is kept for a command line it
// cannot read.
TEST_F(CommandLineTest, AnUnusableFolderGivesOneLineAndExitsWithOne) {
    std::ofstream(tmp / "plain-file") << "x";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // /proc refuses new files even to root, so these cases also hold where the tests run with full
    // rights and permission bits would not stop a write. The data folder cases differ in kind:
    // absent, a plain file, and a real folder with nothing in it.
    const std::vector<Case> cases = {
        {{"--save-dir", (tmp / "plain-file").string()}, "is not a folder"},
        {{"--save-dir", "/proc/quillaby-no-such/saves"}, "cannot make the save folder"},
        {{"--save-dir", "/proc/self"}, "cannot write to the save folder /proc/self"},
        {{"--save-dir", (tmp / "s").string(), "--data-dir", (tmp / "missing").string()}, "data folder not found"},
        {{"--save-dir", (tmp / "s").string(), "--data-dir", (tmp / "plain-file").string()}, "data folder not found"},
        {{"--save-dir", (tmp / "s").string(), "--data-dir", (tmp / "empty").string()}, "does not hold the game's data"},
    };
    // Made after the table, which holds only the path, but before the first run; "missing" is
    // deliberately not created.
    fs::create_directories(tmp / "empty");
    for (auto& c : cases) {
        SCOPED_TRACE(c.says);
        // One frame keeps the run short should a case get past the folder checks.
        std::vector<std::string> args{"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = Run(args);
        EXPECT_EQ(r.code, 1);
        ExpectOneLine(r, c.says);
    }
}

// No display: one line saying so and how to play headless, exit 1, nothing else done; a
// driver asked for by name is used as asked.
TEST_F(CommandLineTest, NoDisplayGivesOneLineAndExitsWithOne) {
    // All three are removed because the machine running the tests may have a display of its own.
    const std::map<std::string, std::optional<std::string>> noDisplay{
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    Result r = Run({"--frames", "5", "--save-dir", (tmp / "s").string()}, noDisplay);
    EXPECT_EQ(r.code, 1);
    ExpectOneLine(r, "no display");
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(tmp / "s")) << "it stops before the save folder is touched";

    // The copy keeps the display variables removed, so this run can succeed only through the
    // driver it names.
    auto asked = noDisplay;
    asked["SDL_VIDEODRIVER"] = "offscreen";
    asked["SDL_AUDIODRIVER"] = "dummy";
    asked["ASAN_OPTIONS"] = "detect_leaks=0";  // the GL driver behind the offscreen window keeps its memory
    Result o = Run({"--frames", "5", "--save-dir", (tmp / "s").string()}, asked);
    EXPECT_EQ(o.code, 0) << o.err;
}

TEST_F(CommandLineTest, AHeadlessRunStepsItsFramesAndWritesItsLog) {
    fs::path saves = tmp / "saves";
    Result r = Run({"--headless", "--frames", "30", "--seed", "7", "--save-dir", saves.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    // The whole output is compared, so any extra line on stdout fails the test.
    EXPECT_EQ(r.out, "quillaby: ran 30 frames headless (seed 7)\n");
    std::string log = Slurp(saves / "quillaby.log");
    EXPECT_NE(log.find("seed 7"), std::string::npos) << log;
    EXPECT_NE(log.find("saves in " + saves.string()), std::string::npos) << log;

    // the window's flags are accepted alongside, in both spellings
    Result w = Run({"--headless", "--frames=2", "--windowed=720x1280", "--fullscreen", "--seed=18446744073709551615",
                    "--save-dir=" + saves.string()});
    EXPECT_EQ(w.code, 0) << w.err;
    // This seed is the largest unsigned 64-bit value; it must come back unchanged, not wrapped or
    // rounded.
    EXPECT_EQ(w.out, "quillaby: ran 2 frames headless (seed 18446744073709551615)\n");

    // a damaged store does not stop a run: it is kept aside
    std::ofstream(saves / "prefs.json") << "{\"torn";
    Result d = Run({"--headless", "--frames", "1", "--save-dir", saves.string()});
    EXPECT_EQ(d.code, 0);
    EXPECT_TRUE(fs::exists(saves / "prefs.json.bad"));
}

// A settings override with other pass-phrases cannot read the saved progress: the file is
// moved aside whole, one line says where, and the game starts fresh without touching it.
TEST_F(CommandLineTest, AStoreTheConfiguredPassPhrasesCannotReadIsMovedAsideWhole) {
    fs::path saves = tmp / "saves", config = tmp / "config";
    // "none" is never created, so the first set runs without an override and also shuts out any
    // settings in the tester's own config folder. The second set points to the override written
    // below.
    const std::map<std::string, std::optional<std::string>> shipped{{"XDG_CONFIG_HOME", (tmp / "none").string()}},
        other{{"XDG_CONFIG_HOME", config.string()}};
    fs::create_directories(config / "quillaby");
    std::ofstream(config / "quillaby" / "settings.json")
        << R"({"prefsCipherPassphrase": "aNotherPassPhrase0123456789abcdefghijkl",
               "prefsKeySaltPassphrase": "anothersalt0123456789abcdefghi"})";
    // Counts matches so that the checks can require exactly one mention; finding the text at least
    // once would let a repeated message through.
    auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    Result first = Run({"--headless", "--frames", "200", "--save-dir", saves.string()}, shipped);
    // These are ASSERTs because the rest compares against this store: a missing file would read as
    // "" and make those comparisons meaningless.
    ASSERT_EQ(first.code, 0) << first.err;
    std::string progress = Slurp(saves / "prefs.json");
    ASSERT_FALSE(progress.empty());

    Result r = Run({"--headless", "--frames", "200", "--save-dir", saves.string()}, other);
    EXPECT_EQ(r.code, 0) << r.err;
    // Compared byte for byte with the first run's store, which shows it was moved and not
    // rewritten.
    EXPECT_EQ(Slurp(saves / "prefs.json.undecodable"), progress);
    EXPECT_EQ(count(r.err, "prefs.json.undecodable"), 1u) << r.err;
    EXPECT_EQ(count(r.err, "pass-phrases"), 1u) << r.err;
    EXPECT_EQ(count(Slurp(saves / "quillaby.log"), "prefs.json.undecodable"), 1u);
    EXPECT_NE(Slurp(saves / "prefs.json"), progress) << "the fresh start writes a store of its own";

    // the fresh store reads under its own pass-phrases; the kept file is never written over
    Result again = Run({"--headless", "--frames", "10", "--save-dir", saves.string()}, other);
    EXPECT_EQ(count(again.err, "undecodable"), 0u) << again.err;
    // Under the first settings again, the store now in place is the unreadable one, so it is moved
    // aside in turn. The plain name is taken by the first file, hence the ".2".
    Result back = Run({"--headless", "--frames", "10", "--save-dir", saves.string()}, shipped);
    EXPECT_EQ(Slurp(saves / "prefs.json.undecodable"), progress);
    EXPECT_TRUE(fs::exists(saves / "prefs.json.undecodable.2")) << "a second incident gets a name of its own";
}

TEST_F(CommandLineTest, TheSaveFolderFollowsTheEnvironment) {
    // Three separate roots, so the place where the log turns up tells which variable was followed.
    const std::string A = (tmp / "a").string(), X = (tmp / "x").string(), H = (tmp / "h").string();
    struct Case {
        const char* name;
        std::map<std::string, std::optional<std::string>> env;
        std::vector<std::string> args;
        std::string folder;
    };
    // QUILLABY_HOME is used as it stands, while XDG_DATA_HOME gets "/quillaby" added and HOME gets
    // "/.local/share/quillaby". Each case names QUILLABY_HOME, if only to remove it, because Run
    // would otherwise set its default and decide the outcome.
    const std::vector<Case> cases = {
        {"QUILLABY_HOME first", {{"QUILLABY_HOME", A}, {"XDG_DATA_HOME", X}, {"HOME", H}}, {}, A},
        {"then XDG_DATA_HOME", {{"QUILLABY_HOME", std::nullopt}, {"XDG_DATA_HOME", X}, {"HOME", H}}, {}, X + "/quillaby"},
        {"then the home folder",
         {{"QUILLABY_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", H}},
         {},
         H + "/.local/share/quillaby"},
        {"a relative XDG_DATA_HOME is ignored",
         {{"QUILLABY_HOME", std::nullopt}, {"XDG_DATA_HOME", "relative"}, {"HOME", H}},
         {},
         H + "/.local/share/quillaby"},
        {"an empty QUILLABY_HOME is ignored", {{"QUILLABY_HOME", ""}, {"XDG_DATA_HOME", X}}, {}, X + "/quillaby"},
        {"--save-dir over all", {{"QUILLABY_HOME", A}}, {"--save-dir", (tmp / "d").string()}, (tmp / "d").string()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = Run(args, c.env);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(fs::exists(fs::path(c.folder) / "quillaby.log")) << c.folder;
        std::error_code ec;
        // Some cases expect the same folder, such as both that end under HOME; without this wipe,
        // a log left by one would satisfy the next.
        for (auto& p : {A, X, H, (tmp / "d").string()}) fs::remove_all(p, ec);
    }
}

TEST_F(CommandLineTest, TheEditorRunsHeadlessOnAStageAndSavesUnderTheSaveFolder) {
    fs::path saves = tmp / "s", shot = tmp / "editor.png";
    Result r = Run({"--editor", "3", "--headless", "--frames", "5", "--save-dir", saves.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("ran 5 frames"), std::string::npos) << r.out;
    // Here --editor is followed by another flag, so it opens without a stage being named.
    Result f = Run({"--save-dir", saves.string(), "--editor", "--frames", "3", "--screenshot", shot.string()});
    EXPECT_EQ(f.code, 0) << f.err;
    // The size limit rules out an empty or barely started picture, and file_size throws if there
    // is no file at all, which fails the test too.
    EXPECT_GT(fs::file_size(shot), 1000u);
    // a stage file by path opens as well (and a missing one opens a fresh stage)
    Result g = Run({"--headless", "--frames", "2", "--save-dir", saves.string(), "--editor", (tmp / "no.json").string()});
    EXPECT_EQ(g.code, 0) << g.err;
}
