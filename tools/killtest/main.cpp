// quillaby-killtest [--kills N] [--seed S] [--dir DIR]: the store kill test (StoreKillTest.h)
// with N SIGKILLs (default 1000). Prints one line of figures; exits 1 on any torn, mixed or
// unreadable store.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/killtest/StoreKillTest.h"

// Exits 0 when the result is ok, 1 on a fault or when no temporary folder can be made, and 2 on
// bad usage.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    StoreKillTest t;
    t.kills = 1000;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value, so the loop does not read it as an option; a missing value ends
        // the process here.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quillaby-killtest: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--kills") t.kills = std::atoi(value().c_str());
        else if (a == "--seed") t.seed = (uint32_t)std::strtoul(value().c_str(), nullptr, 10);
        else if (a == "--dir") dir = value();
        else {
            std::fprintf(stderr, "usage: quillaby-killtest [--kills N] [--seed S] [--dir DIR]\n");
            return 2;
        }
    }
    // atoi gives 0 for text that is not a number, so "--kills abc" is turned down here too.
    if (t.kills < 1) {
        std::fprintf(stderr, "quillaby-killtest: --kills must be at least 1\n");
        return 2;
    }
    bool own = dir.empty();
    if (own) {
        // mkdtemp writes the final name over the X characters in place, so it needs a writable
        // buffer and tmpl then holds the real path.
        std::string tmpl = (fs::temp_directory_path() / "quillaby-killtest-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return 1;
        dir = tmpl;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    t.folder = dir;
    // The steady clock does not jump when the system time is changed.
    auto start = std::chrono::steady_clock::now();
    auto r = t.Run();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kills %d, during a save %d (finished at the next start %d), generations written %ld, "
                "torn or unreadable %d, mixed generations %d, went back %d, wrong prev %d, %.1f s\n",
                r.kills, r.midSave, r.finished, r.saves, r.torn, r.mixed, r.wentBack, r.badPrev, secs);
    if (!r.firstFault.empty()) std::printf("first fault: %s\n", r.firstFault.c_str());
    // Only a folder made here is deleted; one given with --dir keeps its files for a look
    // afterwards.
    if (own) fs::remove_all(dir, ec);
    return r.ok() ? 0 : 1;
}
