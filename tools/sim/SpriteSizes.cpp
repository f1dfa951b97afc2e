// quillaby-sprite-sizes OUT.cpp DATA_DIR: writes the size of every sprite of DATA_DIR/Sprites
// as the atlas reads it, a table quillaby-sim is built with, so its start opens no SVG (an
// open costs tens of microseconds on the build machines). The build makes it again whenever
// an SVG changes; a sprite the table does not list is read from its file as before.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SpriteAtlas.h"

namespace {

// a name the table can hold as it stands in a C++ string
bool Plain(const std::string& name) {
    for (char c : name)
        if ((unsigned char)c < 0x20 || (unsigned char)c >= 0x7F || c == '"' || c == '\\' || c == '?') return false;
    return !name.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillaby-sprite-sizes OUT.cpp DATA_DIR\n");
        return 2;
    }
    const std::string dir = argv[2];
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir + "/Sprites", ec))
        if (e.path().extension() == ".svg") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    std::string out =
        "// made by quillaby-sprite-sizes from the SVGs of the data folder at build time\n"
        "#include \"tools/sim/SpriteSizes.h\"\n\nnamespace {\n"
        "const engine::SpriteAtlas::KnownSize kSizes[] = {\n";
    size_t listed = 0;
    for (const std::string& name : names) {
        float w = 0, h = 0;
        // as the atlas would: no name with "..", only files that read as an SVG
        if (!Plain(name) || name.find("..") != std::string::npos) continue;
        if (engine::SpriteAtlas::ReadSvgSize(dir + "/Sprites/" + name + ".svg", w, h) != engine::SpriteAtlas::FileSize::Read)
            continue;
        char line[512];
        // hexadecimal: the floats come back exactly
        std::snprintf(line, sizeof line, "    {\"%s\", %af, %af},\n", name.c_str(), (double)w, (double)h);
        out += line;
        ++listed;
    }
    if (!listed) out += "    {\"\", 0, 0},\n";
    out += "};\n}  // namespace\n\nnamespace sim {\n"
           "const engine::SpriteAtlas::KnownSize* KnownSpriteSizes(size_t& count) {\n"
           "    count = " + std::to_string(listed) + ";\n    return kSizes;\n}\n}  // namespace sim\n";
    // written only when it changes, so a rebuild that changed no size compiles nothing
    std::string old;
    if (std::FILE* f = std::fopen(argv[1], "rb")) {
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) old.append(buf, n);
        std::fclose(f);
    }
    if (old == out) return 0;
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "quillaby-sprite-sizes: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
