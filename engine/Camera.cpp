/*
 * Converts points between world, screen and viewport, and keeps the list of enabled cameras that
 * drawing and input work from. World and screen conversions share one matrix, used forwards or
 * inverted, and the viewport ones go through the pixel rectangle. The enable and disable hooks
 * maintain the list, which ByDepth filters and sorts for main and allCameras.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
Camera* g_Current = nullptr;
uint64_t g_Serial = 0;
}  // namespace

Camera::~Camera() { std::erase(Registry(), this); }

void Camera::EngineEnable() {
    Behaviour::EngineEnable();
    // The flag keeps a second enable call from listing the camera twice.
    if (!m_Registered && isActiveAndEnabled()) {
        m_Registered = true;
        // The serial is given on the first enabling only, so switching a camera off and on keeps
        // its place among cameras of equal depth.
        if (!m_Serial) m_Serial = ++g_Serial;
        Registry().push_back(this);
    }
}

void Camera::EngineDisable() {
    Behaviour::EngineDisable();
    if (m_Registered) {
        m_Registered = false;
        std::erase(Registry(), this);
    }
    // Otherwise current() would go on returning a camera that is disabled or about to be
    // destroyed.
    if (g_Current == this) g_Current = nullptr;
}

void Camera::EngineDestroy() {
    EngineDisable();
    Behaviour::EngineDestroy();
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

Rect Camera::pixelRect() const {
    float w = (float)Screen::width, h = (float)Screen::height;
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// A 600 pixel high view with orthographicSize 5 shows 10 units, so 60 pixels each.
float Camera::pixelsPerUnit() const { return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0; }

Matrix2D Camera::WorldToScreenMatrix() const {
    Rect p = pixelRect();
    Vector3 pos = transform()->position();
    float k = pixelsPerUnit();
    // world -> camera space (undo the camera's position and turn) -> pixels around the rect centre
    Matrix2D view = Matrix2D::TRS({0, 0, 0}, -transform()->rotationZ(), {1, 1, 1}) * Matrix2D::Translate(-pos.x, -pos.y, -pos.z);
    // The rightmost matrix applies first: view, then scale, then the shift to the rect's centre.
    return Matrix2D::Translate(p.x + p.width * 0.5f, p.y + p.height * 0.5f) * Matrix2D::Scale(k, k) * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Matrix2D m = WorldToScreenMatrix();
    Vector2 s = m.Apply({w.x, w.y});
    // z becomes the depth relative to the camera, which ScreenToWorldPoint adds back.
    return {s.x, s.y, w.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Matrix2D m = WorldToScreenMatrix().Inverse();
    Vector2 w = m.Apply({s.x, s.y});
    return {w.x, w.y, s.z + transform()->position().z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

Rect Camera::WorldRect() const {
    Vector3 c = transform()->position();
    float h = orthographicSize, w = orthographicSize * aspect();
    // orthographicSize is half the height: size 5 with aspect 1.6 gives 16 by 10 units.
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

bool Camera::SeesLayer(int layer) const { return LayerMask::Contains(cullingMask, layer); }

Vector3 Camera::ConvertPoint(const Camera& from, const Camera& to, Vector3 world) {
    return to.ScreenToWorldPoint(from.WorldToScreenPoint(world));
}

std::vector<Camera*> Camera::ByDepth() {
    std::vector<Camera*> out;
    // The result is a copy, so a caller may enable or disable cameras while walking it.
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && !c->gameObject->IsDestroying()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->m_Serial < b->m_Serial;
    });
    return out;
}

std::vector<Camera*> Camera::allCameras() { return ByDepth(); }

Camera* Camera::main() {
    auto all = ByDepth();
    for (Camera* c : all)
        if (c->gameObject->tag == "MainCamera") return c;
    return all.empty() ? nullptr : all.front();
}

Camera* Camera::current() { return g_Current; }
void Camera::SetCurrent(Camera* c) { g_Current = c; }

}  // namespace engine
