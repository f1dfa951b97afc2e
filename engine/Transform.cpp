/*
 * Places objects in a tree where each node stores only its local position, rotation about z and
 * scale. World values are worked out on request by walking up the parents, so nothing is cached
 * and a change to a local field shows at once; the world setters convert back into the parent's
 * space. SetParent and SetSiblingIndex keep m_Parent and the parent's child list in step, and
 * SetParent also carries over scene and active state.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

namespace {
Vector3 Rotate(const Vector3& v, float deg) {
    if (deg == 0) return v;
    float r = deg * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// An axis scaled to 0 has no inverse; it maps to 0 instead of infinity.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

// Scales, rotates, then translates: with scale 2, rotation 90 and position (5, 0), the point (1,
// 0) becomes (5, 2) before the parent applies its own.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 scaled{p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
    Vector3 q = localPosition + Rotate(scaled, localRotationZ);
    return m_Parent ? m_Parent->TransformPoint(q) : q;
}

// Undoes the steps in reverse order, outermost parent first.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 q = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    Vector3 r = Rotate(q - localPosition, -localRotationZ);
    return {SafeDiv(r.x, localScale.x), SafeDiv(r.y, localScale.y), SafeDiv(r.z, localScale.z)};
}

Vector3 Transform::position() const { return m_Parent ? m_Parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& world) {
    localPosition = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const { return localRotationZ + (m_Parent ? m_Parent->rotationZ() : 0.f); }

void Transform::SetRotationZ(float worldDegrees) {
    localRotationZ = worldDegrees - (m_Parent ? m_Parent->rotationZ() : 0.f);
}

Vector3 Transform::lossyScale() const {
    if (!m_Parent) return localScale;
    Vector3 p = m_Parent->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    for (Transform* t = parent; t; t = t->m_Parent)
        if (t == this) return;  // would make a cycle
    // Read before the parent changes, to be compared at the end.
    bool wasActive = gameObject->activeInHierarchy();
    // the world pose is needed only to keep it (a build parents thousands of objects without)
    Vector3 wpos, wscale;
    float wrot = 0;
    if (worldPositionStays) {
        wpos = position();
        wrot = rotationZ();
        wscale = lossyScale();
    }
    if (m_Parent) {
        // a child is listed once; the ones that move are mostly the recently added (pooled
        // objects come back at the end), so the search starts there and stops where it is
        auto& siblings = m_Parent->m_Children;
        // base() of a reverse iterator points one past its element, so next() comes first to erase
        // the element itself.
        if (auto at = std::find(siblings.rbegin(), siblings.rend(), this); at != siblings.rend())
            siblings.erase(std::next(at).base());
    }
    m_Parent = parent;
    if (parent) parent->m_Children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wpos);
        SetRotationZ(wrot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        localScale = {SafeDiv(wscale.x, ps.x), SafeDiv(wscale.y, ps.y), SafeDiv(wscale.z, ps.z)};
    }
    // an object lives in its parent's scene (so it is kept, or unloaded, with it)
    if (parent && parent->gameObject->m_Scene != gameObject->m_Scene) parent->gameObject->m_Scene->Adopt(gameObject);
    gameObject->SyncActiveInHierarchy();
    bool nowActive = gameObject->activeInHierarchy();
    if (wasActive != nowActive) gameObject->PropagateActive(nowActive);
}

// Children are tried in order. When several share a name, the search goes on to the next one if
// the rest of the path is not found in the first.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto* c : m_Children) {
        if (c->gameObject->name != first) continue;
        if (slash == std::string::npos) return c;
        if (auto* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& v = m_Parent->m_Children;
    return (int)(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& v = m_Parent->m_Children;
    // Taken out first, so index counts among the other siblings; clamping lets a very large number
    // mean last.
    std::erase(v, const_cast<Transform*>(this));
    index = std::clamp(index, 0, (int)v.size());
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Component::transform() const { return gameObject ? gameObject->transform() : nullptr; }
const std::string& Component::name() const {
    // Static, so the returned reference stays valid.
    static const std::string none;
    return gameObject ? gameObject->name : none;
}

}  // namespace engine
