// quillaby-sim: plays one stage of the real game scene headless on the fixed tick and prints
// what happens as JSON Lines, for tests, tuning and stage validation.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tools/sim/SimRunner.h"

namespace {

// A run's start fills about 2 MB of fresh heap. The heap grows by that much at once and the
// kernel maps it in one call, instead of one page fault per page touched (costly in a VM).
void MapHeapAhead() {
    constexpr size_t kAhead = 3u << 20;
    mallopt(M_TOP_PAD, (int)kAhead);
    char* from = static_cast<char*>(sbrk(0));
    void* volatile block = std::malloc(64u << 10);  // more than the heap has left: it grows, by the pad too
    std::free(block);
    char* to = static_cast<char*>(sbrk(0));
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; an older kernel refuses it and the faults stay
#endif
    if (to > from) madvise(from, (size_t)(to - from), MADV_POPULATE_WRITE);
}

}  // namespace

int main(int argc, char** argv) {
    MapHeapAhead();
    sim::Options options;
    std::string error = sim::ParseArgs(argc, argv, options);
    if (!error.empty()) {
        std::fprintf(stderr, "quillaby-sim: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", sim::Usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("quillaby-sim %s\n", QUILLABY_VERSION);
        return 0;
    }
    std::ios::sync_with_stdio(false);
    return sim::Run(options, std::cout, std::cerr, true);
}
