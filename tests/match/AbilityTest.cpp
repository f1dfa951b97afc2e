#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "match/abilities/AbilityManager.h"
#include "match/effects/EffectManager.h"
#include "match/effects/TwinLineEffect.h"
#include "tests/match/StageFixture.h"

namespace {

using XY = std::pair<int, int>;
using Frames = std::map<XY, int>;

// Cells hit by abilities on a still, full board with no refill: the frame at which each
// cell's piece starts bursting tells which cells an ability reaches and when.
class AbilityTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        driver->refill = false;
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        abilities = AbilityManager::Get();
        nlohmann::json j;
        j["rows"] = std::vector<std::string>(9, ". . . . . . . . .");
        Lay(BuildStage(j));
        Fill();
    }

    // steps frames, noting the first frame each cell's piece is bursting (frame 0: the
    // trigger's own frame)
    Frames Watch(int frames) {
        Frames hit;
        for (int f = 0; f <= frames; ++f) {
            for (Board* b : grid.m_ListBoard)
                if (b->m_ItemBrusting && !hit.count({b->X, b->Y})) hit[{b->X, b->Y}] = f;
            app.Step();
        }
        return hit;
    }

    // what a swap of a onto b does when one of them combines
    void Combine(XY a, XY b) {
        Item::Swap_A = B(a.first, a.second)->m_Item;
        Item::Swap_B = B(b.first, b.second)->m_Item;
        if (Item::Swap_A->CheckCombine(Item::Swap_B->m_ItemType)) B(a.first, a.second)->CombineBrust(Item::Swap_B->m_ItemType);
        else B(b.first, b.second)->CombineBrust(Item::Swap_A->m_ItemType);
    }

    int Beams() const {
        auto it = pool->objectPools.find(&TwinLineEffect::Template());
        if (it == pool->objectPools.end()) return 0;
        int n = 0;
        for (auto* g : it->second) n += g->activeSelf() ? 1 : 0;
        return n;
    }

    EffectManager* effects = nullptr;
    AbilityManager* abilities = nullptr;
};

constexpr int F = 60;  // frames per second

// a walk from start toward (dx, dy) to the edge: its first cell at f0, then one frame each
// (or the big walk's first wait: first, then +1)
void Walk(Frames& e, XY start, int dx, int dy, int f0, int firstWait = 1) {
    int f = f0;
    for (int x = start.first, y = start.second, i = 0; x >= 0 && x < 9 && y >= 0 && y < 9; x += dx, y += dy, ++i) {
        if (!e.count({x, y}) || e[{x, y}] > f) e[{x, y}] = f;
        f += i == 0 ? firstWait : 1;
    }
}

void Ring(Frames& e, XY c, int r, int f) {
    for (int y = c.second - r; y <= c.second + r; ++y)
        for (int x = c.first - r; x <= c.first + r; ++x)
            if (x >= 0 && x < 9 && y >= 0 && y < 9 && std::max(std::abs(x - c.first), std::abs(y - c.second)) == r)
                if (!e.count({x, y})) e[{x, y}] = f;
}

struct Case {
    const char* name;
    std::vector<std::pair<XY, ItemType>> pieces;
    XY trigger;            // burst this cell, or with swapTo the pressed piece of a swap
    std::optional<XY> swapTo;
    XY runner;             // the piece that runs: its own cell is the source, not a hit
    int frames;            // how long to watch
    int tolerance;         // frames either way, where the ability waits whole seconds
    Frames (*expected)();
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Dump(const Frames& m) {
    std::string s;
    for (auto& [c, f] : m) s += "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")@" + std::to_string(f) + " ";
    return s;
}

