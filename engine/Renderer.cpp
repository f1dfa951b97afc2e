#include "engine/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"
#include "engine/UIPanel.h"

namespace engine {

namespace {
// The enabled renderers in the order they were enabled. One that stops leaves a hole, closed
// when the list is read or when holes are half of it, so a switch-off costs no search.
struct Enabled {
    std::vector<Renderer*> list;
    size_t holes = 0;
};
Enabled& Registry() {
    static Enabled r;
    return r;
}
uint64_t g_Serial = 0;
}  // namespace

Renderer::Renderer() : m_Serial(++g_Serial) {}

Renderer::~Renderer() { Unregister(); }

void Renderer::Unregister() {
    if (!m_Registered) return;
    m_Registered = false;
    auto& r = Registry();
    if (m_Slot < r.list.size() && r.list[m_Slot] == this) {
        r.list[m_Slot] = nullptr;
        ++r.holes;
    }
    if (r.holes * 2 > r.list.size()) CloseHoles();
}

void Renderer::CloseHoles() {
    auto& r = Registry();
    if (!r.holes) return;
    std::erase(r.list, nullptr);
    r.holes = 0;
    for (size_t i = 0; i < r.list.size(); ++i) r.list[i]->m_Slot = i;
}

const std::vector<Renderer*>& Renderer::All() {
    CloseHoles();
    return Registry().list;
}

void Renderer::EngineEnable() {
    Behaviour::EngineEnable();
    if (!m_Registered && isActiveAndEnabled()) {
        m_Registered = true;
        m_Slot = Registry().list.size();
        Registry().list.push_back(this);
    }
}

void Renderer::EngineDisable() {
    Behaviour::EngineDisable();
    Unregister();
}

void Renderer::EngineDestroy() {
    EngineDisable();
    Behaviour::EngineDestroy();
}

UIPanel* Renderer::panel() const { return gameObject ? gameObject->GetComponentInParent<UIPanel>() : nullptr; }

// the world box of a local rectangle under a transform
Bounds Renderer::WorldBoundsOf(const Transform* t, const Rect& r) {
    Matrix2D m = Matrix2D::LocalToWorld(t);
    Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.x, r.yMax()})};
    float z = t->position().z;
    Bounds b{{c[0].x, c[0].y, z}, {0, 0, 0}};
    for (int i = 1; i < 4; ++i) b.Encapsulate({c[i].x, c[i].y, z});
    return b;
}

}  // namespace engine
