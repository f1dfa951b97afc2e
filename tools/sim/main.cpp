// quillaby-sim: plays one stage of the real game scene headless on the fixed tick and prints
// what happens as JSON Lines, for tests, tuning and stage validation.
#include <cstdio>
#include <iostream>

#include "tools/sim/SimRunner.h"

int main(int argc, char** argv) {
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
