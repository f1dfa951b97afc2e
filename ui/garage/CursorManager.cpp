/*
 * Moves the carried truck's picture with the pointer and turns a release into a drop. Set enables
 * the sprite, which is itself the carrying state, and Update then follows the pointer until the
 * button is up. CursorReleas looks up the truck below and hands it the drop, or asks
 * CarPortManager to put the carried one down on empty ground.
 */
#include "ui/garage/CursorManager.h"

#include <algorithm>
#include <cmath>

#include "core/SoundManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CarPortTruck.h"

CursorManager* CursorManager::instance = nullptr;

void CursorManager::Awake() {
    instance = this;
    mTrans = transform();
}

void CursorManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool CursorManager::carrying() const { return mSprite && mSprite->enabled(); }

void CursorManager::Set(const std::string& spriteName) {
    auto* c = instance;
    if (!c || !c->mSprite) return;
    if (spriteName.empty()) {
        c->mSprite->SetEnabled(false);
        return;
    }
    c->mSprite->SetEnabled(true);
    c->mSprite->SetSpriteName(spriteName);
    c->mSprite->MakePixelPerfect();
    c->MoveToPointer();
}

void CursorManager::Clear() {
    // An empty name makes Set disable the sprite, which ends the carry state; m_Item is left as it
    // was.
    if (instance) Set("");
}

engine::Vector3 CursorManager::ClampedPosition(float x, float y) {
    const float w = engine::UIRoot::manualWidth, h = engine::UIRoot::manualHeight;
    // The canvas centre is 0.5. A pointer at the right edge gives 1, is held to 0.85, and so ends
    // 0.35 of the width right of centre.
    float vx = std::clamp(std::clamp(x / w + 0.5f, 0.f, 1.f), 0.15f, 0.85f);
    float vy = std::clamp(std::clamp(y / h + 0.5f, 0.f, 1.f), 0.20f, 0.73f);
    // whole units, a half to the even neighbour
    return {std::nearbyint((vx - 0.5f) * w), std::nearbyint((vy - 0.5f) * h), 0};
}

void CursorManager::MoveToPointer() {
    engine::Camera* cam = uiCamera ? uiCamera : engine::Input::eventCamera();
    engine::Vector3 p = engine::Input::mousePosition();
    engine::Vector3 world = cam ? cam->ScreenToWorldPoint(p) : p;
    // the cursor's parent is the garage root, centred on the canvas
    engine::Transform* parent = transform()->parent();
    engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    transform()->localPosition = ClampedPosition(local.x, local.y);
}

void CursorManager::Update() {
    if (!carrying()) return;
    MoveToPointer();
    // the finger is up: the truck is dropped where it is
    if (!engine::Input::GetMouseButton(0)) CursorReleas();
}

void CursorManager::FixedUpdate() {
    if (!carrying()) return;
    m_truckindex = -1;
    if (auto* m = CarPortManager::Instance)
        if (CarPortTruck* under = m->TruckAt(transform()->position())) m_truckindex = under->index;
}

void CursorManager::OnDrop() {
    engine::Log::Info("OnDrop::::::::::::::::::::::::::");
    CursorReleas();
}

void CursorManager::CursorReleas() {
    if (auto* s = SoundManager::Instance()) s->PlayEffect("button_click");
    if (!carrying()) return;
    auto* m = CarPortManager::Instance;
    if (!m) return;
    // The stored index dates from the last fixed step, and the cursor may have moved since.
    FixedUpdate();  // what is under the cursor at the moment of release
    CarPortTruck* target = m_truckindex >= 0 ? m->FindTruck(m_truckindex) : nullptr;
    if (!target) {
        m->CursorTruckDrop();
        Clear();
        return;
    }
    // The sprite is still enabled here, so TruckTapped takes this call as a drop, not a pick-up;
    // clearing the cursor first would reverse that.
    target->CalculateTruck();
}
