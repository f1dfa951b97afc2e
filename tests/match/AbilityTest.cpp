/*
 * Checks which cells the special pieces reach on a 9 x 9 board, and in which frame. A test lays a
 * stage, fills it, puts its pieces on, triggers a burst or a swap, and then steps the app while
 * noting the first frame in which each cell is marked as bursting. The table-driven ability tests
 * compare that record with maps built by Walk and Ring, which restate the spreading rules
 * independently of the game code. Butterfly tests also read the flags a flight sets on its target,
 * and the rainbow and ghost tests follow pieces as they are replaced and set off. Times are
 * counted in frames at 60 a second, so 0.6 s is 36.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "match/abilities/AbilityManager.h"
#include "match/effects/EffectManager.h"
#include "match/effects/TwinLineEffect.h"
#include "engine/SpriteRenderer.h"
#include "match/pieces/ButterFlyItem.h"
#include "tests/match/StageFixture.h"

namespace {

using XY = std::pair<int, int>;
using Frames = std::map<XY, int>;

// Cells hit by abilities on a still, full board with no refill: the frame at which each
// cell's piece starts bursting tells which cells an ability reaches and when.
class AbilityTest : public StageFixture {
protected:
    // Refill is off so that no new pieces arrive and set off bursts of their own, which would blur
    // the record of hits. The manager has to be pointed at this test's grid before an ability
    // runs, and the stage is laid before Fill because the pieces need cells to stand in.
    void SetUp() override {
        StageFixture::SetUp();
        driver->refill = false;
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        abilities = AbilityManager::Get();
        abilities->m_Grid = &grid;
        nlohmann::json j;
        j["rows"] = std::vector<std::string>(9, ". . . . . . . . .");
        Lay(BuildStage(j));
        Fill();
    }

    // steps frames, noting the first frame each cell's piece is bursting (frame 0: the
    // trigger's own frame)
    Frames Watch(int frames) {
        // The board is read before each step, so frame 0 is the state the trigger itself left
        // behind, and a hit at frame f was there after f steps. Only the first sighting counts; a
        // cell that stays marked or is hit again keeps its earlier frame.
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
        // The pressed piece gets the first say: if it can combine with the other's type, the swap
        // runs on its cell, otherwise on the other cell. A row pressed onto a column runs at the
        // row's cell, but a line piece pressed onto a bomb runs at the bomb's. Both swap pieces
        // are recorded first, as each branch reads them.
        Item::Swap_A = B(a.first, a.second)->m_Item;
        Item::Swap_B = B(b.first, b.second)->m_Item;
        if (Item::Swap_A->CheckCombine(Item::Swap_B->m_ItemType)) B(a.first, a.second)->CombineBrust(Item::Swap_B->m_ItemType);
        else B(b.first, b.second)->CombineBrust(Item::Swap_A->m_ItemType);
    }

    // like Watch, but a flight's reservation (which also sets the fall flag) is not a hit
    Frames Landings(int frames) {
        // A reserved cell has the bursting flag and the fall flag set together, so asking for a
        // clear fall flag leaves it out until the butterfly arrives.
        Frames got;
        for (int f = 0; f <= frames; ++f) {
            for (Board* b : grid.m_ListBoard)
                if (b->m_ItemBrusting && !b->m_DropAnim && !got.count({b->X, b->Y})) got[{b->X, b->Y}] = f;
            app.Step();
        }
        return got;
    }

    // The pool lists its objects whether in use or not, so only active ones are counted as beams.
    // A template without an entry has not been pooled yet, which gives 0.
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
    // Example with a first wait of 4, as in the bomb and cross swap: starting at frame 24 the
    // cells are due at 24, 28, 29, 30 and so on. A start outside the board adds nothing, so
    // callers need not check the edges.
    int f = f0;
    for (int x = start.first, y = start.second, i = 0; x >= 0 && x < 9 && y >= 0 && y < 9; x += dx, y += dy, ++i) {
        // Where walks cross, the earliest arrival is kept, because the watcher also notes just the
        // first hit.
        if (!e.count({x, y}) || e[{x, y}] > f) e[{x, y}] = f;
        f += i == 0 ? firstWait : 1;
    }
}

// Adds the cells whose larger distance in x or y from the centre is exactly r, a square outline
// clipped to the board. Around (0, 0) with r 1 that leaves three cells: (1, 0), (0, 1) and (1, 1).
// A cell that already has a frame keeps it, so inner rings should be added first.
void Ring(Frames& e, XY c, int r, int f) {
    for (int y = c.second - r; y <= c.second + r; ++y)
        for (int x = c.first - r; x <= c.first + r; ++x)
            if (x >= 0 && x < 9 && y >= 0 && y < 9 && std::max(std::abs(x - c.first), std::abs(y - c.second)) == r)
                if (!e.count({x, y})) e[{x, y}] = f;
}

// One ability to try: the pieces to put on, how to set them off, and the hits to expect. Without
// swapTo the trigger cell is burst directly; with it the two cells go through Combine.
struct Case {
    const char* name;
    std::vector<std::pair<XY, ItemType>> pieces;
    XY trigger;            // burst this cell, or with swapTo the pressed piece of a swap
    std::optional<XY> swapTo;
    XY runner;             // the piece that runs: its own cell is the source, not a hit
    int frames;            // how long to watch
    int tolerance;         // frames either way, where the ability waits whole seconds
    // A plain function pointer, so the table's lambdas cannot capture; each builds its map when
    // the test asks for it.
    Frames (*expected)();
};

// googletest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Dump(const Frames& m) {
    std::string s;
    for (auto& [c, f] : m) s += "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")@" + std::to_string(f) + " ";
    return s;
}

// Line pieces act at once and are held to the exact frame. Cases that begin with a wait in seconds
// get 2 frames either way: 0.4 s is due at 24, 0.6 s at 36 and 0.9 s at 54.
const Case kCases[] = {
    {"row from the left edge", {{{0, 4}, ItemType::Line_X}}, {0, 4}, {}, {0, 4}, 12, 0,
     [] { Frames e; Walk(e, {1, 4}, 1, 0, 0); return e; }},
    {"column", {{{4, 4}, ItemType::Line_Y}}, {4, 4}, {}, {4, 4}, 12, 0,
     [] { Frames e; Walk(e, {4, 3}, 0, -1, 0); Walk(e, {4, 5}, 0, 1, 0); return e; }},
    {"cross diagonals", {{{4, 4}, ItemType::Line_C}}, {4, 4}, {}, {4, 4}, 12, 0,
     [] {
         // Four walks, one per diagonal, each starting next to the piece. From (4, 4) each arm has
         // four cells, at frames 0 to 3.
         Frames e;
         for (int dx : {-1, 1})
             for (int dy : {-1, 1}) Walk(e, {4 + dx, 4 + dy}, dx, dy, 0);
         return e;
     }},
    {"bomb area at 0.6 s, tips a wave later", {{{4, 4}, ItemType::Bomb}}, {4, 4}, {}, {4, 4}, 50, 2,
     [] {
         Frames e;
         Ring(e, {4, 4}, 1, 36);
         // Only the four cells straight out at distance 2 are hit. A full ring of radius 2 would
         // wrongly add the twelve others at that distance.
         for (XY t : {XY{4, 2}, XY{4, 6}, XY{2, 4}, XY{6, 4}}) e[t] = 37;
         return e;
     }},
    {"bomb in a corner", {{{0, 0}, ItemType::Bomb}}, {0, 0}, {}, {0, 0}, 50, 2,
     [] {
         Frames e;
         Ring(e, {0, 0}, 1, 36);
         // In the corner two of the four tips fall off the board, leaving one down the column and
         // one along the row.
         e[{0, 2}] = 37, e[{2, 0}] = 37;
         return e;
     }},
    {"row + column: both through the meeting cell", {{{3, 4}, ItemType::Line_X}, {{4, 4}, ItemType::Line_Y}}, {3, 4}, XY{4, 4}, {3, 4}, 12, 0,
     [] {
         Frames e;
         e[{4, 4}] = 0;  // consumed
         // The row spreads from the meeting cell (4, 4), not from the runner at (3, 4). Leftward
         // it passes the runner at frame 0 and so reaches (2, 4) at 1, while (5, 4) on the other
         // side is hit at 0.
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
         // The diagonals start from (4, 4), where the cross itself stands, so unlike the row they
         // have no extra cell to pass.
         for (int dx : {-1, 1})
             for (int dy : {-1, 1}) Walk(e, {4 + dx, 4 + dy}, dx, dy, 0);
         return e;
     }},
    {"cross + cross", {{{3, 4}, ItemType::Line_C}, {{4, 4}, ItemType::Line_C}}, {3, 4}, XY{4, 4}, {3, 4}, 12, 0,
     [] {
         Frames e;
         // The hits match those of row and cross, but the roles are exchanged: the pressed piece
         // runs the swap and the cell at (4, 4) is the consumed one.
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
         // The rings are 6 frames apart, at 54, 60 and 66. Together with the centre they cover x
         // and y from 1 to 7, 49 cells, less the runner, which lies on the first ring and is
         // erased afterwards.
         for (int r = 1; r <= 3; ++r) Ring(e, {4, 4}, r, 54 + 6 * (r - 1));
         e.erase({3, 4});
         return e;
     }},
    {"bomb + row: three rows and three columns at 0.4 s", {{{3, 4}, ItemType::Bomb}, {{4, 4}, ItemType::Line_X}}, {3, 4}, XY{4, 4}, {3, 4}, 50, 2,
     [] {
         Frames e;
         e[{4, 4}] = 24;
         // The four neighbours of the meeting cell are the starting points, and each direction
         // uses three of them to cover three lines. (3, 3) is the second cell both of the walk up
         // from l and of the walk left from t, so either way it is due at 25.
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
         // The area is centred on (4, 4) as in the case before, but the bomb now stands there as
         // the source, and the pressed line piece at (3, 4) is an ordinary hit.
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
         // Each direction has three parallel diagonals, one from the corner cell and one from each
         // neighbour beside it. Up and to the left they start at (3, 3), (4, 3) and (3, 4) at
         // frame 24; the longer first wait puts (2, 2), (3, 2) and (2, 3) at 28.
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
    // The running piece's own cell is dropped because the expected maps describe only the cells it
    // hits.
    got.erase(c.runner);
    Frames want = c.expected();
    std::set<XY> gotCells, wantCells;
    for (auto& [k, v] : got) gotCells.insert(k);
    for (auto& [k, v] : want) wantCells.insert(k);
    // Cells are compared before times, so a missing or extra cell shows up with both full maps.
    // The loop below checks the timing only of cells that were hit, since looking up a missing one
    // would insert it as frame 0.
    EXPECT_EQ(gotCells, wantCells) << "got  " << Dump(got) << "\nwant " << Dump(want);
    for (auto& [cell, f] : want)
        if (got.count(cell)) {
            EXPECT_LE(std::abs(got[cell] - f), c.tolerance)
                << "(" << cell.first << "," << cell.second << ") at " << got[cell] << ", want " << f;
        }
}

INSTANTIATE_TEST_SUITE_P(Abilities, AbilityCaseTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    // googletest accepts only letters, digits and underscores in these names, and they must be
    // unique. "cross + cross" becomes "cross___cross", so two names differing only in punctuation
    // would collide.
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum((unsigned char)*p) ? *p : '_';
    return n;
});

TEST_F(AbilityTest, WalksStopAtASpiralAndLeaveTheBoardEdgeOut) {
    Put(1, 4, ItemType::Line_X, ColorType::RED);
    Put(5, 4, ItemType::Spiral, ColorType::None);
    // The long arm reaches (2, 4) at frame 0 and the spiral at 3. Without the spiral (6, 4) would
    // be hit at 4 and (7, 4) at 5, well inside the 12 frames watched.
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
    // Cells stand at every second character, so the T at index 12 is column 6.
    j["rows"][4] = ". . . . . . T . .";
    j["legend"] = {{"T", {{"panels", {"Default_Full", "S_Tree"}}}}};
    Lay(BuildStage(j));
    Fill();
    Put(2, 4, ItemType::Line_X, ColorType::RED);
    // The source cell is jammed before the burst, as the shot carries jam only if it starts from
    // it.
    B(2, 4)->m_IsJamBoard = true;
    B(2, 4)->Brust(true, 0, true, false);
    Frames got = Watch(12);
    // The row on both sides of the source, up to the tree at x 6. The source at x 2 is left out
    // because it had its jam from the start.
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
    // Both shots need the same time: the column goes through (4, 2), (4, 3) and (4, 4) at frames 0
    // to 2, the row through (1, 5), (2, 5) and (3, 5), and both arrive at (4, 5) at frame 3.
    Put(0, 5, ItemType::Line_X, ColorType::BLUE);
    Put(4, 5, ItemType::Line_X, ColorType::GREEN);
    B(4, 1)->Brust(true, 0, true, false);
    B(0, 5)->Brust(true, 0, true, false);
    Frames got = Watch(14);
    EXPECT_EQ(got[XY(4, 5)], 3);
    EXPECT_EQ(Beams(), 3);  // two triggers and the reached piece, once
    EXPECT_TRUE(got.count({8, 5}));
}

// ---- butterflies ----------------------------------------------------------------------------

// flying butterflies: active butterfly pieces that no cell holds
int Flying(ObjectPool* pool, BoardGrid& grid) {
    // Pieces on the board are active pool objects too, so the count takes all active butterflies
    // and then subtracts those held by a cell. What is left is in the air. Without a pool for the
    // template there is nothing to count.
    auto it = pool->objectPools.find(ItemManager::Template(ItemType::Butterfly));
    if (it == pool->objectPools.end()) return 0;
    int n = 0;
    for (auto* g : it->second)
        if (g->activeSelf()) ++n;
    for (Board* b : grid.m_ListBoard)
        if (b->m_Item && b->m_Item->m_ItemType == ItemType::Butterfly) --n;
    return n;
}

// Replaces the piece of a cell: the old one goes first, then the new one is made in its place. It
// takes the grid as an argument so that the captureless setup lambdas in the tables can use it.
Item* PutAt(BoardGrid& g, int x, int y, ItemType type, ColorType color) {
    g.GetBoard(x, y)->ItemDestroy();
    return g.GetBoard(x, y)->GenItem(type, color, 0, false, false, false);
}

// One board and goal list, with the cells a butterfly may pick as its target.
struct TargetCase {
    const char* name;
    std::vector<std::string> rows;  // drawn over the full board; W wafer, K bread, J jam
    std::vector<MissionInfo> goals;
    bool jam;
    // Runs after the board is filled, so it can swap pieces or mark cells busy; null leaves the
    // board as filled.
    std::function<void(BoardGrid&)> setup;
    std::set<XY> expected;  // every target lies here; with up to four cells, each is drawn
    bool whole = false;     // expected: every cell but the ones listed
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

using MI = MissionInfo;
constexpr MissionType N = MissionType::OrderN;
std::vector<std::string> Board9(std::vector<std::pair<XY, char>> marks = {}, char fill = '.') {
    // A row is 17 characters, nine cells with spaces between them, so column x sits at index 2 *
    // x. A mark at (6, 6) goes to index 12 of row 6.
    std::vector<std::string> rows(9, std::string(17, ' '));
    for (auto& r : rows)
        for (int x = 0; x < 9; ++x) r[2 * x] = fill;
    for (auto [at, c] : marks) rows[at.second][2 * at.first] = c;
    return rows;
}

// The cases set a weaker choice beside the expected one. In the first, the wafer goal is listed
// ahead of the candy bar and a wafer lies at (6, 6), yet only the caged cells (2, 3) and (3, 3)
// may be drawn.
const TargetCase kTargets[] = {
    {"an open candy-bar goal: its caged cells, before wafer",
     Board9({{{2, 3}, 'a'}, {{3, 3}, 'b'}, {{6, 6}, 'W'}}), {{N, MissionKind::Wafer, 1}, {N, MissionKind::CandyBar, 1}},
     false, nullptr, {{2, 3}, {3, 3}}},
    {"a wafer goal comes before the goals in list order", Board9({{{2, 2}, 'W'}, {{6, 6}, 'W'}}),
     {{N, MissionKind::Red, 5}, {N, MissionKind::Wafer, 2}}, false, nullptr, {{2, 2}, {6, 6}}},
    {"a butterfly from jam flies to a cell jam can cover, before food",
     Board9({{{1, 1}, '.'}, {{7, 7}, '.'}}, 'J'), {{N, MissionKind::StrawberryCake, 1}}, true,
     [](BoardGrid& g) { PutAt(g, 4, 0, ItemType::Misson_Food1, ColorType::None); }, {{1, 1}, {7, 7}}},
    {"food: the cell its piece falls into", Board9(), {{N, MissionKind::StrawberryCake, 1}, {N, MissionKind::Red, 9}},
     false, [](BoardGrid& g) { PutAt(g, 4, 0, ItemType::Misson_Food1, ColorType::None); }, {{4, 1}}},
    {"an open candy-bar goal with no candy bar falls through to the goals in order", Board9(),
     {{N, MissionKind::CandyBar, 3}, {N, MissionKind::Wafer, 0}, {N, MissionKind::Spiral, 1}}, false,
     [](BoardGrid& g) { PutAt(g, 1, 7, ItemType::Spiral, ColorType::None); }, {{1, 7}}},
    {"a colour goal takes ordinary pieces of its colour only", Board9(), {{N, MissionKind::Blue, 4}}, false,
     [](BoardGrid& g) {
         // Everything turns red first, so no blue piece left over from the random fill can become
         // a candidate.
         for (Board* b : g.m_ListBoard) PutAt(g, b->X, b->Y, ItemType::Normal, ColorType::RED);
         PutAt(g, 1, 1, ItemType::Normal, ColorType::BLUE);
         PutAt(g, 2, 2, ItemType::Normal, ColorType::BLUE);
         // The right colour but a line piece, so it must not be drawn.
         PutAt(g, 0, 0, ItemType::Line_X, ColorType::BLUE);
         // The flag belongs to the cell and not to the piece, so it is set here and the blue piece
         // is then put into a cell that is already busy.
         g.GetBoard(3, 3)->m_ItemBrusting = true;
         PutAt(g, 3, 3, ItemType::Normal, ColorType::BLUE);  // bursting already
     },
     {{1, 1}, {2, 2}}},
    {"no bottle goal at all: the keys", Board9(), {{N, MissionKind::Red, 0}}, false,
     [](BoardGrid& g) { PutAt(g, 3, 3, ItemType::Key, ColorType::RED); }, {{3, 3}}},
    {"a finished bottle goal: no keys, the layers that can be hit", Board9({{{5, 5}, 'K'}}),
     {{N, MissionKind::Bottle, 0}}, false, [](BoardGrid& g) { PutAt(g, 3, 3, ItemType::Key, ColorType::RED); },
     {{5, 5}}},
    {"nothing else: any piece that can burst now", Board9(), {{N, MissionKind::Bottle, 0}}, false,
     [](BoardGrid& g) {
         // The top row is busy, and those nine cells are the exceptions listed as expected, since
         // this case sets the whole flag.
         for (int x = 0; x < 9; ++x) g.GetBoard(x, 0)->m_ItemBrusting = true;
     },
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}, true},
    {"no cell at all: no target", Board9(), {}, false,
     [](BoardGrid& g) {
         // With every cell busy not even the last fallback finds a target, and the choice has to
         // come back as null.
         for (Board* b : g.m_ListBoard) b->m_ItemBrusting = true;
     },
     {}},
};

class ButterflyTargetTest : public AbilityTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ButterflyTargetTest, ChoosesByThePriorityOfTheGoals) {
    const TargetCase& c = GetParam();
    nlohmann::json j;
    j["rows"] = c.rows;
    j["legend"] = {{"W", {{"panels", {"Default_Full", "Wafer_floor"}}}},
                   {"K", {{"panels", {"Default_Full", "Bread_Block"}}}},
                   {"J", {{"panels", {"Default_Full", "Jam"}}}},
                   {"a", {{"panels", {"Default_Full", "CandyBar_R2_A", "CandyBar_Cage"}}}},
                   {"b", {{"panels", {"Default_Full", "CandyBar_R2_B", "CandyBar_Cage"}}}}};
    Lay(BuildStage(j));
    Fill();
    if (c.setup) c.setup(grid);
    mission->List_MsInfo_PC = c.goals;
    std::set<XY> got;
    // The pick is random, so it is repeated until each candidate has very likely come up: with
    // four equally likely cells, one given cell is missed in all 60 draws about 3 times in 100
    // million. Choosing must not reserve the cell, or later draws would move on to others.
    for (int i = 0; i < 60; ++i)
        if (Board* b = abilities->GetFlyTargetBoard(c.jam)) got.insert({b->X, b->Y});
    if (c.whole) {
        // More than four different cells show that the pick ranges over the board instead of
        // settling on one spot.
        EXPECT_EQ(got.size() > 4, true);
        for (XY xy : c.expected) EXPECT_FALSE(got.count(xy)) << xy.first << "," << xy.second;
    } else if (c.expected.size() <= 4) {
        EXPECT_EQ(got, c.expected);
    }
    if (c.expected.empty() && !c.whole) {
        // nothing flies: no piece is made
        abilities->Ability_Butterfly(B(4, 4), ColorType::RED, ItemType::None);
        EXPECT_EQ(Flying(pool, grid), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Butterfly, ButterflyTargetTest, ::testing::ValuesIn(kTargets), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum((unsigned char)*p) ? *p : '_';
    return n;
});

// the cells a flight reserves: all three busy flags, outside the swap
std::set<XY> Reserved(BoardGrid& grid) {
    // All three flags are asked for because an ordinary burst also sets the item flag; that flag
    // alone would not tell a butterfly's target from a cell that was just hit.
    std::set<XY> out;
    for (Board* b : grid.m_ListBoard)
        if (b->m_ItemBrusting && b->m_PanelBrusting && b->m_DropAnim) out.insert({b->X, b->Y});
    return out;
}

TEST_F(AbilityTest, TwoButterfliesSendThreeToThreeDifferentCells) {
    mission->List_MsInfo_PC = {{N, MissionKind::Donut, 3}};
    for (XY d : {XY{1, 1}, XY{7, 1}, XY{4, 7}}) Put(d.first, d.second, ItemType::Donut, ColorType::None);
    Put(4, 4, ItemType::Butterfly, ColorType::RED);
    Put(5, 4, ItemType::Butterfly, ColorType::BLUE);
    Combine({4, 4}, {5, 4});
    // The targets are taken during the swap itself, before any frame has run, which is what keeps
    // the three flights apart.
    EXPECT_EQ(Reserved(grid), (std::set<XY>{{1, 1}, {7, 1}, {4, 7}}));
    EXPECT_EQ(Flying(pool, grid), 3);
    Frames got = Landings(70);
    for (XY d : {XY{1, 1}, XY{7, 1}, XY{4, 7}}) EXPECT_NEAR(got[d], 60, 2) << d.first << "," << d.second;
    EXPECT_TRUE(Reserved(grid).empty());
    EXPECT_EQ(Flying(pool, grid), 0);  // back in the pool on landing

    // with one candidate the later flights find it taken and go elsewhere
    Fill();
    Put(2, 2, ItemType::Donut, ColorType::None);
    // One donut for three flights: the first reservation makes (2, 2) busy, so the other two have
    // to settle for other cells, and neither may be one of the two swapped cells.
    mission->List_MsInfo_PC = {{N, MissionKind::Donut, 1}};
    Put(4, 4, ItemType::Butterfly, ColorType::RED);
    Put(5, 4, ItemType::Butterfly, ColorType::BLUE);
    Combine({4, 4}, {5, 4});
    std::set<XY> r = Reserved(grid);
    EXPECT_EQ(r.size(), 3u);
    EXPECT_TRUE(r.count({2, 2}));
    EXPECT_FALSE(r.count({4, 4}) || r.count({5, 4}));
}

// One way to send a butterfly off, and what happens around its target when it lands.
struct Landing {
    const char* name;
    std::vector<std::pair<XY, ItemType>> pieces;  // the butterfly alone, or the pair swapped
    Frames (*expected)(int f);                   // f: the landing frame
};
void PrintTo(const Landing& c, std::ostream* os) { *os << c.name; }

// the butterfly lands on the donut at (4,4), the only cell the goals need, after 1 s
constexpr XY kTarget{4, 4};
// The carried piece acts as if it stood on the target, so the walks start beside (4, 4) in the
// landing frame itself. The pairs are listed with the butterfly pressed as well as pressed onto,
// so both orders of the swap are covered.
const Landing kLandings[] = {
    {"its own burst hits the cell only", {{{0, 2}, ItemType::Butterfly}}, [](int f) { return Frames{{kTarget, f}}; }},
    {"carrying a row fires it there", {{{0, 2}, ItemType::Butterfly}, {{1, 2}, ItemType::Line_X}},
     [](int f) {
         Frames e{{kTarget, f}};
         Walk(e, {3, 4}, -1, 0, f);
         Walk(e, {5, 4}, 1, 0, f);
         return e;
     }},
    {"carrying a column fires it there", {{{0, 2}, ItemType::Line_Y}, {{1, 2}, ItemType::Butterfly}},
     [](int f) {
         Frames e{{kTarget, f}};
         Walk(e, {4, 3}, 0, -1, f);
         Walk(e, {4, 5}, 0, 1, f);
         return e;
     }},
    {"carrying a cross fires the diagonals there", {{{0, 2}, ItemType::Butterfly}, {{1, 2}, ItemType::Line_C}},
     [](int f) {
         Frames e{{kTarget, f}};
         for (int dx : {-1, 1})
             for (int dy : {-1, 1}) Walk(e, {4 + dx, 4 + dy}, dx, dy, f);
         return e;
     }},
    {"carrying a bomb flashes 0.6 s there, then blasts", {{{0, 2}, ItemType::Bomb}, {{1, 2}, ItemType::Butterfly}},
     [](int f) {
         Frames e;
         Ring(e, kTarget, 1, f + 36);
         for (XY t : {XY{4, 2}, XY{4, 6}, XY{2, 4}, XY{6, 4}}) e[t] = f + 37;
         // With a bomb the target is not hit on landing; it waits out the 36 frames and goes with
         // the first ring.
         e[kTarget] = f + 36;
         return e;
     }},
};

class ButterflyLandingTest : public AbilityTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(ButterflyLandingTest, LandsAfterOneSecondAndActsByWhatItCarries) {
    const Landing& c = GetParam();
    mission->List_MsInfo_PC = {{N, MissionKind::Donut, 1}};
    Put(kTarget.first, kTarget.second, ItemType::Donut, ColorType::None);
    // The goal and the donut are in place before the pieces are triggered, because the flight
    // picks its target at that moment.
    for (auto& [at, type] : c.pieces) Put(at.first, at.second, type, ColorType::YELLOW);
    if (c.pieces.size() == 2) Combine(c.pieces[0].first, c.pieces[1].first);
    else B(0, 2)->Brust(true, 0, true, false);
    EXPECT_EQ(Reserved(grid), std::set<XY>{kTarget});
    EXPECT_EQ(Flying(pool, grid), 1);
    // Long enough for the slowest case: landing at 60, the blast at 96 and its tips at 97.
    Frames got = Landings(110);
    for (auto& [at, type] : c.pieces) {
        EXPECT_EQ(got[at], 0) << "the swapped pieces go at once";
        // The start cells are checked on their own and removed, since the expected maps cover only
        // what happens at the target.
        got.erase(at);
    }
    Frames want = c.expected(60);
    std::set<XY> gotCells, wantCells;
    for (auto& [k, v] : got) gotCells.insert(k);
    for (auto& [k, v] : want) wantCells.insert(k);
    EXPECT_EQ(gotCells, wantCells) << "got  " << Dump(got) << "\nwant " << Dump(want);
    for (auto& [cell, f] : want)
        if (got.count(cell)) EXPECT_LE(std::abs(got[cell] - f), 2) << cell.first << "," << cell.second;
    EXPECT_EQ(Flying(pool, grid), 0);
}

INSTANTIATE_TEST_SUITE_P(Butterfly, ButterflyLandingTest, ::testing::ValuesIn(kLandings), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum((unsigned char)*p) ? *p : '_';
    return n;
});

TEST_F(AbilityTest, ButterflyCakeQuartersInOrderWithoutTheFinishedOnes) {
    nlohmann::json j;
    // The four quarters form a 2 x 2 block: A at the top left, B to its right, C below A and D
    // below B. The list is expected in that order.
    j["rows"] = Board9({{{3, 3}, 'a'}, {{4, 3}, 'b'}, {{3, 4}, 'c'}, {{4, 4}, 'd'}});
    j["legend"] = {{"a", {{"panels", {"Default_Full", "Cake_A/3"}}}}, {"b", {{"panels", {"Default_Full", "Cake_B/3"}}}},
                   {"c", {{"panels", {"Default_Full", "Cake_C/3"}}}}, {"d", {{"panels", {"Default_Full", "Cake_D/3"}}}}};
    Lay(BuildStage(j));
    std::vector<Board*> list;
    AbilityManager::GetRemainCakeBoard(B(3, 3), list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], B(4, 3));
    EXPECT_EQ(list[2], B(3, 4));
    // A quarter whose defence is at -1 counts as finished. With A and B finished, a call made on
    // A's own cell still has to find C and D.
    B(4, 3)->GetPanel(PanelType::Cake_B)->Defence = -1;
    B(3, 3)->GetPanel(PanelType::Cake_A)->Defence = -1;
    list.clear();
    AbilityManager::GetRemainCakeBoard(B(3, 3), list);
    EXPECT_EQ(list, (std::vector<Board*>{B(3, 4), B(4, 4)}));
}

}  // namespace

// ---- rainbow and ghost ----------------------------------------------------------------------

namespace {

// The number of groups is the count divided by ten, rounded with halves going to the even number
// and held between 1 and 5. Each group gets the whole-number share and the last one the remainder:
// 35 pieces give 4 groups, 8 each, and the last takes 35 - 24 = 11. For 55 the rounding gives 6,
// which the limit brings down to 5. No pieces still make one group, of size 0.
TEST(ChangeGroupTest, SplitsThePiecesIntoOneToFiveGroupsTheLastTakingTheRest) {
    const std::pair<int, std::vector<int>> rows[] = {
        {0, {0}},          {9, {9}},
        {15, {7, 8}},      // 1.5 rounds to 2
        {25, {12, 13}},    // 2.5 rounds to 2
        {35, {8, 8, 8, 11}},  // 3.5 rounds to 4
        {45, {11, 11, 11, 12}},
        {55, {11, 11, 11, 11, 11}},
    };
    for (auto& [count, sizes] : rows) EXPECT_EQ(AbilityManager::ChangeGroupSizes(count), sizes) << count;
}

// every cell's piece made RED, then the listed pieces put on
void Paint(BoardGrid& g, const std::vector<std::pair<XY, ItemType>>& green) {
    // With the rest of the board red, the listed pieces are the only green ones, so a test knows
    // every possible target. Rainbows are put on without a colour.
    for (Board* b : g.m_ListBoard) PutAt(g, b->X, b->Y, ItemType::Normal, ColorType::RED);
    for (auto& [at, type] : green)
        PutAt(g, at.first, at.second, type, type == ItemType::Rainbow ? ColorType::None : ColorType::GREEN);
}

// One swap of a rainbow with a special green piece. The listed green pieces are split into those
// that must be remade and those that must stay as they are.
struct ChangeCase {
    const char* name;
    ItemType partner;
    std::vector<std::pair<XY, ItemType>> green;  // green pieces besides the swap
    std::set<ItemType> becomes;                  // what the changed pieces may be
    std::set<XY> changed, kept;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Ordinary pieces are changed in all three cases; they differ in the special pieces they include.
// A row takes in the column piece but not the cross, a cross takes in the cross but not the
// column, and a bomb takes in bombs but no line piece.
const ChangeCase kChanges[] = {
    {"a row takes ordinary pieces and line pieces, half rows, half columns", ItemType::Line_X,
     {{{0, 0}, ItemType::Normal}, {{8, 0}, ItemType::Normal}, {{0, 8}, ItemType::Line_Y}, {{8, 8}, ItemType::Line_C}},
     {ItemType::Line_X, ItemType::Line_Y}, {{0, 0}, {8, 0}, {0, 8}}, {{8, 8}}},
    {"a cross leaves line pieces alone", ItemType::Line_C,
     {{{0, 0}, ItemType::Normal}, {{0, 8}, ItemType::Line_Y}, {{8, 8}, ItemType::Line_C}}, {ItemType::Line_C},
     {{0, 0}, {8, 8}}, {{0, 8}}},
    {"a bomb takes bombs too", ItemType::Bomb,
     {{{0, 0}, ItemType::Normal}, {{8, 8}, ItemType::Bomb}, {{0, 8}, ItemType::Line_X}}, {ItemType::Bomb},
     {{0, 0}, {8, 8}}, {{0, 8}}},
};

class ChangeAbilityTest : public AbilityTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeAbilityTest, TurnsThePartnersColourIntoItsKindThenBurstsThemOneByOne) {
    const ChangeCase& c = GetParam();
    Paint(grid, c.green);
    Put(4, 4, ItemType::Rainbow, ColorType::None);
    Put(5, 4, c.partner, ColorType::GREEN);
    // Pieces come from a pool, so an object's address does not prove that the piece is new. The
    // use serial is recorded before the swap and must differ afterwards.
    std::map<XY, uint64_t> before;
    for (XY xy : c.changed) before[xy] = B(xy.first, xy.second)->m_Item->UseSerial();
    Combine({4, 4}, {5, 4});
    // 0.2 s, then one spark hops through them, 0.16 s a hop; the pieces burst 0.7 s later
    const int hops = (int)c.changed.size();
    // 12 frames for the first 0.2 s, 11 for each hop of 9.6, and 10 to spare. Three pieces give 12
    // + 33 + 10 = 55, after the last change but before the 42 frames of delay to the burst have
    // passed.
    app.RunFrames(12 + hops * 11 + 10);
    for (XY xy : c.changed) {
        Item* it = B(xy.first, xy.second)->m_Item;
        ASSERT_TRUE(it) << xy.first << "," << xy.second;
        EXPECT_NE(it->UseSerial(), before[xy]) << "a new piece";
        EXPECT_TRUE(c.becomes.count(it->m_ItemType)) << JsonMapper::EnumName(it->m_ItemType);
        EXPECT_EQ(it->m_Color, ColorType::GREEN);
        EXPECT_FALSE(B(xy.first, xy.second)->m_ItemBrusting) << "not yet";
    }
    for (XY xy : c.kept) {
        // Looks up the type the case put on this cell, which must still be there.
        auto want = std::find_if(c.green.begin(), c.green.end(), [&](auto& g) { return g.first == xy; })->second;
        EXPECT_EQ(B(xy.first, xy.second)->m_Item->m_ItemType, want);
    }
    // all are marked at once; the partner goes off first, then each next piece 0.05 s later
    std::map<Item*, int> off;
    // The pointers are collected before the first burst, because the cells let go of their pieces
    // as these go off. The partner comes first so that the order check can refer to it.
    std::vector<Item*> pieces{B(5, 4)->m_Item};
    for (XY xy : c.changed) pieces.push_back(B(xy.first, xy.second)->m_Item);
    for (int f = 0; f < 60 && !pieces[0]->m_Board->m_ItemBrusting; ++f) app.Step();
    for (int f = 0; f < 90; ++f) {
        app.Step();
        for (Item* it : pieces) {
            EXPECT_TRUE(it->m_Board->m_ItemBrusting || off.count(it));
            // The mark comes on for all of them together, so it cannot show the order; the frame
            // in which a piece's sprite is switched off can.
            if (!off.count(it) && !it->m_SpriteRender->enabled()) off[it] = f;
        }
    }
    ASSERT_EQ(off.size(), pieces.size());
    std::vector<int> frames;
    for (auto& [it, f] : off) frames.push_back(f);
    // The map is ordered by address, not by time, so the frames are sorted before the gaps are
    // measured. A gap of 0.05 s is 3 frames.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames.front(), off[pieces[0]]) << "the partner first";
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 3, 1);
}

INSTANTIATE_TEST_SUITE_P(Rainbow, ChangeAbilityTest, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum((unsigned char)*p) ? *p : '_';
    return n;
});

TEST_F(AbilityTest, ColourBurstHitsItsColourAtOneAndAHalfSecondsSkippingWhatWasBusyOrHasGone) {
    driver->colors = {ColorType::GREEN};  // the colour the rainbow picks
    Paint(grid, {{{1, 1}, ItemType::Normal}, {{7, 1}, ItemType::Line_X}, {{2, 2}, ItemType::Normal},
                 {{6, 6}, ItemType::Normal}, {{0, 0}, ItemType::Rainbow}});
    Put(4, 4, ItemType::Rainbow, ColorType::None);
    // Set before the rainbow bursts, so (2, 2) is green but busy when the targets are collected.
    // It is freed halfway and must still not be hit.
    B(2, 2)->m_ItemBrusting = true;  // bursting when the targets are chosen
    B(4, 4)->Brust(true, 0, true, false);
    EXPECT_TRUE(B(4, 4)->m_DropAnim) << "the rainbow holds the cascade";
    Frames got;
    bool completed = false;
    for (int f = 0; f <= 100; ++f) {
        if (f == 45) {
            B(2, 2)->m_ItemBrusting = false;
            // (6,6)'s piece goes back to the pool; a new green piece may reuse its object
            B(6, 6)->ItemDestroy();
            // Green, but put on after the choice. If the targets were remembered by object alone,
            // a reused object would drag the hit from (6, 6) over to this cell.
            Put(8, 8, ItemType::Normal, ColorType::GREEN);
        }
        // Until frame 45 the mark on (2, 2) is the one the test set itself, so it is not recorded
        // as a hit.
        for (Board* b : grid.m_ListBoard)
            if (b->m_ItemBrusting && !got.count({b->X, b->Y}) && !(b->X == 2 && b->Y == 2 && f < 45))
                got[{b->X, b->Y}] = f;
        // (9, 9) lies outside the board and serves as a free key for the frame in which the
        // rainbow releases its cell.
        if (f > 80 && !completed && !B(4, 4)->m_DropAnim) completed = true, got[{9, 9}] = f;
        app.Step();
    }
    EXPECT_EQ(got[XY(4, 4)], 0);
    EXPECT_NEAR(got[XY(1, 1)], 90, 1);
    EXPECT_NEAR(got[XY(7, 1)], 90, 1);  // a special piece of the colour too, which fires its row
    EXPECT_TRUE(got.count({8, 1}));
    EXPECT_FALSE(got.count({2, 2})) << "was bursting at the choice";
    EXPECT_FALSE(got.count({8, 8})) << "not a target";
    EXPECT_FALSE(got.count({0, 0})) << "never another rainbow";
    EXPECT_NEAR(got[XY(9, 9)], 91, 1) << "done a frame after the hits";
}

TEST_F(AbilityTest, GhostTurnsThreeDistinctFreeOrdinaryPiecesIntoBombsThatGoOffASecondLater) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Fill();
        Put(4, 4, ItemType::Ghost, ColorType::None);
        if (round == 1) {
            // two ordinary pieces free, one bursting: only the two become bombs
            for (Board* b : grid.m_ListBoard)
                if (b->m_Item && b->m_Item->m_ItemType == ItemType::Normal) PutAt(grid, b->X, b->Y, ItemType::Donut, ColorType::None);
            // The ordinary pieces were all replaced by donuts, so these three are the only ones
            // the ghost could take, and the last is made busy.
            Put(0, 0, ItemType::Normal, ColorType::RED);
            Put(8, 8, ItemType::Normal, ColorType::RED);
            Put(0, 8, ItemType::Normal, ColorType::RED);
            B(0, 8)->m_ItemBrusting = true;
        }
        int done = 0;
        // Called directly instead of through a burst, so that the completion callback can be
        // counted.
        abilities->Ability_Ghost(B(4, 4), [&done] { ++done; }, false);
        app.RunFrames(19);
        std::vector<Board*> bombs;
        for (Board* b : grid.m_ListBoard)
            if (b->m_Item && b->m_Item->m_ItemType == ItemType::Bomb) bombs.push_back(b);
        ASSERT_EQ(bombs.size(), round == 0 ? 3u : 2u);
        if (round == 1) EXPECT_EQ(B(0, 8)->m_Item->m_ItemType, ItemType::Normal);
        for (Board* b : bombs) EXPECT_TRUE(b->m_ItemBrusting) << "marked at once";
        // the fuse: 1 s, then the bomb's own 0.6 s lead-in before its blast
        Board* first = bombs[0];
        // A neighbour shows the blast, as the bomb's own cell is marked from the start. At the
        // right edge, as for a bomb at (8, 8), the left neighbour is used.
        Board* n = first->Right() ? first->Right() : first->Left();
        int blast = -1;
        for (int f = 19; f < 140 && blast < 0; ++f) {
            if (n->m_ItemBrusting) blast = f;
            app.Step();
        }
        // Changed at about frame 18, then 60 for the fuse and 36 for the lead-in: 114. By then the
        // callback, due at frame 84, must have come once for the whole group and not once per
        // bomb.
        EXPECT_NEAR(blast, 18 + 60 + 36, 3);
        EXPECT_EQ(done, 1) << "done at 1.4 s";
        B(0, 8)->m_ItemBrusting = false;
        // Lets the blasts run out before the next round fills the same board.
        app.RunFrames(40);
    }
}

TEST_F(AbilityTest, TwoRainbowsInACornerClearAllEightyOneCellsInEightRings) {
    Put(0, 0, ItemType::Rainbow, ColorType::None);
    Put(1, 0, ItemType::Rainbow, ColorType::None);
    Item::Swap_A = B(0, 0)->m_Item;
    Item::Swap_B = B(1, 0)->m_Item;
    // The swap runs on (0, 0), but the rings spread from the other rainbow at (1, 0).
    B(0, 0)->CombineBrust(ItemType::Rainbow);
    Frames got = Watch(120);
    EXPECT_EQ(got.size(), 81u);
    EXPECT_EQ(got[XY(0, 0)], 0);
    EXPECT_NEAR(got[XY(1, 0)], 54, 1);  // the second rainbow, at 0.9 s
    for (Board* b : grid.m_ListBoard) {
        // The ring number is the larger distance from (1, 0); y needs no absolute value because
        // the centre lies in row 0. The farthest cells are in row 8, ring 8, due at 54 + 6 * 7 =
        // 96, inside the 120 frames watched. (0, 0) lies on ring 1 but is left out, as it already
        // went at frame 0.
        int r = std::max(std::abs(b->X - 1), b->Y);
        if (r >= 1 && !(b->X == 0 && b->Y == 0)) EXPECT_NEAR(got[XY(b->X, b->Y)], 54 + 6 * (r - 1), 1) << b->X << "," << b->Y;
    }
}

}  // namespace
