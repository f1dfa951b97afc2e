#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Tween;
enum class RotateMode : uint8_t;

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

    // tweens on this transform (engine/Tween.h); they die with its object
    Tween DOMove(const Vector3& to, float duration);
    Tween DOLocalMove(const Vector3& to, float duration);
    Tween DOMoveX(float to, float duration);
    Tween DOMoveY(float to, float duration);
    Tween DOLocalMoveX(float to, float duration);
    Tween DOLocalMoveY(float to, float duration);
    Tween DOScale(float to, float duration);
    Tween DOScale(const Vector3& to, float duration);
    Tween DOScaleX(float to, float duration);
    Tween DOScaleY(float to, float duration);
    Tween DORotate(float z, float duration, RotateMode mode = RotateMode{});     // world, degrees
    Tween DOLocalRotate(float z, float duration, RotateMode mode = RotateMode{});
    // local position / scale around where they start; they end exactly there
    Tween DOShakePosition(float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
    Tween DOShakePosition(float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
    Tween DOShakeScale(float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
    // local z rotation around where it starts, strength in degrees
    Tween DOShakeRotation(float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
    Tween DOPunchPosition(const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
    Tween DOPunchScale(const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
    int DOKill(bool complete = false);  // the tweens on this transform; returns how many
    int DOComplete();

private:
    friend class GameObject;
    friend class Scene;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};

}  // namespace engine

// the tween handles the DO... shortcuts return
#include "engine/Tween.h"
