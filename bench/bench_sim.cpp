// quillaby-sim as its callers run it, one process per stage: the start alone (--max-moves 0)
// and stages 1-20 x seeds 1-5 autoplayed, simulated frames per wall second including every
// process start. Wall time; the processes' own CPU time is the cpu_ms counter.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

double ChildCpuMs() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// runs the sim, its stdout kept when out is given; false when it did not exit 0
bool RunSim(const std::vector<std::string>& args, std::string* out) {
    std::vector<char*> argv{const_cast<char*>(QUILLABY_SIM_BIN)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipefd[2];
    if (pipe(pipefd) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 1, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(pipefd[1]);
    char buf[65536];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;)
        if (out) out->append(buf, (size_t)n);
    close(pipefd[0]);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// the "frames" of the run's last line (its end line)
long long EndFrames(const std::string& out) {
    size_t at = out.rfind("\"frames\":");
    return at == std::string::npos ? 0 : std::stoll(out.substr(at + 9));
}

void BM_SimStart(benchmark::State& state) {
    double cpu0 = ChildCpuMs();
    for (auto _ : state)
        if (!RunSim({"--stage", "1", "--max-moves", "0"}, nullptr)) {
            state.SkipWithError("quillaby-sim failed");
            return;
        }
    state.counters["cpu_ms"] = (ChildCpuMs() - cpu0) / (double)state.iterations();
}
BENCHMARK(BM_SimStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SimStages1To20(benchmark::State& state) {
    long long frames = 0;
    double cpu0 = ChildCpuMs();
    for (auto _ : state)
        for (int stage = 1; stage <= 20; ++stage)
            for (int seed = 1; seed <= 5; ++seed) {
                std::string out;
                if (!RunSim({"--stage", std::to_string(stage), "--seed", std::to_string(seed), "--autoplay"}, &out)) {
                    state.SkipWithError("quillaby-sim failed");
                    return;
                }
                frames += EndFrames(out);
            }
    state.counters["frames_per_s"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = (ChildCpuMs() - cpu0) / (double)state.iterations();
}
BENCHMARK(BM_SimStages1To20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
