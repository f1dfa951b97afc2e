/*
 * Builds the UI canvas object together with the orthographic camera that views it. Create puts
 * both objects on the UI layer, limits the camera to that layer for drawing and events, and stores
 * the camera in the root.
 */
#include "engine/UIRoot.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/UIPanel.h"

namespace engine {

Rect UIRoot::WorldCanvasRect() const {
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    Rect c = CanvasRect();
    // Position and scale are applied per axis and rotation is left out: at x = 10 with scale 2,
    // the left edge is 10 - 320 * 2 = -630.
    return {p.x + c.x * s.x, p.y + c.y * s.y, c.width * s.x, c.height * s.y};
}

UIRoot* UIRoot::Create(const std::string& name, float cameraDepth) {
    GameObject* go = GameObject::Create(name);
    if (!go) return nullptr;
    go->layer = LayerMask::kUI;
    auto* root = go->AddComponent<UIRoot>();
    go->AddComponent<UIPanel>();
    GameObject* camGo = GameObject::Create("Camera", go->transform());
    camGo->layer = LayerMask::kUI;
    camGo->transform()->localPosition = {0, 0, -1000};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = manualHeight / 2;
    cam->depth = cameraDepth;
    cam->cullingMask = 1 << LayerMask::kUI;
    cam->eventMask = 1 << LayerMask::kUI;
    cam->clearFlags = CameraClearFlags::Depth;
    root->m_Camera = cam;
    return root;
}

UIRoot* UIRoot::Find() { return GameObject::FindObjectOfType<UIRoot>(); }

}  // namespace engine
