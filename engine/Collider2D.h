#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Bounds.h"
#include "engine/Math.h"

namespace engine {

// A 2D shape on an object that the pointer can hit (see Input).
class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset{0, 0};  // local units
    bool isTrigger = false;

    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    virtual Bounds bounds() const = 0;
    uint64_t serial() const { return m_Serial; }

    // active and enabled colliders, in the order they came to life
    static const std::vector<Collider2D*>& All();

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

private:
    bool m_Registered = false;
    uint64_t m_Serial;
};

}  // namespace engine