const Case kCases[] = {
    {"row from the left edge", {{{0, 4}, ItemType::Line_X}}, {0, 4}, {}, {0, 4}, 12, 0,
     [] { Frames e; Walk(e, {1, 4}, 1, 0, 0); return e; }},
    {"column", {{{4, 4}, ItemType::Line_Y}}, {4, 4}, {}, {4, 4}, 12, 0,
     [] { Frames e; Walk(e, {4, 3}, 0, -1, 0); Walk(e, {4, 5}, 0, 1, 0); return e; }},
    {"cross diagonals", {{{4, 4}, ItemType::Line_C}}, {4, 4}, {}, {4, 4}, 12, 0,
     [] {
         Frames e;
         for (int dx : {-1, 1})
             for (int dy : {-1, 1}) Walk(e, {4 + dx, 4 + dy}, dx, dy, 0);
         return e;
     }},
    {"bomb area at 0.6 s, tips a wave later", {{{4, 4}, ItemType::Bomb}}, {4, 4}, {}, {4, 4}, 50, 2,
     [] {
         Frames e;
         Ring(e, {4, 4}, 1, 36);
         for (XY t : {XY{4, 2}, XY{4, 6}, XY{2, 4}, XY{6, 4}}) e[t] = 37;
         return e;
     }},
    {"bomb in a corner", {{{0, 0}, ItemType::Bomb}}, {0, 0}, {}, {0, 0}, 50, 2,
     [] {
         Frames e;
         Ring(e, {0, 0}, 1, 36);
         e[{0, 2}] = 37, e[{2, 0}] = 37;
         return e;
     }},
    {"row + column: both through the meeting cell", {{{3, 4}, ItemType::Line_X}, {{4, 4}, ItemType::Line_Y}}, {3, 4}, XY{4, 4}, {3, 4}, 12, 0,
     [] {
         Frames e;
         e[{4, 4}] = 0;  // consumed
         Walk(e, {2, 4}, -1, 0, 1);
         Walk(e, {5, 4}, 1, 0, 0);
         Walk(e, {4, 3}, 0, -1, 0);
         Walk(e, {4, 5}, 0, 1, 0);
         return e;
     }},
    {"row + cross: row, column and diagonals", {{{3, 4}, ItemType::Line_X}, {{4, 4}, ItemType::Line_C}}, {3, 4}, XY{4, 4}, {4, 4}, 12, 0,
     [] {
         Frames e;
         e[{3, 4}] = 0;  // the row piece is consumed; the cross runs on its own cell
         Walk(e, {2, 4}, -1, 0, 1);
         Walk(e, {5, 4}, 1, 0, 0);
         Walk(e, {4, 3}, 0, -1, 0);
         Walk(e, {4, 5}, 0, 1, 0);
         for (int dx : {-1, 1})
             for (int dy : {-1, 1}) Walk(e, {4 + dx, 4 + dy}, dx, dy, 0);
         return e;
     }},
    {"cross + cross", {{{3, 4}, ItemType::Line_C}, {{4, 4}, ItemType::Line_C}}, {3, 4}, XY{4, 4}, {3, 4}, 12, 0,
     [] {
         Frames e;
         e[{4, 4}] = 0;
         Walk(e, {2, 4}, -1, 0, 1);
         Walk(e, {5, 4}, 1, 0, 0);
         Walk(e, {4, 3}, 0, -1, 0);
         Walk(e, {4, 5}, 0, 1, 0);
         for (int dx : {-1, 1})
             for (int dy : {-1, 1}) Walk(e, {4 + dx, 4 + dy}, dx, dy, 0);
         return e;
     }},
    {"bomb + bomb: three rings around the meeting cell from 0.9 s", {{{3, 4}, ItemType::Bomb}, {{4, 4}, ItemType::Bomb}}, {3, 4}, XY{4, 4}, {3, 4}, 80, 2,
     [] {
         Frames e;
         e[{4, 4}] = 54;
         for (int r = 1; r <= 3; ++r) Ring(e, {4, 4}, r, 54 + 6 * (r - 1));
         e.erase({3, 4});
         return e;
     }},
    {"bomb + row: three rows and three columns at 0.4 s", {{{3, 4}, ItemType::Bomb}, {{4, 4}, ItemType::Line_X}}, {3, 4}, XY{4, 4}, {3, 4}, 50, 2,
     [] {
         Frames e;
         e[{4, 4}] = 24;
         const XY l{3, 4}, t{4, 3}, r{5, 4}, b{4, 5};
         for (XY s : {l, t, r}) Walk(e, s, 0, -1, 24);
         for (XY s : {l, b, r}) Walk(e, s, 0, 1, 24);
         for (XY s : {t, r, b}) Walk(e, s, 1, 0, 24);
         for (XY s : {t, l, b}) Walk(e, s, -1, 0, 24);
         e.erase({3, 4});
         return e;
     }},
    {"line piece pressed onto a bomb: the bomb runs it", {{{3, 4}, ItemType::Line_Y}, {{4, 4}, ItemType::Bomb}}, {3, 4}, XY{4, 4}, {4, 4}, 50, 2,
     [] {
         Frames e;
         e[{3, 4}] = 24;
         const XY l{3, 4}, t{4, 3}, r{5, 4}, b{4, 5};
         for (XY s : {l, t, r}) Walk(e, s, 0, -1, 24);
         for (XY s : {l, b, r}) Walk(e, s, 0, 1, 24);
         for (XY s : {t, r, b}) Walk(e, s, 1, 0, 24);
         for (XY s : {t, l, b}) Walk(e, s, -1, 0, 24);
         e.erase({4, 4});
         return e;
     }},
    {"bomb + cross: three diagonals each way", {{{3, 4}, ItemType::Bomb}, {{4, 4}, ItemType::Line_C}}, {3, 4}, XY{4, 4}, {3, 4}, 50, 2,
     [] {
         Frames e;
         e[{4, 4}] = 24;
         const XY t{4, 3}, l{3, 4}, r{5, 4}, b{4, 5};
         for (XY s : {t, l, XY{3, 3}}) Walk(e, s, -1, -1, 24, 4);
         for (XY s : {b, r, XY{5, 5}}) Walk(e, s, 1, 1, 24, 4);
         for (XY s : {t, r, XY{5, 3}}) Walk(e, s, 1, -1, 24, 4);
         for (XY s : {b, l, XY{3, 5}}) Walk(e, s, -1, 1, 24, 4);
         e.erase({3, 4});
         return e;
     }},
};

