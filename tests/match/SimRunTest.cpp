// quillaby-sim as a user runs it: the JSON Lines it prints, byte for byte the same for a seed,
// and every shipped stage played to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/JsonMapper.h"
#include "core/Stage.h"
#include "tests/match/MatchProcess.h"

namespace fs = std::filesystem;

namespace {

fs::path Scratch(const std::string& name) {
    fs::path p = fs::path(testing::TempDir()) / ("sim-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

ProcessResult Sim(std::vector<std::string> args, const std::string& name) {
    return RunProcess(QUILLABY_SIM_BIN, std::move(args), Scratch(name));
}

// the keys of an object in the order the text has them
std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
    std::vector<std::string> k;
    for (auto& [key, v] : j.items()) k.push_back(key);
    return k;
}

void ExpectBoard(const nlohmann::ordered_json& board) {
    ASSERT_TRUE(board.is_array());
    ASSERT_EQ(board.size(), 81u);
    for (auto& cell : board) {
        EXPECT_EQ(Keys(cell), (std::vector<std::string>{"item", "color", "panels"}));
        for (auto& p : cell["panels"]) EXPECT_EQ(Keys(p), (std::vector<std::string>{"type", "defence"}));
    }
}

// A small stage of our own: fixed colours, so the board is known from the file.
Stage SmallStage() {
    const std::vector<std::string> rows = {"BGB", "YBG", "YGB", "RRG", "YBR"};
    Stage s;
    for (int i = 0; i < Stage::Cells; ++i) {
        int x = i % 9, y = i / 9;
        char c = y < (int)rows.size() && x < 3 ? rows[y][x] : '#';
        s.panels[i].listinfo = {{c == '#' ? PanelType::Default_Empty : PanelType::Default_Full, 1, 0, std::nullopt}};
        s.items[i] = c == '#' ? ItemType::None : ItemType::Normal;
        s.colors[i] = c == 'R' ? ColorType::RED : c == 'Y' ? ColorType::YELLOW : c == 'G' ? ColorType::GREEN
                      : c == 'B' ? ColorType::BLUE : ColorType::None;
    }
    for (int i = 0; i < 4; ++i) s.appearColor[i] = true;
    std::fill(s.defaultSpawnLine.begin(), s.defaultSpawnLine.end(), true);
    s.limit_Move = 5;
    s.scoreStar2 = 1000;
    s.scoreStar3 = 2000;
    s.isOrderNMission = true;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Red, 60}};
    return s;
}

}  // namespace

TEST(SimRunTest, StageOneAutoplayedPlaysToAnEndAndTheSameSeedGivesTheSameBytes) {
    ProcessResult a = Sim({"--stage", "1", "--seed", "1", "--autoplay"}, "a");
    ProcessResult b = Sim({"--stage", "1", "--seed", "1", "--autoplay"}, "b");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(a.err.empty()) << a.err;
    auto lines = Lines(a.out);
    ASSERT_GE(lines.size(), 3u);
    auto start = nlohmann::ordered_json::parse(lines.front());
    EXPECT_EQ(Keys(start), (std::vector<std::string>{"event", "stage", "seed", "moveLimit", "goals", "board"}));
    EXPECT_EQ(start["event"], "start");
    EXPECT_EQ(start["stage"], 1);
    EXPECT_EQ(start["seed"], 1);
    EXPECT_EQ(start["moveLimit"], 20);
    EXPECT_EQ(start["goals"][0].dump(), R"({"type":"OrderN","kind":"Red","count":23})");
    ExpectBoard(start["board"]);
    int accepted = 0, left = 20;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        auto m = nlohmann::ordered_json::parse(lines[i]);
        EXPECT_EQ(Keys(m), (std::vector<std::string>{"event", "n", "swap", "accepted", "movesLeft", "score", "goals",
                                                      "board", "frames"}));
        EXPECT_EQ(m["n"], (int)i);
        EXPECT_EQ(Keys(m["goals"][0]), (std::vector<std::string>{"type", "kind", "left"}));
        ExpectBoard(m["board"]);
        if (m["accepted"].get<bool>()) {
            ++accepted;
            --left;
        }
        EXPECT_EQ(m["movesLeft"], left);
    }
    auto end = nlohmann::ordered_json::parse(lines.back());
    EXPECT_EQ(Keys(end), (std::vector<std::string>{"event", "result", "failType", "movesUsed", "score", "stars", "frames"}));
    EXPECT_TRUE(end["result"] == "clear" || end["result"] == "fail") << lines.back();
    EXPECT_EQ(end["movesUsed"], accepted);
    if (end["result"] == "clear") EXPECT_GE(end["stars"].get<int>(), 1);
    // another seed plays another game
    ProcessResult c = Sim({"--stage", "1", "--seed", "2", "--autoplay"}, "c");
    EXPECT_NE(c.out, a.out);
}

