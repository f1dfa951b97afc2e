/*
 * Turns a set of grid cells into one textured band mesh. CreateBorderMesh labels the same working
 * grid twice, first with the given cells marked and then with the gaps marked, and sends the
 * labels of both passes through one outline helper. The labels are the state the steps share:
 * tracing reads Label and ignores Exist, so labelling has to run first. Traced points become scene
 * units, then pass through MakeRound and CreateLineMesh, which both count on the closing point
 * repeating the first. Only SetBorderMesh touches the object; the other steps are static.
 */
#include "match/board/Border.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"

using engine::Vector3;

namespace {

constexpr float kEpsilon = 0.00001f;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Lengths up to kEpsilon give the zero vector instead of a division by almost nothing; a repeated
// point therefore has a zero normal.
Vector3 Normalized(Vector3 v) {
    float m = v.Magnitude();
    return m > kEpsilon ? v * (1 / m) : Vector3::zero();
}

// the unit normal of a direction in the plane: v x (0, 0, -1)
Vector3 Normal(Vector3 v) { return Normalized({-v.y, v.x, 0}); }

float Angle(Vector3 a, Vector3 b) {
    double den = (double)a.Magnitude() * (double)b.Magnitude();
    if (den < 1e-15) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    double c = std::clamp((double)Dot(a, b) / den, -1.0, 1.0);
    return (float)std::acos(c);
}

// a ∪ b keeping first occurrences in order
void Union(std::vector<int>& into, const std::vector<int>& more) {
    for (int l : more)
        if (std::find(into.begin(), into.end(), l) == into.end()) into.push_back(l);
}

}  // namespace

// The pointer leads into items and holds only until that vector grows.
Border::MeshInfo* Border::ListMeshInfo::Find(int x, int y) {
    for (MeshInfo& m : items)
        if (m.x == x && m.y == y) return &m;
    return nullptr;
}

const Border::MeshInfo* Border::ListMeshInfo::Find(int x, int y) const {
    return const_cast<ListMeshInfo*>(this)->Find(x, y);
}

// Pixels become scene units at 100 to one: a pitch of 72 gives 0.72, a radius of 7 gives 0.07.
// With no cells the renderer is handed the null mesh too, so the previous outline does not linger.
void Border::SetBorderMesh(const std::vector<Point>& data) {
    mesh.reset();
    mesh = CreateBorderMesh(data, BlockPixel * 0.01f, round * 0.01f, lineWidth * 0.01f, lineUVScale);
    if (auto* mr = gameObject->GetComponent<engine::MeshRenderer>()) mr->mesh = mesh;
}

