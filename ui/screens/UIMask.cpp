/*
 * Builds a flat quad mesh from size and depth, with its lower left corner at the object's origin,
 * and adds or removes a matching box collider. Build reuses the mesh and collider it already has,
 * so it can be called again after size changes.
 */
#include "ui/screens/UIMask.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"

using namespace engine;

const std::array<Vector2, 4> UIMask::uvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}};
// Both triangles run clockwise with y up: lower left, upper right, lower right, then upper left,
// upper right, lower left.
const std::array<int, 6> UIMask::triangles{0, 3, 1, 2, 3, 0};

void UIMask::Awake() { Build(); }

void UIMask::OnDestroy() { mesh.reset(); }

void UIMask::Build() {
    if (!mesh) mesh = std::make_shared<Mesh>();
    FillMesh();
    if (createBoxCollider) {
        if (!boxCollider) boxCollider = gameObject->GetComponent<BoxCollider2D>();
        if (!boxCollider) boxCollider = gameObject->AddComponent<BoxCollider2D>();
        // the quad's bounds, flat: (0, 0) .. size
        boxCollider->offset = {size.x * 0.5f, size.y * 0.5f};
        boxCollider->size = {size.x, size.y};
    } else {
        if (!boxCollider) boxCollider = gameObject->GetComponent<BoxCollider2D>();
        if (boxCollider) GameObject::Destroy(boxCollider);
        boxCollider = nullptr;
    }
}

// Rotation is ignored: size 10 by 20 at scale 2 gives 20 by 40 from localPosition.
Rect UIMask::ParentRect() const {
    Vector3 p = transform()->localPosition;
    Vector3 s = transform()->localScale;
    return {p.x, p.y, size.x * s.x, size.y * s.y};
}

void UIMask::FillMesh() {
    mesh->Clear();
    mesh->vertices = {{0, 0, -depth}, {size.x, 0, -depth}, {0, size.y, -depth}, {size.x, size.y, -depth}};
    mesh->uv.assign(uvs.begin(), uvs.end());
    mesh->triangles.assign(triangles.begin(), triangles.end());
    mesh->RecalculateBounds();
}
