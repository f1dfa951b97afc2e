// Quillaby: command line, back ends, run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/App.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::App app;
    app.RunFrames(1);
    std::printf("quillaby %s\n", QUILLABY_VERSION);
    return 0;
}
