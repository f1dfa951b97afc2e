/*
 * Builds the maps that place an object in its parent or in the world, multiplying each parent on
 * the left so the child's own map applies first.
 */
#include "engine/Matrix2D.h"

#include "engine/Transform.h"

namespace engine {

Matrix2D Matrix2D::TRS(Vector3 pos, float degrees, Vector3 scale) {
    float r = degrees * Mathf::Deg2Rad;
    // An unrotated object skips the trigonometry.
    float cs = degrees == 0 ? 1.f : std::cos(r), sn = degrees == 0 ? 0.f : std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y, pos.z};
}

Matrix2D Matrix2D::LocalToWorld(const Transform* t) {
    Matrix2D m = TRS(t->localPosition, t->localRotationZ, t->localScale);
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = TRS(p->localPosition, p->localRotationZ, p->localScale) * m;
    return m;
}

}  // namespace engine