TEST(SimRunTest, GivenSwapsArePlayedInOrderOnAStageFile) {
    fs::path dir = Scratch("file");
    fs::path file = dir / "mine.txt";
    Stage s = SmallStage();
    { std::ofstream(file) << JsonMapper::ToText(s); }
    ProcessResult r = Sim({"--stage", file.string(), "--swap", "0,0,1,0", "--swap", "2,3,2,4"}, "file");
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    auto start = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(start["stage"], 0);
    // the file's pieces exactly
    const char* names[] = {"None", "RED", "YELLOW", "GREEN", "BLUE"};
    for (int i = 0; i < 81; ++i) {
        auto& cell = start["board"][i];
        bool hole = s.items[i] == ItemType::None;
        EXPECT_EQ(cell["item"], hole ? "None" : "Normal") << i;
        EXPECT_EQ(cell["color"], names[(int)s.colors[i]]) << i;
        EXPECT_EQ(cell["panels"][0]["type"], hole ? "Default_Empty" : "Default_Full") << i;
    }
    auto m1 = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(m1["swap"].dump(), "[0,0,1,0]");
    EXPECT_FALSE(m1["accepted"].get<bool>());
    EXPECT_EQ(m1["movesLeft"], 5);
    EXPECT_EQ(m1["board"], start["board"]);
    auto m2 = nlohmann::ordered_json::parse(lines[2]);
    EXPECT_TRUE(m2["accepted"].get<bool>());
    EXPECT_EQ(m2["movesLeft"], 4);
    EXPECT_LE(m2["goals"][0]["left"].get<int>(), 57);
    EXPECT_GT(m2["frames"].get<int>(), m1["frames"].get<int>());
    auto end = nlohmann::ordered_json::parse(lines[3]);
    EXPECT_EQ(end["result"], "stopped");
    EXPECT_EQ(end["failType"], "None");
    EXPECT_EQ(end["movesUsed"], 1);
    EXPECT_EQ(end["stars"], 0);

    // autoplay with a cap on the moves
    r = Sim({"--stage", file.string(), "--autoplay", "--max-moves", "2"}, "file");
    lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(nlohmann::json::parse(lines[3])["result"], "stopped");
    // out of moves: a fail
    r = Sim({"--stage", file.string(), "--autoplay"}, "file");
    lines = Lines(r.out);
    auto last = nlohmann::json::parse(lines.back());
    EXPECT_EQ(last["result"], "fail") << lines.back();
    EXPECT_EQ(last["failType"], "Limit_Move");
    EXPECT_EQ(last["movesUsed"], 5);
    fs::remove_all(dir);
}

