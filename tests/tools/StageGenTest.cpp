// The stage files under data/Data/Stage are generated: tools/stagegen/stagegen.py, run again on
// the committed description (world.py, tuning.json), must write exactly the committed bytes,
// and every mechanic's first stage must have its tutorial page (data/Data/Tutorial).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/match/MatchProcess.h"

namespace fs = std::filesystem;

TEST(StageGen, CommittedWorldIsExactlyWhatTheDescriptionWrites) {
    fs::path dir = fs::path(testing::TempDir()) / ("stagegen-" + std::to_string(::getpid()));
    std::string script = fs::path(QUILLABY_DATA_DIR).parent_path() / "tools/stagegen/stagegen.py";
    ProcessResult r = RunProcess("/usr/bin/env", {"python3", script, "--check"}, dir);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("are exactly what the description writes"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no tutorial page"), std::string::npos) << r.out;
    fs::remove_all(dir);
}
