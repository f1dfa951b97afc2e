// The outline band: the shapes it traces, the holes it finds, the band geometry and its guards.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "match/board/Border.h"
#include "tests/match/MatchStageFixture.h"

using engine::Vector3;

namespace {

constexpr float kPitch = 0.72f, kRound = 0.07f, kWidth = 0.15f, kUV = 3;

// '#' a playable cell, anything else empty; rows from the top
std::vector<Border::Point> Cells(const std::vector<std::string>& rows) {
    std::vector<Border::Point> out;
    for (int y = 0; y < (int)rows.size(); ++y)
        for (int x = 0; x < (int)rows[y].size(); ++x)
            if (rows[y][x] == '#') out.push_back({x, y});
    return out;
}

// a closed strip of n points has 2n vertices and 6(n - 1) indices: 2 more vertices than
// triangles, so the merged mesh tells how many outlines it holds
int Strips(const engine::Mesh& m) { return ((int)m.vertices.size() - (int)m.triangles.size() / 3) / 2; }

std::shared_ptr<engine::Mesh> Build(const std::vector<std::string>& rows, float round = kRound) {
    return Border::CreateBorderMesh(Cells(rows), kPitch, round, kWidth, kUV);
}

}  // namespace

TEST(BorderTest, ShapesGiveTheirOutlines) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int strips;
        int vertices;  // -1: not pinned
        int indices;
    };
    const Case cases[] = {
        // 5 contour points, 13 once its four corners are rounded
        {"one cell", {"#"}, 1, 26, 72},
        // one group: 9 contour points through the shared corner, 25 rounded
        {"corner-touching cells", {"#.", ".#"}, 1, 50, 144},
        // the outer square (13 -> 21 points) and the hole (5 -> 13)
        {"ring with a hole", {"###", "#.#", "###"}, 2, 42 + 26, 120 + 72},
        // the same ring further right: the empty columns in front reach the frame, the hole does not
        {"ring right of column 0", {"..###", "..#.#", "..###"}, 2, 42 + 26, 120 + 72},
        // an empty cell open to the top row is outside the board
        {"notch reaching the edge", {"#.#", "#.#", "###"}, 1, -1, -1},
        // an empty cell that meets the outside only at a corner is still a hole
        {"hole open at a corner", {"###", "#.#", "##."}, 2, -1, -1},
        {"two separate groups", {"##...##"}, 2, 2 * 2 * 15, 2 * 6 * 14},
        {"two holes", {"#####", "#.#.#", "#####"}, 3, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = Build(c.rows);
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(mesh->IsValid());
        EXPECT_EQ(Strips(*mesh), c.strips);
        if (c.vertices >= 0) {
            EXPECT_EQ((int)mesh->vertices.size(), c.vertices);
            EXPECT_EQ((int)mesh->triangles.size(), c.indices);
        }
    }
}

TEST(BorderTest, TheBandRunsOnTheCellEdges) {
    // one cell at (2, 1): its contour runs round the cell's four corners
    Border::ListMeshInfo grid;
    for (int x = 0; x <= 2; ++x) grid.items.push_back({x, 1, x == 2, 0});
    ASSERT_EQ(Border::ConnectedComponentLabeling(grid, true), 1);
    auto contour = Border::DetectingMarchingSquares(grid, 1);
    ASSERT_TRUE(contour);
    const std::vector<Border::Point> want{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}};
    EXPECT_EQ(*contour, want);
    // window (a, b) lies on the corner shared by cells (a, b) and (a + 1, b + 1)
    auto mesh = Border::CreateBorderMesh({{2, 1}}, kPitch, 0, kWidth, kUV);
    ASSERT_TRUE(mesh);
    const engine::Bounds& b = mesh->bounds();
    EXPECT_NEAR(b.min().x, 1.5f * kPitch - kWidth / 2, 1e-4);
    EXPECT_NEAR(b.max().x, 2.5f * kPitch + kWidth / 2, 1e-4);
    EXPECT_NEAR(b.min().y, 0.5f * kPitch - kWidth / 2, 1e-4);
    EXPECT_NEAR(b.max().y, 1.5f * kPitch + kWidth / 2, 1e-4);
}

TEST(BorderTest, TheSaddleRulePassesTheSharedCornerTwice) {
    Border::ListMeshInfo grid;
    for (int y = 0; y <= 1; ++y)
        for (int x = 0; x <= 1; ++x) grid.items.push_back({x, y, x == y, 0});
    ASSERT_EQ(Border::ConnectedComponentLabeling(grid, true), 1);
    EXPECT_EQ(Border::CheckMarchingSquare(grid, 0, 0, 1), 5);
    auto contour = Border::DetectingMarchingSquares(grid, 1);
    ASSERT_TRUE(contour);
    EXPECT_EQ(contour->size(), 9u);
    int shared = 0;
    for (const Border::Point& p : *contour) shared += p == Border::Point{0, 0};
    EXPECT_EQ(shared, 2);
    // with edge-only labelling the two cells are two groups, and no window joins them
    for (auto& e : grid.items) e.Label = 0;
    EXPECT_EQ(Border::ConnectedComponentLabeling(grid, false), 2);
}