TEST(SimRunTest, BoostersAreUsedThroughTheHudInOrderWithTheSwaps) {
    fs::path dir = Scratch("boost");
    fs::path file = dir / "mine.txt";
    { std::ofstream(file) << JsonMapper::ToText(SmallStage()); }
    ProcessResult r = Sim({"--stage", file.string(), "--booster", "hammer,1,1", "--swap", "0,0,1,0", "--booster",
                           "timemachine", "--booster", "thunder,5,5"},
                          "boost");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    auto start = nlohmann::ordered_json::parse(lines[0]);
    auto hammer = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(Keys(hammer), (std::vector<std::string>{"event", "n", "booster", "cell", "accepted", "movesLeft", "score",
                                                       "goals", "board", "frames"}));
    EXPECT_EQ(hammer["booster"], "hammer");
    EXPECT_EQ(hammer["cell"].dump(), "[1,1]");
    EXPECT_TRUE(hammer["accepted"].get<bool>());
    EXPECT_EQ(hammer["movesLeft"], 5);  // a booster spends no move
    EXPECT_GT(hammer["score"].get<int>(), 0);
    EXPECT_NE(hammer["board"], start["board"]);
    auto swap = nlohmann::ordered_json::parse(lines[2]);
    EXPECT_EQ(swap["n"], 2);
    EXPECT_EQ(swap["swap"].dump(), "[0,0,1,0]");
    auto watch = nlohmann::ordered_json::parse(lines[3]);
    EXPECT_EQ(watch["booster"], "timemachine");
    EXPECT_TRUE(watch["cell"].is_null());
    EXPECT_EQ(watch["movesLeft"].get<int>(), swap["movesLeft"].get<int>() + 3);
    // a cell outside the stage's holes: the thunder finds no piece and is not used
    auto thunder = nlohmann::ordered_json::parse(lines[4]);
    EXPECT_EQ(thunder["booster"], "thunder");
    EXPECT_FALSE(thunder["accepted"].get<bool>());
    EXPECT_EQ(nlohmann::json::parse(lines[5])["event"], "end");
    // the same arguments, the same bytes
    EXPECT_EQ(Sim({"--stage", file.string(), "--booster", "hammer,1,1", "--swap", "0,0,1,0", "--booster", "timemachine",
                   "--booster", "thunder,5,5"},
                  "boost")
                  .out,
              r.out);
    fs::remove_all(dir);
}

TEST(SimRunTest, BadArgumentsAndStagesThatDoNotLoadPrintOneLineAndExitTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--stage"},
        {"--stage", "0"},
        {"--stage", "1", "--swap", "0,0,2,0"},
        {"--stage", "1", "--swap", "0,0,1"},
        {"--stage", "1", "--swap", "0,0,1,9"},
        {"--stage", "1", "--seed", "x"},
        {"--stage", "1", "--swap", " 1,1,1,2"},
        {"--stage", "1", "--swap", "1,1,1,2,"},
        {"--stage", "1", "--swap", "1,1,+1,2"},
        {"--stage", "1", "--stage", "2"},
        {"--stage", " 1"},
        {"--stage", "1", "--max-moves", "-1"},
        {"--stage", "1", "--frobnicate"},
        {"--stage", "1", "--booster", "spoon,1,1"},
        {"--stage", "1", "--booster", "hammer"},
        {"--stage", "1", "--booster", "hammer,1"},
        {"--stage", "1", "--booster", "hammer,1,9"},
        {"--stage", "1", "--booster", "thunder,1,1,1"},
        {"--stage", "1", "--booster", "timemachine,1,1"},
        {"--stage", "9999"},
        {"--stage", "/nowhere/at/all.txt"},
    };
    for (auto& args : bad) {
        std::string what;
        for (auto& a : args) what += a + " ";
        SCOPED_TRACE(what);
        ProcessResult r = Sim(args, "bad");
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("quillaby-sim: ", 0), 0u) << r.err;
    }
    // a stage file that does not load: the line names it and says why
    fs::path dir = Scratch("p80");
    Stage s = SmallStage();
    s.panels.pop_back();
    { std::ofstream(dir / "p80.txt") << JsonMapper::ToText(s); }
    { std::ofstream(dir / "empty.txt") << "{}"; }
    const std::pair<fs::path, std::string> files[] = {
        {dir / "p80.txt", "panels holds 80 cells, not 81"},
        {dir / "empty.txt", "has no panels"},
        {dir / "none.txt", "no such file"},
    };
    for (auto& [file, why] : files) {
        ProcessResult r = Sim({"--stage", file.string()}, "p80");
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "quillaby-sim: stage " + file.string() + " does not load: " + why + "\n");
    }
    ProcessResult r = Sim({"--stage", "9999"}, "p80");
    EXPECT_EQ(r.err, "quillaby-sim: stage 9999 does not load: no such stage\n");
    fs::remove_all(dir);
}

