/*
 * Keeps the list of enabled colliders that All() hands out, adding and removing each one as the
 * engine enables, disables or destroys it.
 */
#include "engine/Collider2D.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> r;
    return r;
}
uint64_t g_Serial = 0;
}  // namespace

// The serial is fixed at construction, whereas re-enabling moves a collider to the end of the
// list.
Collider2D::Collider2D() : m_Serial(++g_Serial) {}

Collider2D::~Collider2D() {
    if (m_Registered) std::erase(Registry(), this);
}

const std::vector<Collider2D*>& Collider2D::All() { return Registry(); }

void Collider2D::EngineEnable() {
    Behaviour::EngineEnable();
    if (!m_Registered && isActiveAndEnabled()) {
        m_Registered = true;
        Registry().push_back(this);
    }
}

void Collider2D::EngineDisable() {
    Behaviour::EngineDisable();
    if (m_Registered) {
        m_Registered = false;
        std::erase(Registry(), this);
    }
}

void Collider2D::EngineDestroy() {
    EngineDisable();
    Behaviour::EngineDestroy();
}

}  // namespace engine