class AbilityCaseTest : public AbilityTest, public ::testing::WithParamInterface<Case> {};

TEST_P(AbilityCaseTest, HitsItsCellsInOrderWithItsTiming) {
    const Case& c = GetParam();
    for (auto& [at, type] : c.pieces) Put(at.first, at.second, type, ColorType::GREEN);
    if (c.swapTo) Combine(c.trigger, *c.swapTo);
    else B(c.trigger.first, c.trigger.second)->Brust(true, 0, true, false);
    Frames got = Watch(c.frames);
    EXPECT_EQ(got[c.runner], 0);
    got.erase(c.runner);
    Frames want = c.expected();
    std::set<XY> gotCells, wantCells;
    for (auto& [k, v] : got) gotCells.insert(k);
    for (auto& [k, v] : want) wantCells.insert(k);
    EXPECT_EQ(gotCells, wantCells) << "got  " << Dump(got) << "\nwant " << Dump(want);
    for (auto& [cell, f] : want)
        if (got.count(cell)) {
            EXPECT_LE(std::abs(got[cell] - f), c.tolerance)
                << "(" << cell.first << "," << cell.second << ") at " << got[cell] << ", want " << f;
        }
}

INSTANTIATE_TEST_SUITE_P(Abilities, AbilityCaseTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum((unsigned char)*p) ? *p : '_';
    return n;
});

TEST_F(AbilityTest, WalksStopAtASpiralAndLeaveTheBoardEdgeOut) {
    Put(1, 4, ItemType::Line_X, ColorType::RED);
    Put(5, 4, ItemType::Spiral, ColorType::None);
    B(1, 4)->Brust(true, 0, true, false);
    Frames got = Watch(12);
    EXPECT_TRUE(got.count({0, 4}));  // the short walk to the edge
    EXPECT_TRUE(got.count({5, 4}));  // the spiral takes the shot ...
    EXPECT_FALSE(got.count({6, 4}));  // ... and stops it
    EXPECT_FALSE(got.count({7, 4}));
    EXPECT_EQ(Beams(), 1);
}

TEST_F(AbilityTest, AShotFromJamSpreadsItAndATreeStopsIt) {
    nlohmann::json j;
    j["rows"] = std::vector<std::string>(9, ". . . . . . . . .");
    j["rows"][4] = ". . . . . . T . .";
    j["legend"] = {{"T", {{"panels", {"Default_Full", "S_Tree"}}}}};
    Lay(BuildStage(j));
    Fill();
    Put(2, 4, ItemType::Line_X, ColorType::RED);
    B(2, 4)->m_IsJamBoard = true;
    B(2, 4)->Brust(true, 0, true, false);
    Frames got = Watch(12);
    for (int x : {0, 1, 3, 4, 5}) {
        EXPECT_TRUE(got.count({x, 4})) << x;
        EXPECT_TRUE(B(x, 4)->m_IsJamBoard) << x;
    }
    EXPECT_FALSE(got.count({7, 4}));  // behind the tree
    EXPECT_FALSE(got.count({8, 4}));
    EXPECT_FALSE(B(7, 4)->m_IsJamBoard);
    EXPECT_FALSE(B(3, 3)->m_IsJamBoard);
}

TEST_F(AbilityTest, ASpecialPieceReachedTwiceFiresOnce) {
    // a column and a row both reach the row piece at (4,5) in the same frame
    Put(4, 1, ItemType::Line_Y, ColorType::RED);
    Put(0, 5, ItemType::Line_X, ColorType::BLUE);
    Put(4, 5, ItemType::Line_X, ColorType::GREEN);
    B(4, 1)->Brust(true, 0, true, false);
    B(0, 5)->Brust(true, 0, true, false);
    Frames got = Watch(14);
    EXPECT_EQ(got[XY(4, 5)], 3);
    EXPECT_EQ(Beams(), 3);  // two triggers and the reached piece, once
    EXPECT_TRUE(got.count({8, 5}));
}

}  // namespace
