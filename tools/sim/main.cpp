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

// A run's start fills about half a megabyte of malloc's heap (the small blocks behind operator
// new come from slabs on huge pages). It is mapped ahead in one call instead of one page fault
// per page first touched (costly in a VM); a run that needs more takes faults as before.
void MapHeapAhead() {
    mallopt(M_TOP_PAD, 512 << 10);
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
