// quillaby-sim takes the sprites' sizes from the table the build made of data/Sprites: it
// must say what the files say, sprite for sprite, or the sim would lay out another scene.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "engine/Resources.h"
#include "engine/SpriteAtlas.h"
#include "tools/sim/SpriteSizes.h"

using engine::SpriteAtlas;

namespace {

struct Size {
    float w, h;
};

std::map<std::string, Size> Table() {
    size_t n = 0;
    const SpriteAtlas::KnownSize* t = sim::KnownSpriteSizes(n);
    std::map<std::string, Size> out;
    for (size_t i = 0; i < n; ++i) {
        // Strictly less also rules out a name listed twice, which the map below would merge
        // without a sign.
        if (i) EXPECT_LT(std::strcmp(t[i - 1].name, t[i].name), 0) << "the table must be sorted: " << t[i].name;
        out[t[i].name] = {t[i].width, t[i].height};
    }
    return out;
}

}  // namespace

TEST(SpriteSizes, TheBuildsTableListsEverySpriteThatReadsWithTheSizeItsFileGives) {
    engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    auto table = Table();
    size_t readable = 0;
    for (const std::string& name : SpriteAtlas::AllNames()) {
        float w = 0, h = 0;
        auto r = SpriteAtlas::ReadSvgSize(engine::Resources::DataPath("Sprites/" + name + ".svg"), w, h);
        auto it = table.find(name);
        // A file that gives no size must be absent from the table, and it is left out of the count
        // compared at the end.
        if (r != SpriteAtlas::FileSize::Read) {
            EXPECT_EQ(it, table.end()) << name << " does not read, yet the table lists it";
            continue;
        }
        ++readable;
        ASSERT_NE(it, table.end()) << name << " is missing from the table";
        // Compared bit for bit, with no tolerance: the table must hold the very float that reading
        // the file gives.
        EXPECT_EQ(std::memcmp(&it->second.w, &w, sizeof w), 0) << name;
        EXPECT_EQ(std::memcmp(&it->second.h, &h, sizeof h), 0) << name;
    }
    // Each readable sprite was found above, so a larger table would mean entries with no readable
    // file behind them.
    EXPECT_EQ(table.size(), readable);
    // Keeps the test from passing on an empty sprite folder, where both counts would be 0.
    EXPECT_GT(readable, 100u);
}

TEST(SpriteSizes, TheAtlasGivesTheSameSpritesWithTheTableAsFromTheFiles) {
    engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    size_t n = 0;
    const SpriteAtlas::KnownSize* t = sim::KnownSpriteSizes(n);
    const std::vector<std::string> names = {"ui_panel", "title_bg", "fx_ring", "item_rainbow", "no_such_sprite"};
    std::vector<const engine::Sprite*> fromTable, fromFiles;
    // The atlas is emptied before each round, so that Get makes the sprites again and does not
    // hand back those of the round before.
    SpriteAtlas::Clear();
    SpriteAtlas::UseKnownSizes(QUILLABY_DATA_DIR, t, n);
    for (auto& name : names) fromTable.push_back(SpriteAtlas::Get(name));
    // another data folder: the table is not used there
    SpriteAtlas::Clear();
    SpriteAtlas::UseKnownSizes("elsewhere", t, n);
    for (auto& name : names) fromFiles.push_back(SpriteAtlas::Get(name));
    // Takes the table out again so that later tests do not get it. The sprites gathered above are
    // still read after the Clear that follows.
    SpriteAtlas::UseKnownSizes("", nullptr, 0);
    SpriteAtlas::Clear();
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Both ways must agree on whether the sprite exists; one missing from both is a match and
        // has no fields to compare.
        ASSERT_EQ(fromTable[i] == nullptr, fromFiles[i] == nullptr);
        if (!fromTable[i]) continue;
        EXPECT_NE(fromTable[i], fromFiles[i]);  // made twice, once each way
        EXPECT_EQ(fromTable[i]->width, fromFiles[i]->width);
        EXPECT_EQ(fromTable[i]->height, fromFiles[i]->height);
        EXPECT_EQ(fromTable[i]->path, fromFiles[i]->path);
        EXPECT_EQ(fromTable[i]->border.left, fromFiles[i]->border.left);
        EXPECT_EQ(fromTable[i]->pixelsPerUnit, fromFiles[i]->pixelsPerUnit);
    }
    // The last name has no sprite, and having a table must not make one up.
    EXPECT_EQ(fromTable.back(), nullptr);
}