TEST(BorderTest, StraightJointsKeepTheBandWidth) {
    auto mesh = Build({"####", "####"});
    ASSERT_TRUE(mesh);
    // every joint whose neighbours lie on one line is a straight joint: its pair is exactly
    // lineWidth apart; a mitred corner is wider
    const auto& v = mesh->vertices;
    const size_t n = v.size() / 2;
    int straight = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        Vector3 c = (v[2 * i] + v[2 * i + 1]) * 0.5f;
        Vector3 p = (v[2 * i - 2] + v[2 * i - 1]) * 0.5f, q = (v[2 * i + 2] + v[2 * i + 3]) * 0.5f;
        Vector3 a = c - p, b = q - c;
        if (std::fabs(a.x * b.y - a.y * b.x) > 1e-6f || a.x * b.x + a.y * b.y <= 0) continue;
        ++straight;
        EXPECT_NEAR((v[2 * i + 1] - v[2 * i]).Magnitude(), kWidth, 1e-5) << "joint " << i;
    }
    EXPECT_GE(straight, 8);  // three inner edge points on each long side, one on each short one
    for (const auto& u : mesh->uv) EXPECT_TRUE(u.y == 0 || u.y == 1);
}

TEST(BorderTest, GuardsNoCellsAndNoRadius) {
    EXPECT_FALSE(Border::CreateBorderMesh({}, kPitch, kRound, kWidth, kUV));
    // no radius: sharp corners, one point each, and every vertex a number
    auto mesh = Build({"##", "#."}, 0);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(Strips(*mesh), 1);
    EXPECT_EQ(mesh->vertices.size(), 2u * 9);  // 8 contour points round the L, and the closing one
    for (const Vector3& p : mesh->vertices) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << "," << p.y;
}

TEST(BorderTest, LabellingAgreesWithAFloodFill) {
    std::mt19937 rng(2114);
    for (int round = 0; round < 400; ++round) {
        const int w = 1 + (int)(rng() % 9), h = 1 + (int)(rng() % 9);
        const int fill = 20 + (int)(rng() % 70);
        for (bool dir8 : {true, false}) {
            Border::ListMeshInfo grid;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) grid.items.push_back({x, y, (int)(rng() % 100) < fill, 0});
            Border::ConnectedComponentLabeling(grid, dir8);
            // flood fill from every unvisited cell: one region must carry one label, and
            // different regions different labels
            std::vector<int> region(grid.items.size(), -1);
            std::vector<int> labelOf;
            for (size_t s = 0; s < grid.items.size(); ++s) {
                if (!grid.items[s].Exist || region[s] >= 0) continue;
                int id = (int)labelOf.size();
                labelOf.push_back(grid.items[s].Label);
                std::vector<size_t> todo{s};
                region[s] = id;
                while (!todo.empty()) {
                    size_t i = todo.back();
                    todo.pop_back();
                    int x = grid.items[i].x, y = grid.items[i].y;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            if ((dx == 0 && dy == 0) || (!dir8 && dx != 0 && dy != 0)) continue;
                            int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                            size_t j = (size_t)(nx + ny * w);
                            if (!grid.items[j].Exist || region[j] >= 0) continue;
                            region[j] = id;
                            todo.push_back(j);
                        }
                }
            }
            for (size_t i = 0; i < grid.items.size(); ++i) {
                if (!grid.items[i].Exist) {
                    EXPECT_EQ(grid.items[i].Label, 0);
                    continue;
                }
                ASSERT_NE(grid.items[i].Label, 0);
                ASSERT_EQ(grid.items[i].Label, labelOf[(size_t)region[i]]) << "round " << round << " dir8 " << dir8;
            }
            for (size_t a = 0; a < labelOf.size(); ++a)
                for (size_t b = a + 1; b < labelOf.size(); ++b) ASSERT_NE(labelOf[a], labelOf[b]);
        }
    }
}

// ---------------------------------------------------------------- in the stage

class BorderStageTest : public MatchStageTest {};

TEST_F(BorderStageTest, StageSetUpOutlinesItsFloorAndReplacesTheLastOutline) {
    ASSERT_TRUE(mm->m_Border);
    auto* mr = mm->m_Border->gameObject->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mr);
    Play(Draw({"#######", "#.....#", "#.###.#", "#.#.#.#", "#.###.#", "#.....#"}));
    // the ring of floor cells and the island inside it are one group each, the moat is a hole
    ASSERT_TRUE(mm->m_Border->mesh);
    EXPECT_EQ(mr->mesh, mm->m_Border->mesh);
    EXPECT_EQ(Strips(*mr->mesh), 3);
    std::weak_ptr<engine::Mesh> first = mm->m_Border->mesh;
    Play(Draw({".........", ".........", "........."}));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Strips(*mr->mesh), 1);
}
