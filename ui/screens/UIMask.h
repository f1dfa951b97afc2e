#pragma once
#include <array>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {
class BoxCollider2D;
class Mesh;
}  // namespace engine

// A quad with its origin at its lower-left corner: one hole of the tutorial's dim layer
// (the dim is drawn around the holes, TutorialManager), and the cut-out of an empty cell.
class UIMask : public engine::Behaviour {
public:
    engine::Vector2 size{1, 1};
    float depth = 1;
    bool createBoxCollider = true;
    std::shared_ptr<engine::Mesh> mesh;          // not saved with the scene
    engine::BoxCollider2D* boxCollider = nullptr;

    static const std::array<engine::Vector2, 4> uvs;
    static const std::array<int, 6> triangles;

    void Awake() override;
    void OnDestroy() override;
    void Build();
    // the quad in its parent's space (position of the lower-left corner, size)
    engine::Rect ParentRect() const;

private:
    void FillMesh();
};
