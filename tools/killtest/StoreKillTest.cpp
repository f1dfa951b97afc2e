/*
 * Forks a child that rewrites a preference store without pause, kills it at a seeded random
 * moment, then opens the same folder in the parent and checks what survived. Every value carries
 * its generation number, so the checker can tell one whole save from a blend of two. The folder
 * carries state from one round to the next: each child goes on from the generation it finds there,
 * and lastGen is the floor the next round is held to.
 */
#include "tools/killtest/StoreKillTest.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "nlohmann/json.hpp"

namespace {

const std::string kPad(120, 'x');
// Value(3, 2) is "g3:k2:" and then the 120 pad characters.
std::string Value(long gen, int key) { return "g" + std::to_string(gen) + ":k" + std::to_string(key) + ":" + kPad; }

[[noreturn]] void Writer(const std::string& folder, int keys, int readyFd) {
    engine::Log::SetStderr(false);
    engine::FilePrefsStore s(folder);
    s.Load();
    // Counting resumes from the stored generation, so numbers keep rising across kills; a store
    // without "gen" starts at 0 and saves 1 first.
    long gen = std::atol(s.Get("gen").value_or("0").c_str());
    for (bool first = true;; first = false) {
        ++gen;
        for (int k = 0; k < keys; ++k) s.Set("k" + std::to_string(k), Value(gen, k));
        s.Set("gen", std::to_string(gen));
        s.Save();
        if (first) {
            char c = 1;
            (void)!::write(readyFd, &c, 1);
        }
    }
}

// the generation a store file holds whole, or -1
long WholeGeneration(const std::map<std::string, std::string>& values, int keys) {
    auto it = values.find("gen");
    // With 40 keys the map must hold exactly 41 entries, so a surplus key fails just as a missing
    // one does.
    if (it == values.end() || values.size() != (size_t)keys + 1) return -1;
    long gen = std::atol(it->second.c_str());
    for (int k = 0; k < keys; ++k) {
        auto v = values.find("k" + std::to_string(k));
        if (v == values.end() || v->second != Value(gen, k)) return -1;
    }
    return gen;
}

}  // namespace

StoreKillTest::Result StoreKillTest::Run() const {
    namespace fs = std::filesystem;
    Result r;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> waitUs(0, maxWaitUs);
    long lastGen = 0;
    // Each fault is counted, but only the first is described. r.kills already includes the current
    // round, so the text counts from 1.
    auto fault = [&](int& counter, const std::string& what) {
        ++counter;
        if (r.firstFault.empty()) r.firstFault = "kill " + std::to_string(r.kills) + ": " + what;
    };
    const fs::path file = fs::path(folder) / "prefs.json";
    for (int i = 0; i < kills; ++i) {
        int ready[2];
        if (::pipe(ready) != 0) break;
        pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            ::close(ready[0]);
            Writer(folder, keys, ready[1]);
        }
        ::close(ready[1]);
        char c = 0;
        // The parent has closed its own write end, so a child that dies before its first save
        // gives end of file here instead of a read that blocks forever.
        bool started = ::read(ready[0], &c, 1) == 1;  // it has saved once: the kill lands in the loop
        ::close(ready[0]);
        if (started) ::usleep((useconds_t)waitUs(rng));
        ::kill(pid, SIGKILL);
        // Waiting for the child ensures it is gone before its files are examined.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ++r.kills;
        std::error_code ec;
        // Looked at before Load, since opening the store may finish the save and remove these
        // files.
        bool tmpLeft = fs::exists(file.string() + ".tmp", ec) || fs::exists(file.string() + ".prev.tmp", ec);
        if (tmpLeft) ++r.midSave;
        if (fs::exists(file.string() + ".prev.tmp", ec)) ++r.finished;

        engine::Log::SetStderr(false);
        engine::FilePrefsStore s(folder);
        bool loaded = s.Load();
        if (!loaded || fs::exists(file.string() + ".bad", ec)) {
            fault(r.torn, "prefs.json did not load whole");
            // Removed so the next round does not count the same file again.
            fs::remove(file.string() + ".bad", ec);
            continue;
        }
        long gen = WholeGeneration(s.Values(), keys);
        if (gen < 0) {
            fault(r.mixed, "prefs.json holds no whole generation");
            continue;
        }
        if (gen < lastGen) fault(r.wentBack, "generation " + std::to_string(gen) + " after " + std::to_string(lastGen));
        // Generation 1 has no predecessor to compare with.
        if (gen > 1) {
            auto text = engine::FileIO::ReadAll(file.string() + ".prev");
            // With exceptions off, bad or absent text parses to a non-object, values stays empty
            // and the check yields -1, which never equals gen - 1 here.
            auto prev = nlohmann::json::parse(text.value_or(""), nullptr, false);
            std::map<std::string, std::string> values;
            if (prev.is_object())
                for (auto& [k, v] : prev.items())
                    if (v.is_string()) values[k] = v.get<std::string>();
            if (WholeGeneration(values, keys) != gen - 1)
                fault(r.badPrev, "prefs.json.prev is not generation " + std::to_string(gen - 1));
        }
        // The maximum keeps the floor in place after a step back.
        lastGen = std::max(lastGen, gen);
    }
    r.saves = lastGen;
    return r;
}
