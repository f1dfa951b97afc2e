#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class Board;
class MatchManager;

// quillaby-sim: the real game scene, headless on the fixed tick, playing one stage.
namespace sim {

using Swap = std::array<int, 4>;  // x1, y1, x2, y2

// a booster used through the HUD: "hammer", "crossbomb" and "thunder" at a cell, "timemachine"
struct BoosterUse {
    std::string name;
    int x = -1, y = -1;  // -1: no cell
};

// one player action of the command line, in its order
struct Action {
    bool isBooster = false;
    Swap swap{};
    BoosterUse booster;
};

struct Options {
    std::string stage;  // a stage number or a stage file
    bool isFile = false;
    int stageNumber = 0;  // the number, or the one a file's name gives ("12.txt"), else 0
    uint64_t seed = 1;
    std::vector<Swap> swaps;
    std::vector<Action> actions;  // the swaps and boosters in command-line order
    bool autoplay = false;
    int maxMoves = -1;
    bool help = false, version = false;  // print the usage or the version and stop
};

// empty on success, else the one line to print
std::string ParseArgs(int argc, const char* const* argv, Options& out);
std::string Usage();

// simulated time a move may take to settle before the run stops as hung
constexpr int kMaxFramesPerMove = 60 * 60;
// Bonus time is a chain of cascades (each special burst, each settle, may make the next
// special), so it is not held to one move's budget: it is hung when it goes a move's budget
// without a settle or a point scored, or runs past this in all.
constexpr int kMaxBonusFrames = 20 * kMaxFramesPerMove;

// The autoplayer's choice on a waiting board: of the swaps that match or combine, the one
// that does most for the goals left, ties drawn from the game's random source.
std::optional<Swap> ChooseMove(MatchManager* mm);

// The board as the JSON Lines name it: 81 cells in index order.
std::string BoardJson(MatchManager* mm);

// Runs the stage, printing the JSON Lines on out and diagnostics on err. The exit code: 0, or
// 2 when the stage does not load. With endProcess a finished run ends the process (exit code
// 0) without tearing the scene down.
int Run(const Options& options, std::ostream& out, std::ostream& err, bool endProcess = false);

// The same run without output, for benchmarks: the frames simulated.
int64_t RunQuiet(const Options& options);

// The game scene headless with a stage set up on it and its goal popup closed (a memory
// store, a fixed clock, the seed), for benchmarks and tools; mm is none when the stage did
// not load.
class Session {
public:
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    MatchManager* mm = nullptr;
    void Step();
    int64_t frame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace sim
