#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Position, scale and rotation about z, local to the parent. y grows upward.
class Transform : public Component {
public:
    Vector3 localPosition{0, 0, 0};
    Vector3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees

    Transform* parent() const { return m_Parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return m_Children; }
    int childCount() const { return (int)m_Children.size(); }
    Transform* GetChild(int i) const { return m_Children.at(i); }
    Transform* Find(const std::string& childName) const;  // direct child, or "a/b" path
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vector3 position() const;  // world
    void SetPosition(const Vector3& world);
    float rotationZ() const;  // world degrees
    void SetRotationZ(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

private:
    friend class GameObject;
    friend class Scene;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};

}  // namespace engine
