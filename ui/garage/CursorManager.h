#pragma once
#include <optional>
#include <string>

#include "core/tables/FoodTruckinfo.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Transform;
class UISprite;
}  // namespace engine

// The carried truck under the finger: it follows the pointer within the garage's middle
// (15 % to 85 % of the width, 20 % to 73 % of the height), knows which truck it is over,
// and releasing the pointer drops it.
class CursorManager : public engine::Behaviour {
public:
    static CursorManager* instance;

    engine::Camera* uiCamera = nullptr;
    engine::Transform* mTrans = nullptr;
    engine::UISprite* mSprite = nullptr;  // enabled exactly while a truck is carried
    std::optional<FoodTruckinfo> m_Item;
    int m_truckindex = -1;

    static void Set(const std::string& spriteName);
    static void Clear();
    // the cursor's local position for a pointer at canvas point (x, y), clamped and rounded
    static engine::Vector3 ClampedPosition(float x, float y);
    bool carrying() const;

    void OnDrop();
    void CursorReleas();
    void MoveToPointer();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
};
