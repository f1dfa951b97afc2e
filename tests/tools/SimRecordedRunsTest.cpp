// quillaby-sim prints the same bytes as when its runs were recorded (tools/sim/record_runs.py):
// every shipped stage autoplayed over a few seeds. Engine work must keep these; a gameplay
// change made on purpose records them again.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/match/MatchProcess.h"

namespace fs = std::filesystem;

namespace {

// One line of the fixture file: four fields parted by blanks, then the rest of the line as
// endLine, which may hold blanks itself.
struct Recorded {
    int stage = 0;
    int seed = 0;
    size_t lines = 0;
    std::string sha256, endLine;
};

std::vector<Recorded> Load() {
    std::vector<Recorded> out;
    std::ifstream in(fs::path(QUILLABY_TEST_DIR) / "tools/fixtures/sim_runs.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream ss(line);
        Recorded r;
        ss >> r.stage >> r.seed >> r.lines >> r.sha256;
        // std::ws drops the blanks after the digest, so that endLine can equal the printed line
        // exactly.
        std::getline(ss >> std::ws, r.endLine);
        // A line that does not begin with a positive stage number, such as an empty or a text
        // line, leaves stage at 0 and is skipped.
        if (r.stage > 0) out.push_back(r);
    }
    return out;
}

std::string Sha256(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string s;
    // Two hex digits a byte, high half first: 0x3f gives "3" and then "f".
    for (unsigned i = 0; i < len; ++i) s += {hex[md[i] >> 4], hex[md[i] & 15]};
    return s;
}

class SimRecordedRuns : public testing::TestWithParam<Recorded> {};

TEST_P(SimRecordedRuns, PrintTheRecordedBytes) {
    const Recorded& r = GetParam();
    // Stage, seed and process id are all in the name, so cases run in parallel do not share a
    // folder.
    fs::path dir = fs::path(testing::TempDir()) /
                   ("simrec-" + std::to_string(r.stage) + "-" + std::to_string(r.seed) + "-" + std::to_string(::getpid()));
    ProcessResult p = RunProcess(QUILLABY_SIM_BIN,
                                 {"--stage", std::to_string(r.stage), "--seed", std::to_string(r.seed), "--autoplay"}, dir);
    fs::remove_all(dir);
    ASSERT_EQ(p.code, 0) << p.err;
    std::vector<std::string> lines;
    // getline drops the line ends, so these lines serve the count and the last line only; the
    // digest is taken over the raw output.
    std::istringstream ss(p.out);
    for (std::string l; std::getline(ss, l);) lines.push_back(l);
    ASSERT_FALSE(lines.empty());
    // the end line first: it says what changed when the digest does
    EXPECT_EQ(lines.back(), r.endLine);
    EXPECT_EQ(lines.size(), r.lines);
    EXPECT_EQ(Sha256(p.out), r.sha256) << "stage " << r.stage << " seed " << r.seed
                                       << ": the output changed; if gameplay changed on purpose, record again "
                                          "with tools/sim/record_runs.py";
}

// Stage 3 with seed 7 is named stage3_seed7. Test names must be unique, so the fixture may hold a
// stage and seed pair only once.
INSTANTIATE_TEST_SUITE_P(Every, SimRecordedRuns, testing::ValuesIn(Load()), [](const auto& info) {
    return "stage" + std::to_string(info.param.stage) + "_seed" + std::to_string(info.param.seed);
});

}  // namespace
