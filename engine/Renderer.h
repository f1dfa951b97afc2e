#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Bounds.h"
#include "engine/Rect.h"

namespace engine {

class RenderContext;
class UIPanel;

// Base of everything drawn: sprites, meshes, particles, text and UI widgets.
// Draw order inside a camera: renderers outside any UIPanel first, by sortingLayer, then
// sortingOrder, then z (farther first, smaller z in front); then renderers under panels,
// by panel depth, then their own depth (a widget's depth, else sortingOrder). Ties keep
// the order of creation. Pointer hits use the same order (see Input).
class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;

    // world-space box of what this draws (kept headless too)
    virtual Bounds bounds() const = 0;
    // depth inside a UI panel
    virtual int drawDepth() const { return sortingOrder; }
    virtual void Render(RenderContext& ctx) = 0;

    bool isVisible() const { return isActiveAndEnabled(); }
    UIPanel* panel() const;  // the nearest panel above, if any
    uint64_t serial() const { return m_Serial; }

    static const std::vector<Renderer*>& All();
    // the world box of a local rectangle under a transform
    static Bounds WorldBoundsOf(const Transform* t, const Rect& local);

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

private:
    bool m_Registered = false;
    size_t m_Slot = 0;  // place in the list of enabled renderers
    void Unregister();
    static void CloseHoles();
    uint64_t m_Serial;
};

}  // namespace engine
