/*
 * Keeps a triangle mesh's arrays consistent: it checks them, measures their box and merges several
 * meshes into one. The box is stored, so code that edits the vertices directly must recalculate it
 * afterwards.
 */
#include "engine/Mesh.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    m_Bounds = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_Bounds = {};
        return;
    }
    // Starts at the first vertex, since a box started at the origin would wrongly include it.
    Bounds b{vertices[0], {0, 0, 0}};
    for (auto& v : vertices) b.Encapsulate(v);
    m_Bounds = b;
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    for (int i : triangles)
        if (i < 0 || (size_t)i >= vertices.size()) return false;
    return true;
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts) {
    // Built aside, so this mesh may itself be one of the parts.
    Mesh out;
    bool anyColor = false;
    for (auto& p : parts)
        if (p.mesh && !p.mesh->colors.empty()) anyColor = true;
    for (auto& p : parts) {
        if (!p.mesh || !p.mesh->IsValid()) continue;
        int base = (int)out.vertices.size();
        for (size_t i = 0; i < p.mesh->vertices.size(); ++i) {
            Vector3 v = p.mesh->vertices[i];
            Vector2 q = p.transform.Apply({v.x, v.y});
            out.vertices.push_back({q.x, q.y, v.z + p.transform.tz});
            out.uv.push_back(p.mesh->uv.empty() ? Vector2{} : p.mesh->uv[i]);
            if (anyColor) out.colors.push_back(p.mesh->colors.empty() ? Color::white() : p.mesh->colors[i]);
        }
        // Indices shift by the vertices already merged: after a part with 4 vertices, index 2
        // becomes 6.
        for (int t : p.mesh->triangles) out.triangles.push_back(base + t);
    }
    *this = std::move(out);
    RecalculateBounds();
}

}  // namespace engine
