/*
 * Sets up a UI root with a camera of its own on a separate layer and keeps other cameras off that
 * layer. Make builds both and calls KeepOwn once; cameras created afterwards are only covered when
 * KeepOwn runs again. The struct holds plain pointers to scene objects and does not delete them.
 */
#include "platform/OverlayLayer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UITools.h"

using namespace engine;

OverlayLayer OverlayLayer::Make(Transform* parent, const std::string& name, int layer, const std::string& layerName,
                                float cameraDepth, float offsetX) {
    OverlayLayer o;
    o.layer = layer;
    LayerMask::SetLayerName(layer, layerName);
    o.root = GameObject::Create(name, parent);
    o.root->layer = layer;
    // away from the game's objects, so no world camera frames it by chance
    o.root->transform()->localPosition = {offsetX, 0, 0};
    o.root->AddComponent<UIPanel>()->depth = 0;
    auto* camGo = GameObject::Create("Camera", o.root->transform());
    camGo->transform()->localPosition = {0, 0, -1000};
    o.camera = camGo->AddComponent<Camera>();
    o.camera->orthographicSize = 568;
    o.camera->depth = cameraDepth;
    // Both masks hold just this layer's bit, so the camera neither draws nor takes input for the
    // game's objects. The shift needs a layer number that fits the bits of an int.
    o.camera->cullingMask = o.camera->eventMask = 1 << layer;
    // Clearing depth but not colour leaves the picture of the earlier cameras visible behind the
    // overlay.
    o.camera->clearFlags = CameraClearFlags::Depth;
    o.KeepOwn();
    return o;
}

void OverlayLayer::KeepOwn() const {
    if (!camera) return;
    const int bit = 1 << layer;
    // Drawing and input are separate masks, so both lose the bit; a camera left with it in
    // eventMask could still take touches meant for the overlay. For layer 3 the bit is 8, and a
    // mask of 15 becomes 7.
    for (Camera* c : Camera::ByDepth())
        if (c != camera && (c->cullingMask & bit || c->eventMask & bit)) {
            c->cullingMask &= ~bit;
            c->eventMask &= ~bit;
        }
}

UILabel* OverlayLabel(Transform* parent, const std::string& text, float size, Vector3 pos, int depth, Color color) {
    auto* l = UITools::AddLabel(parent, text, size, depth);
    l->transform()->localPosition = pos;
    l->SetColor(color);
    return l;
}
