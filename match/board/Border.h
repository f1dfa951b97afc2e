#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Mesh;
}

// The rounded band around the playable cells and around the holes enclosed by them. Built once
// per stage set-up from the cells that carry a floor tile: the cell groups and the holes are
// labelled, each outline traced with marching squares, its right-angle corners rounded, and
// every closed outline turned into a mitred strip; all strips make one mesh, shown by the
// MeshRenderer on the same object. Mesh point (x * pitch, y * pitch) is the centre of cell
// (x, y) with y growing with the row, so the object mirrors y to sit on the field.
class Border : public engine::Behaviour {
public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };
    struct MeshInfo {
        int x = 0;
        int y = 0;
        bool Exist = false;
        int Label = 0;  // 0: no label
    };
    // the working grid in creation order, with a lookup by position
    struct ListMeshInfo {
        std::vector<MeshInfo> items;
        MeshInfo* Find(int x, int y);
        const MeshInfo* Find(int x, int y) const;
    };
    enum class LineOffset { Centered = 0, Inner = 1, Outer = 2 };

    std::shared_ptr<engine::Mesh> mesh;
    float BlockPixel = 1;   // cell pitch in pixels (the stage sets 72: the 0.72 cell)
    float round = 7;        // corner radius in pixels
    float lineWidth = 15;   // band width in pixels
    float lineUVScale = 3;  // texture repeats per scene unit of band length

    // replaces the mesh by the outline of these cells (no mesh for none)
    void SetBorderMesh(const std::vector<Point>& data);

    // none when data is empty
    static std::shared_ptr<engine::Mesh> CreateBorderMesh(const std::vector<Point>& data, float blockSize, float round,
                                                          float lineWidth, float lineUVScale);
    // the highest label in use after merging
    static int ConnectedComponentLabeling(ListMeshInfo& data, bool dir8);
    // 0..15: 1 (x, y), 2 (x+1, y), 4 (x+1, y+1), 8 (x, y+1) carry the label
    static int CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label);
    // a closed contour (first point repeated at the end), or none
    static std::optional<std::vector<Point>> DetectingMarchingSquares(const ListMeshInfo& data, int label);
    static std::vector<engine::Vector3> MakeRound(const std::vector<engine::Vector3>& vec, float radius);
    static std::shared_ptr<engine::Mesh> CreateLineMesh(const std::vector<engine::Vector3>& pos, float lineWidth,
                                                        float uvScale, bool flipY, bool closed, LineOffset Loffset);
};