std::shared_ptr<engine::Mesh> Border::CreateBorderMesh(const std::vector<Point>& data, float blockSize, float round,
                                                       float lineWidth, float lineUVScale) {
    if (data.empty()) return nullptr;
    int maxX = data[0].x, minY = data[0].y, maxY = data[0].y;
    for (const Point& p : data) {
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // the working grid always starts at column 0
    ListMeshInfo grid;
    // Row by row, left to right: labelling looks only at neighbours already visited, and tracing
    // takes the first labelled item as its topmost, leftmost cell. Another order would break both.
    for (int y = minY; y <= maxY; ++y)
        for (int x = 0; x <= maxX; ++x) grid.items.push_back({x, y, false, 0});
    for (const Point& p : data)
        if (MeshInfo* m = grid.Find(p.x, p.y)) m->Exist = true;

    std::vector<std::shared_ptr<engine::Mesh>> strips;
    auto outline = [&](int label) {
        auto contour = DetectingMarchingSquares(grid, label);
        if (!contour) return;
        std::vector<Vector3> pts;
        pts.reserve(contour->size());
        // A contour point names a window of four cells, and its place is the corner they share.
        // With pitch 0.72, window (-1, -1) lands at (-0.36, -0.36), the outer corner of cell (0,
        // 0).
        for (const Point& c : *contour)
            pts.push_back({(float)c.x * blockSize + blockSize / 2, (float)c.y * blockSize + blockSize / 2, 0});
        strips.push_back(CreateLineMesh(MakeRound(pts, round), lineWidth, lineUVScale, false, true, LineOffset::Centered));
    };

    // cell groups: cells touching at a corner are one group
    int n = ConnectedComponentLabeling(grid, true);
    // Merging leaves unused numbers between 1 and n; for those no contour is found and no strip is
    // added.
    for (int label = 1; label <= n; ++label) outline(label);

    // holes: the empty cells, joined only through edges, that do not reach the box's frame
    for (MeshInfo& m : grid.items) {
        // Labels of the first pass must go, since the labelling takes any non-zero neighbour as
        // already labelled.
        m.Label = 0;
        m.Exist = true;
    }
    for (const Point& p : data)
        if (MeshInfo* m = grid.Find(p.x, p.y)) m->Exist = false;
    // Cells joined at corners can close a ring, so gaps must not join there, or a hole would leak
    // out through a diagonal.
    int holes = ConnectedComponentLabeling(grid, false);
    std::vector<bool> candidate((size_t)holes + 1, true);
    // Label 0 belongs to the filled cells. Its slot lets drop run over the frame without testing
    // for them.
    candidate[0] = false;
    auto drop = [&](int x, int y) {
        if (const MeshInfo* m = grid.Find(x, y)) candidate[(size_t)m->Label] = false;
    };
    // In a 3x3 ring the frame holds only filled cells, so the gap at (1, 1) stays a candidate;
    // open one side and its label reaches the frame and is dropped.
    for (int y = minY; y <= maxY; ++y) {
        drop(0, y);
        drop(maxX, y);
    }
    for (int x = 0; x <= maxX; ++x) {
        drop(x, minY);
        drop(x, maxY);
    }
    for (int label = 1; label <= holes; ++label)
        if (candidate[(size_t)label]) outline(label);

    std::vector<engine::Mesh::CombineInstance> parts;
    // The parts hold plain pointers, so strips has to stay alive until CombineMeshes is done.
    for (auto& s : strips) parts.push_back({s.get(), {}});
    auto merged = std::make_shared<engine::Mesh>();
    merged->CombineMeshes(parts);
    return merged;
}

// Two passes: the first hands out provisional labels and notes which ones touch, the second
// replaces each by the smallest of its group. Labels must be 0 on entry. The result is an upper
// limit for loops, not a count: groups left with labels 1 and 3 return 3.
int Border::ConnectedComponentLabeling(ListMeshInfo& data, bool dir8) {
    // label -> equivalent labels; keys are made in ascending order
    std::map<int, std::vector<int>> table;
    int counter = 1;
    for (MeshInfo& e : data.items) {
        if (!e.Exist) continue;
        std::vector<int> near;
        auto look = [&](int x, int y) {
            const MeshInfo* m = data.Find(x, y);
            if (m && m->Label != 0) near.push_back(m->Label);
        };
        look(e.x, e.y - 1);
        look(e.x - 1, e.y);
        if (dir8) {
            look(e.x + 1, e.y - 1);
            look(e.x - 1, e.y - 1);
        }
        if (near.empty()) {
            e.Label = counter;
            table[counter] = {counter};
            ++counter;
            continue;
        }
        // Where two arms of a U meet, the joining cell takes the lower label and both labels
        // record each other.
        e.Label = *std::min_element(near.begin(), near.end());
        for (int l : near) Union(table[l], near);
    }
    // Passes each label's list on to its equals, so indirect links close as well. If 1 and 2 each
    // touched only 3, step 3 gives 1 and 2 each other, and all three end as 1.
    for (auto& [k, labels] : table) {
        const std::vector<int> same = labels;
        for (int l : same)
            if (l != k) Union(table[l], table[k]);
    }
    int highest = 0;
    for (MeshInfo& e : data.items) {
        if (e.Label == 0) continue;
        const auto& same = table[e.Label];
        e.Label = *std::min_element(same.begin(), same.end());
        highest = std::max(highest, e.Label);
    }
    return highest;
}

// Positions off the grid count as unset, so windows may hang over the edge: the one at (-1, -1)
// over a lone cell (0, 0) gives 4.
int Border::CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label) {
    auto set = [&](int px, int py) {
        const MeshInfo* m = data.Find(px, py);
        return m && m->Label == label;
    };
    return (set(x, y) ? 1 : 0) + (set(x + 1, y) ? 2 : 0) + (set(x + 1, y + 1) ? 4 : 0) + (set(x, y + 1) ? 8 : 0);
}

std::optional<std::vector<Border::Point>> Border::DetectingMarchingSquares(const ListMeshInfo& data, int label) {
    const MeshInfo* first = nullptr;
    for (const MeshInfo& m : data.items)
        if (m.Label == label) {
            first = &m;
            break;
        }
    if (!first) return std::nullopt;
    // Nothing above or left of the first cell carries the label, so this window has code 4 and the
    // walk sets off to the right.
    const Point start{first->x - 1, first->y - 1};
    int code = CheckMarchingSquare(data, start.x, start.y, label);
    if (code == 0 || code == 15) return std::nullopt;

    enum class Move { None, Down, Right, Up, Left };
    Move last = Move::None;
    std::vector<Point> contour{start};
    Point p = start;
    // a contour passes each window at most twice (saddles): more steps than that is no contour
    int x0 = start.x, x1 = start.x, y0 = start.y, y1 = start.y;
    for (const MeshInfo& m : data.items) {
        x1 = std::max(x1, m.x);
        y1 = std::max(y1, m.y);
        x0 = std::min(x0, m.x - 1);
        y0 = std::min(y0, m.y - 1);
    }
    // For a lone cell the windows span 2 by 2, so the limit is 10; its contour takes 5 points.
    const size_t bound = 2 * (size_t)(x1 - x0 + 1) * (size_t)(y1 - y0 + 1) + 2;
    while (contour.size() <= bound) {
        // The walk keeps the labelled cells on its right as seen with y downwards. A lone cell (0,
        // 0) goes through codes 4, 8, 1 and 2: right, down, left, up.
        code = CheckMarchingSquare(data, p.x, p.y, label);
        switch (code) {
            case 1: case 3: case 7: last = Move::Left; break;
            case 2: case 6: case 14: last = Move::Up; break;
            case 4: case 12: case 13: last = Move::Right; break;
            case 8: case 9: case 11: last = Move::Down; break;
            // In a saddle two labelled cells touch only at a corner, and the code alone leaves two
            // ways out. The last move picks the one that crosses to the other cell, keeping both
            // in one outline.
            case 5: last = last == Move::Down ? Move::Right : Move::Left; break;
            case 10: last = last == Move::Left ? Move::Down : Move::Up; break;
            default: return std::nullopt;
        }
        switch (last) {
            case Move::Down: ++p.y; break;
            case Move::Right: ++p.x; break;
            case Move::Up: --p.y; break;
            default: --p.x; break;
        }
        contour.push_back(p);
        if (p == start) return contour;
    }
    return std::nullopt;
}

