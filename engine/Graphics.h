#pragma once
#include <memory>

#include "engine/IRenderer.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"

namespace engine {

class App;
class GameObject;
class Renderer;

// Draw order of a renderer or a collider inside one camera (see Renderer).
struct SortKey {
    int group = 0;  // 0: outside panels, 1: under a UIPanel
    int a = 0;      // sorting layer, or panel depth
    int b = 0;      // sorting order, or depth in the panel
    float z = 0;    // world z (farther first)
    uint64_t serial = 0;
    // true when this draws before (under) o
    bool Before(const SortKey& o) const;
};

// The frame pass: cameras by depth, each drawing its layers' renderers in order.
class Graphics {
public:
    static void SetRenderer(std::shared_ptr<IRenderer> renderer);  // null: a NullRenderer
    static IRenderer& renderer();

    // the window and the letterboxed game area inside it (front end); headless the game
    // area is the whole Screen
    static void SetWindow(int windowWidth, int windowHeight, const RectInt& viewport);
    static RectInt viewport();
    static int windowWidth();
    static int windowHeight();
    static Matrix2D ScreenToWindow();  // screen pixels (y up) -> window pixels (y down)

    // renderPhase of the App: draws one frame through the current renderer
    static void Attach(App& app);
    static void RenderFrame();

    // the layer cameras see an object on: under a UIRoot the root's layer (so widgets built
    // with plain GameObject::Create are on the UI camera), else its own
    static int LayerOf(const GameObject& obj);

    static SortKey KeyOf(const Renderer& r);
    // a collider's place in that order: the renderer on its object, else its panel and
    // the lowest widget depth below it, else its z
    static SortKey KeyOf(const GameObject& obj);

    static int renderersDrawnLastFrame();
};

}  // namespace engine
