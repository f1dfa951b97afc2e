/*
 * Holds the current renderer and window placement, and draws each frame through them. RenderFrame
 * takes the cameras by depth, gathers the renderers whose layer the camera sees, sorts them by
 * SortKey and lets each one draw through a RenderContext. Panels add their alpha and clip
 * rectangle on the way. The KeyOf overload for objects gives colliders a place in the same order,
 * so what is hit can agree with what is seen. Before SetWindow is called, sizes fall back to
 * Screen.
 */
#include "engine/Graphics.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/NullRenderer.h"
#include "engine/RenderContext.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UILabel.h"
#include "engine/UIWidget.h"

namespace engine {

namespace {
struct State {
    std::shared_ptr<IRenderer> renderer = std::make_shared<NullRenderer>();
    int windowW = 0, windowH = 0;
    RectInt viewport;
    bool windowSet = false;
    int drawn = 0;
};
State& S() {
    static State s;
    return s;
}

struct Item {
    Renderer* r;
    SortKey key;
};
}  // namespace

// Fields count from first to last, so anything under a panel draws over anything outside one,
// whatever its depth. World z matters only outside panels. The serial settles what is left, which
// keeps the order of equal items the same from frame to frame.
bool SortKey::Before(const SortKey& o) const {
    if (group != o.group) return group < o.group;
    if (a != o.a) return a < o.a;
    if (b != o.b) return b < o.b;
    if (group == 0 && z != o.z) return z > o.z;
    return serial < o.serial;
}

void Graphics::SetRenderer(std::shared_ptr<IRenderer> r) {
    // a stale label lays out with the metrics it would have had when it was changed
    UILabel::SettleAll();
    // The pointer is never left null, because renderer() and RenderFrame dereference it unchecked.
    S().renderer = r ? std::move(r) : std::make_shared<NullRenderer>();
}
IRenderer& Graphics::renderer() { return *S().renderer; }

void Graphics::SetWindow(int w, int h, const RectInt& vp) {
    S().windowW = w;
    S().windowH = h;
    S().viewport = vp;
    S().windowSet = true;
}

RectInt Graphics::viewport() {
    if (!S().windowSet) return {0, 0, Screen::width, Screen::height};
    return S().viewport;
}
int Graphics::windowWidth() { return S().windowSet ? S().windowW : Screen::width; }
int Graphics::windowHeight() { return S().windowSet ? S().windowH : Screen::height; }

Matrix2D Graphics::ScreenToWindow() {
    RectInt vp = viewport();
    // Flips y about the bottom of the viewport: with y = 60 and h = 360, screen y 0 becomes window
    // y 420 and screen y 360 becomes 60.
    return {1, 0, 0, -1, (float)vp.x, (float)(vp.y + vp.h), 0};
}

void Graphics::Attach(App& app) { app.renderPhase = [] { RenderFrame(); }; }

int Graphics::renderersDrawnLastFrame() { return S().drawn; }

int Graphics::LayerOf(const GameObject& obj) {
    for (const Transform* t = obj.transform(); t; t = t->parent())
        if (t->gameObject->GetComponent<UIRoot>()) return t->gameObject->layer;
    return obj.layer;
}

SortKey Graphics::KeyOf(const Renderer& r) {
    SortKey k;
    k.serial = r.serial();
    if (UIPanel* p = r.panel()) {
        k.group = 1;
        k.a = p->depth;
        k.b = r.drawDepth();
    } else {
        k.a = r.sortingLayer;
        k.b = r.sortingOrder;
        k.z = r.transform()->position().z;
    }
    return k;
}

SortKey Graphics::KeyOf(const GameObject& obj) {
    if (auto* r = obj.GetComponent<Renderer>()) return KeyOf(*r);
    SortKey k;
    if (UIPanel* p = obj.GetComponentInParent<UIPanel>()) {
        k.group = 1;
        k.a = p->depth;
        int lowest = INT_MAX;
        for (auto* w : obj.GetComponentsInChildren<UIWidget>()) lowest = std::min(lowest, w->depth);
        // Active widgets at depths 5 and 3 give 3; with no active widget below, the object counts
        // as depth 0.
        k.b = lowest == INT_MAX ? 0 : lowest;
        return k;
    }
    if (auto* r = obj.GetComponentInChildren<Renderer>()) {
        k = KeyOf(*r);
        // The child lends its layer and order but not its serial, and the z below is the object's
        // own.
        k.serial = 0;
    }
    k.z = obj.transform()->position().z;
    return k;
}

void Graphics::RenderFrame() {
    State& s = S();
    IRenderer& rd = *s.renderer;
    bool geometry = rd.drawsGeometry();
    // Returning here leaves the drawn count of the last full pass in place.
    if (!geometry && !rd.wantsDrawList()) return;
    FrameInfo fi{windowWidth(), windowHeight(), viewport()};
    rd.BeginFrame(fi);
    Matrix2D screenToWindow = ScreenToWindow();
    s.drawn = 0;
    std::vector<Item> items;
    std::vector<int> layers;  // of Renderer::All(), worked out once a frame
    struct PanelInfo {
        float alpha;
        bool clipped;
        RectInt clip;
    };
    std::unordered_map<const UIPanel*, PanelInfo> panels;
    // Worked out at the first renderer of a panel and reused for the others. The clip is in window
    // pixels through this camera's matrix, so the map has to be emptied for each camera.
    auto panelInfo = [&](const UIPanel* p, const Matrix2D& worldToPixel) -> const PanelInfo& {
        auto it = panels.find(p);
        if (it != panels.end()) return it->second;
        PanelInfo info{p->finalAlpha(), false, {}};
        Rect clip;
        if (p->WorldClipRect(clip)) {
            Vector2 c0 = worldToPixel.Apply({clip.x, clip.y}), c1 = worldToPixel.Apply({clip.xMax(), clip.yMax()});
            // Rounded outwards so that partly covered pixels stay in: 10.4 to 20.2 becomes 10 to
            // 21, a width of 11.
            int x0 = (int)std::floor(std::min(c0.x, c1.x)), x1 = (int)std::ceil(std::max(c0.x, c1.x));
            int y0 = (int)std::floor(std::min(c0.y, c1.y)), y1 = (int)std::ceil(std::max(c0.y, c1.y));
            info.clipped = true;
            info.clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        return panels.emplace(p, info).first->second;
    };

    for (Camera* cam : Camera::ByDepth()) {
        Camera::SetCurrent(cam);
        Rect pr = cam->pixelRect();
        Vector2 a = screenToWindow.Apply({pr.x, pr.y}), b = screenToWindow.Apply({pr.xMax(), pr.yMax()});
        // The y flip puts the rectangle's top corner at the smaller window y, hence min for the
        // origin and fabs for the size.
        RectInt area{(int)std::lround(std::min(a.x, b.x)), (int)std::lround(std::min(a.y, b.y)),
                     (int)std::lround(std::fabs(b.x - a.x)), (int)std::lround(std::fabs(b.y - a.y))};
        if (geometry && cam->clearFlags == CameraClearFlags::SolidColor) rd.Clear(area, cam->backgroundColor);
        Matrix2D worldToPixel = screenToWindow * cam->WorldToScreenMatrix();
        items.clear();
        // Entries run parallel to Renderer::All(). LayerOf climbs the parents and searches
        // components at each step, so the cameras share one list.
        if (layers.empty())
            for (Renderer* r : Renderer::All()) layers.push_back(LayerOf(*r->gameObject));
        const auto& all = Renderer::All();
        for (size_t i = 0; i < all.size(); ++i) {
            Renderer* r = all[i];
            if (cam->SeesLayer(layers[i]) && !r->gameObject->IsDestroying()) items.push_back({r, KeyOf(*r)});
        }
        std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.key.Before(y.key); });
        panels.clear();
        RenderContext ctx(rd, *cam, worldToPixel);
        const RectInt* lastClip = nullptr;
        RectInt camClip = area;
        rd.SetClip(&camClip);
        for (auto& it : items) {
            rd.Drawn(*it.r);
            ++s.drawn;
            // A renderer that only wants the draw list has its item by now. The count includes
            // items on fully transparent panels, and an item seen by two cameras counts twice.
            if (!geometry) continue;
            ctx.alpha = 1;
            const RectInt* clip = &camClip;
            RectInt both;
            if (UIPanel* p = it.r->panel()) {
                const PanelInfo& pi = panelInfo(p, worldToPixel);
                ctx.alpha = pi.alpha;
                if (pi.alpha <= 0) continue;
                if (pi.clipped) {
                    // Cuts the panel's clip down to the camera's area: x 50 to 150 against an area
                    // from 100 to 300 leaves 100 to 150. Without overlap the size is held at 0
                    // rather than going negative.
                    int x0 = std::max(pi.clip.x, area.x), y0 = std::max(pi.clip.y, area.y);
                    int x1 = std::min(pi.clip.x + pi.clip.w, area.x + area.w), y1 = std::min(pi.clip.y + pi.clip.h, area.y + area.h);
                    both = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                    clip = &both;
                }
            }
            // The address of both can be the same for two items while its contents differ, so
            // comparing pointers is enough only for the camera's own clip.
            if (clip != lastClip || clip == &both) {
                rd.SetClip(clip);
                lastClip = clip;
            }
            it.r->Render(ctx);
        }
        rd.SetClip(nullptr);
    }
    Camera::SetCurrent(nullptr);
    rd.EndFrame();
}

}  // namespace engine
