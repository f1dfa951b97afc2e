#pragma once
#include <vector>

#include "engine/Bounds.h"
#include "engine/Math.h"
#include "engine/Matrix2D.h"

namespace engine {

// Triangles in local units: vertices, texture points (0..1, v up; beyond 1 they repeat
// when the renderer says so), optional vertex colours, and indices, three per triangle.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;  // empty: white
    std::vector<int> triangles;

    const Bounds& bounds() const { return m_Bounds; }
    void RecalculateBounds();
    void Clear();
    // every index in range, uv (and colours, when present) one per vertex
    bool IsValid() const;

    struct CombineInstance {
        const Mesh* mesh = nullptr;
        Matrix2D transform;  // into this mesh's space
    };
    // replaces this mesh by all parts merged into one
    void CombineMeshes(const std::vector<CombineInstance>& parts);

private:
    Bounds m_Bounds;
};

}  // namespace engine