TEST(SimRunTest, HelpAndVersionPrintOnStdoutAndExitZero) {
    ProcessResult help = Sim({"--help"}, "help");
    EXPECT_EQ(help.code, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: quillaby-sim --stage", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;
    ProcessResult version = Sim({"--version"}, "version");
    EXPECT_EQ(version.code, 0) << version.err;
    EXPECT_EQ(version.out.rfind("quillaby-sim ", 0), 0u) << version.out;
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1) << version.out;
    EXPECT_EQ(Sim({"--help=1"}, "help1").code, 2);
}

// A four-colour stage (stage 37 as it was first generated) whose clear on seed 20 turns into
// over a minute of bonus time: almost every cascade makes a special piece that the bonus time
// bursts into the next cascade. That is a long clear, not a hang: the run ends in the clear.
TEST(SimRunTest, ALongChainOfBonusCascadesPlaysToTheClear) {
    const std::string file = std::string(QUILLABY_TEST_DIR) + "/match/fixtures/long_bonus.txt";
    ProcessResult r = Sim({"--stage", file, "--seed", "20", "--autoplay"}, "long-bonus");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u);
    auto lastMove = nlohmann::json::parse(lines[lines.size() - 2]);
    auto end = nlohmann::json::parse(lines.back());
    EXPECT_EQ(end["result"], "clear") << lines.back();
    EXPECT_EQ(end["stars"], 3);
    // the fixture still shows what it is for: a bonus time longer than one move may take
    EXPECT_GT(end["frames"].get<int>() - lastMove["frames"].get<int>(), 60 * 60);
}

struct SampleRun {
    int stage;
    const char* seed;
};

class ShippedStageSim : public testing::TestWithParam<SampleRun> {};

// The quick form of tools/stagegen/validate.py, which plays the whole world over 20 seeds: a
// sample of the shipped stages, each on a seed of its own, every run ending in a clear or a fail.
TEST_P(ShippedStageSim, AutoplayReachesClearOrFailWithoutAHang) {
    const std::string n = std::to_string(GetParam().stage), seed = GetParam().seed;
    ProcessResult r = Sim({"--stage", n, "--seed", seed, "--autoplay"}, "stage" + n + "-" + seed);
    ASSERT_EQ(r.code, 0) << r.err;
    // a move that does not settle within the sim's cap names its step and busy cells here
    EXPECT_TRUE(r.err.empty()) << r.err;
    auto lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    auto end = nlohmann::json::parse(lines.back());
    EXPECT_TRUE(end["result"] == "clear" || end["result"] == "fail") << lines.back() << "\n" << r.err;
}

// the first and last stages, the first stage of the mechanics that move pieces in their own
// ways (bears, gravity, warps, belts, spawners), and a special mission
INSTANTIATE_TEST_SUITE_P(Sample, ShippedStageSim,
                         testing::Values(SampleRun{1, "7"}, SampleRun{56, "11"}, SampleRun{87, "13"},
                                         SampleRun{97, "17"}, SampleRun{137, "19"}, SampleRun{152, "23"},
                                         SampleRun{300, "29"}, SampleRun{10095, "31"}),
                         [](const testing::TestParamInfo<SampleRun>& i) { return std::to_string(i.param.stage); });
