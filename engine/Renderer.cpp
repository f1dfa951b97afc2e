#include "engine/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"
#include "engine/UIPanel.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> r;
    return r;
}
uint64_t g_Serial = 0;
}  // namespace

Renderer::Renderer() : m_Serial(++g_Serial) {}

Renderer::~Renderer() {
    if (m_Registered) std::erase(Registry(), this);
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

void Renderer::EngineEnable() {
    Behaviour::EngineEnable();
    if (!m_Registered && isActiveAndEnabled()) {
        m_Registered = true;
        Registry().push_back(this);
    }
}

void Renderer::EngineDisable() {
    Behaviour::EngineDisable();
    if (m_Registered) {
        m_Registered = false;
        std::erase(Registry(), this);
    }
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
