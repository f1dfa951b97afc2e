/*
 * Forwards scripted pointer, key and scroll events to the queue in Input, so nothing takes effect
 * until that queue is applied, and finds the screen points to aim them at.
 */
#include "engine/ScriptedInput.h"

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"

namespace engine {

void ScriptedInput::Press(Vector2 p, int button, int clicks) { Input::QueuePointerDown(p, button, clicks); }
void ScriptedInput::MoveTo(Vector2 p) { Input::QueuePointerMove(p); }
void ScriptedInput::Release(Vector2 p) { Input::QueuePointerUp(p); }
void ScriptedInput::Tap(Vector2 p) {
    Input::QueuePointerDown(p);
    Input::QueuePointerUp(p);
}
// Four steps from x 0 to 100 queue moves at 25, 50, 75 and 100; fewer than one step counts as one.
void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps) {
    Input::QueuePointerDown(from);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) Input::QueuePointerMove(from + (to - from) * ((float)i / (float)steps));
}
void ScriptedInput::KeyDown(Key k) { Input::QueueKey(k, true); }
void ScriptedInput::KeyUp(Key k) { Input::QueueKey(k, false); }
void ScriptedInput::KeyPress(Key k) {
    Input::QueueKey(k, true);
    Input::QueueKey(k, false);
}
void ScriptedInput::Scroll(float n) { Input::QueueScroll({0, n}); }

Vector2 ScriptedInput::WorldToScreen(const Camera& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 ScriptedInput::ScreenPointOf(const GameObject* obj) {
    if (!obj) return {};
    Vector3 w = obj->transform()->position();
    if (auto* c = obj->GetComponent<Collider2D>()) w = c->bounds().center;
    // The list is walked from its end so the topmost camera that sees the layer wins; if none
    // does, world x and y are returned unprojected.
    auto cams = Camera::ByDepth();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->SeesLayer(Graphics::LayerOf(*obj))) return WorldToScreen(**it, w);
    return {w.x, w.y};
}

}  // namespace engine