std::vector<Vector3> Border::MakeRound(const std::vector<Vector3>& vec, float radius) {
    std::vector<Vector3> out;
    const size_t n = vec.size();
    if (n < 3) return vec;
    for (size_t i = 0; i < n; ++i) {
        if (i == n - 1) {
            // The closing point copies the first output point, which rounding may have moved off
            // vec[0]; copying vec[0] would leave a spike.
            out.push_back(out.front());
            continue;
        }
        Vector3 p = vec[i];
        // The last point repeats the first, so the one before the start is n - 2.
        Vector3 prev = i == 0 ? vec[n - 2] : vec[i - 1];
        Vector3 next = vec[i + 1];
        Vector3 a = Normalized(prev - p), b = Normalized(next - p);
        // no radius: a sharp corner, not three points in one place
        if (radius > 0 && std::fabs(Dot(a, b)) < 0.1f) {
            out.push_back(p + a * radius);
            out.push_back(p + (a + b) * (radius * 0.3f));
            out.push_back(p + b * radius);
        } else {
            out.push_back(p);
        }
    }
    return out;
}

std::shared_ptr<engine::Mesh> Border::CreateLineMesh(const std::vector<Vector3>& pos, float lineWidth, float uvScale,
                                                     bool flipY, bool closed, LineOffset Loffset) {
    auto m = std::make_shared<engine::Mesh>();
    const size_t n = pos.size();
    if (n < 2) return m;
    m->vertices.resize(2 * n);
    m->uv.resize(2 * n);
    for (size_t s = 0; s + 1 < n; ++s) {
        int b = (int)(2 * s);
        // Neighbouring segments share the vertex pair at their joint, so the band has no gap
        // there.
        m->triangles.insert(m->triangles.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
    std::vector<float> d(n, 0);
    for (size_t i = 0; i + 1 < n; ++i) d[i + 1] = d[i] + (pos[i + 1] - pos[i]).Magnitude();
    const float L = d[n - 1];
    // The texture is stretched to a whole length so that the pattern meets at the seam: 2.8 units
    // count as 3, and at a scale of 3 u runs from 0 to 9.
    const float R = std::floor(L + 0.5f);
    // Starting from the last segment's normal gives the first joint the same mitre as the closing
    // one.
    Vector3 previous = closed ? Normal(pos[n - 1] - pos[n - 2]) : Vector3::zero();
    for (size_t i = 0; i < n; ++i) {
        Vector3 next = i == n - 1 ? pos[1] : pos[i + 1];
        Vector3 v = next - pos[i];
        Vector3 cur = Normal(v);
        Vector3 mid = Normalized(previous + cur);
        float s = std::sin(Angle(v, mid));
        // a zero-length step has no joint angle: keep the plain width there
        if (std::fabs(s) < 1e-6f) s = 1;
        Vector3 a, b;
        switch (Loffset) {
            case LineOffset::Inner:
                a = pos[i] - mid * lineWidth;
                b = pos[i];
                break;
            case LineOffset::Outer:
                a = pos[i];
                b = pos[i] + mid * lineWidth;
                break;
            default:
                // Dividing by the sine keeps the band's width through a bend: at a right angle s
                // is about 0.707, so a half width of 0.075 reaches out 0.106 along the bisector.
                a = pos[i] - mid * (lineWidth * 0.5f / s);
                b = pos[i] + mid * (lineWidth * 0.5f / s);
                break;
        }
        m->vertices[2 * i] = a;
        m->vertices[2 * i + 1] = b;
        float u = L > 0 ? R * uvScale * d[i] / L : 0;
        m->uv[2 * i] = {u, flipY ? 1.f : 0.f};
        m->uv[2 * i + 1] = {u, flipY ? 0.f : 1.f};
        previous = cur;
    }
    m->RecalculateBounds();
    return m;
}
