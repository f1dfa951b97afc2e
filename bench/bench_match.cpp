// The match engine: a whole stage autoplayed on the real game scene, headless (simulated
// frames per second), and one possible-move check of a full board.
#include <benchmark/benchmark.h>

#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "tools/sim/SimRunner.h"

namespace {

void BM_AutoplayStage(benchmark::State& state) {
    int64_t frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        sim::Options o;
        o.stage = "1";
        o.stageNumber = 1;
        o.seed = seed++;
        o.autoplay = true;
        frames += sim::RunQuiet(o);
    }
    state.counters["frames_per_s"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayStage)->Unit(benchmark::kMillisecond);

// 9 x 9 in four colours with no line move: the check visits every cell
const char* const kDead[9] = {"GYRBGGRYB", "GGYRYBYRG", "RRBGBRGBG", "YBGGRRYBB", "GRYBYBGYR",
                              "GYYRGYRGY", "RBRBGGYBR", "BBGYRRBGG", "GRGBYRYRG"};

void BM_PossibleMoveCheck(benchmark::State& state) {
    sim::Options o;
    o.stage = "15";  // a full 9 x 9 board
    o.stageNumber = 15;
    sim::Session s(o);
    if (!s.mm) {
        state.SkipWithError("stage did not load");
        return;
    }
    const bool dead = state.range(0) != 0;
    if (dead)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                char c = kDead[y][x];
                Board* b = s.mm->GetBoard(x, y);
                if (b->m_Item)
                    b->m_Item->SetColor(c == 'R' ? ColorType::RED : c == 'Y' ? ColorType::YELLOW
                                        : c == 'G' ? ColorType::GREEN : ColorType::BLUE);
            }
    bool none = false;
    for (auto _ : state) {
        none = s.mm->ShufflingCheck();
        benchmark::DoNotOptimize(none);
    }
    state.SetLabel(none ? "no move: every cell checked" : "a move found");
}
BENCHMARK(BM_PossibleMoveCheck)->Arg(1)->Arg(0);

}  // namespace
