/*
 * Collects raw pointer, key, scroll and text events in a queue and plays them back once a frame.
 * ProcessFrame clears the one-frame flags, then passes each event in order to Apply, which updates
 * the shared State and calls the IPointerHandlers of the object hit. Raycast picks that object by
 * trying the cameras from the front. The getters only read State, so what they answer changes as
 * events are applied, not when they are queued. A destroy listener clears the pressed and hovered
 * objects when they go.
 */
#include "engine/Input.h"

#include <array>
#include <map>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/IPointerHandler.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {

float Input::dragThreshold = 4;

namespace {

enum class EvType { Down, Move, Up, Cancel, Key, Scroll, Text };
// One shape for all event types: pos is a screen position for pointer events but wheel notches for
// Scroll.
struct Ev {
    EvType type;
    Vector2 pos;
    Key key = Key::None;
    bool down = false;
    std::string text = {};
    int button = 0;
    int clicks = 1;
};

constexpr int kKeys = (int)Key::Count;

// held lasts until a release, while downs, ups, pointerDown, pointerUp, scroll and text describe a
// single frame. A key tapped within one frame has both downs and ups set and held already false.
struct State {
    std::vector<Ev> queue;
    std::array<bool, kKeys> held{}, downs{}, ups{};
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    int button = 0;  // of the current (or last) press
    int clicks = 1;
    bool otherButtons = false;
    Vector2 pointer{0, 0};
    Vector2 scroll{0, 0};
    std::string text;
    GameObject* pressed = nullptr;
    GameObject* hovered = nullptr;
    Camera* camera = nullptr;
    bool dragStarted = false;
    bool clickCancelled = false;
    float travelled = 0;
    std::map<int, std::function<void()>> backListeners;
    bool keysBlocked = false;
    int nextListener = 1;
    int destroyListener = 0;
};

State& S() {
    static State s;
    return s;
}

void WatchDestroys() {
    State& s = S();
    // Zero means not registered yet, so calling this every frame adds just one listener.
    if (s.destroyListener) return;
    s.destroyListener = Scene::AddDestroyListener([](GameObject* g) {
        State& st = S();
        if (st.pressed == g) st.pressed = nullptr;
        if (st.hovered == g) st.hovered = nullptr;
    });
}

template <class F>
void Notify(GameObject* target, F&& fn) {
    if (!target || target->IsDestroying() || !target->activeInHierarchy()) return;
    // Gathered before the first call, so a handler that adds a component can't disturb the walk
    // over components(). Disabled behaviours are left out; a handler that isn't a Behaviour needs
    // only an active object.
    std::vector<IPointerHandler*> handlers;
    for (auto& c : target->components()) {
        auto* h = dynamic_cast<IPointerHandler*>(c.get());
        if (!h) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        handlers.push_back(h);
    }
    for (auto* h : handlers) fn(h);
}

void Hover(GameObject* hit) {
    State& s = S();
    if (hit == s.hovered) return;
    GameObject* old = s.hovered;
    // Changed before the calls, so handlers that ask for hoveredObject() get the new one. The old
    // object hears of the exit before the new one hears of the entry. When the press began on
    // empty space, dragged is null.
    s.hovered = hit;
    GameObject* dragged = s.pressed;
    Notify(old, [](IPointerHandler* h) { h->OnPointerExit(); });
    Notify(old, [dragged](IPointerHandler* h) { h->OnDragOut(dragged); });
    Notify(hit, [](IPointerHandler* h) { h->OnPointerEnter(); });
    Notify(hit, [dragged](IPointerHandler* h) { h->OnDragOver(dragged); });
}

void Move(Vector2 p) {
    State& s = S();
    Vector2 delta = p - s.pointer;
    s.pointer = p;
    // Without a press only the position is kept: hovering is followed just while the pointer is
    // held.
    if (!s.pointerHeld) return;
    // Adds up the length of the path, not the distance from the press: at scale 1, 3 pixels right
    // and 3 back make 6, which passes a threshold of 4 and starts a drag.
    s.travelled += delta.Magnitude();
    GameObject* pressed = s.pressed;
    if (pressed && !s.dragStarted && s.travelled > Input::dragThreshold * Screen::scale()) {
        s.dragStarted = true;
        Notify(pressed, [](IPointerHandler* h) { h->OnDragStart(); });
    }
    if (pressed && s.dragStarted && (delta.x != 0 || delta.y != 0))
        Notify(pressed, [delta](IPointerHandler* h) { h->OnDrag(delta); });
    Hover(Input::Raycast(p, &s.camera));
}

void Apply(const Ev& e) {
    State& s = S();
    switch (e.type) {
        case EvType::Down: {
            if (e.button != 0 && !s.otherButtons) break;
            if (s.pointerHeld) Move(e.pos);
            s.button = e.button;
            s.clicks = e.clicks;
            s.pointer = e.pos;
            s.pointerHeld = true;
            s.pointerDown = true;
            s.dragStarted = false;
            s.clickCancelled = false;
            s.travelled = 0;
            GameObject* hit = Input::Raycast(e.pos, &s.camera);
            s.pressed = hit;
            // Set directly rather than through Hover, so the pressed object gets no OnPointerEnter
            // for the press itself.
            s.hovered = hit;
            Notify(hit, [](IPointerHandler* h) { h->OnPress(true); });
            break;
        }
        case EvType::Move: Move(e.pos); break;
        case EvType::Up: {
            if (!s.pointerHeld) break;
            // A release at a new position first counts as a move, so drag and hover are up to date
            // before the button goes up.
            if (e.pos.x != s.pointer.x || e.pos.y != s.pointer.y) Move(e.pos);
            s.pointerHeld = false;
            s.pointerUp = true;
            GameObject* pressed = s.pressed;
            // Looked up before any release handler runs, so a handler that hides or moves things
            // doesn't change who gets the drop or the click.
            GameObject* under = Input::Raycast(e.pos, &s.camera);
            Notify(pressed, [](IPointerHandler* h) { h->OnPress(false); });
            if (s.dragStarted) {
                Notify(pressed, [](IPointerHandler* h) { h->OnDragEnd(); });
                Notify(under, [pressed](IPointerHandler* h) { h->OnDrop(pressed); });
            }
            // A drag alone doesn't prevent the click; only leaving the object or CancelClick does.
            // pressed stays set in State until after this call, so handlers can still read
            // pressedObject().
            if (pressed && under == pressed && !s.clickCancelled) Notify(pressed, [](IPointerHandler* h) { h->OnClick(); });
            s.pressed = s.hovered = nullptr;
            s.dragStarted = false;
            break;
        }
        case EvType::Cancel: {
            if (!s.pointerHeld) break;
            s.pointerHeld = false;
            s.pointerUp = true;
            GameObject* pressed = s.pressed;
            s.pressed = s.hovered = nullptr;
            // A cancelled press ends with this call alone: no drag end, drop or click follows.
            Notify(pressed, [](IPointerHandler* h) { h->OnPress(false); });
            break;
        }
        case EvType::Key: {
            int k = (int)e.key;
            if (k <= 0 || k >= kKeys) break;
            if (s.keysBlocked) break;
            // A repeated down for a key already held is ignored, so downs marks only the first
            // one.
            if (e.down && !s.held[(size_t)k]) {
                s.held[(size_t)k] = true;
                s.downs[(size_t)k] = true;
                if (e.key == Key::Escape) {
                    // A copy, so listeners may add or remove listeners while they run. They are
                    // called in order of id, oldest first, and one removed during the round is
                    // still called in it.
                    auto ls = s.backListeners;
                    for (auto& [id, fn] : ls)
                        if (fn) fn();
                }
            } else if (!e.down && s.held[(size_t)k]) {
                s.held[(size_t)k] = false;
                s.ups[(size_t)k] = true;
            }
            break;
        }
        case EvType::Scroll: {
            s.scroll = s.scroll + e.pos;
            // Passes no camera slot, so scrolling during a press leaves eventCamera() as the press
            // set it.
            GameObject* under = Input::Raycast(s.pointer, nullptr);
            float d = e.pos.y;
            Notify(under, [d](IPointerHandler* h) { h->OnScroll(d); });
            break;
        }
        case EvType::Text: s.text += e.text; break;
    }
}

}  // namespace

bool Input::GetKey(Key k) { return (int)k > 0 && (int)k < kKeys && S().held[(size_t)k]; }
bool Input::GetKeyDown(Key k) { return (int)k > 0 && (int)k < kKeys && S().downs[(size_t)k]; }
bool Input::GetKeyUp(Key k) { return (int)k > 0 && (int)k < kKeys && S().ups[(size_t)k]; }
// One button is tracked at a time, that of the latest press. Asking for another gives false even
// if it is physically down.
bool Input::GetMouseButton(int b) { return b == S().button && S().pointerHeld; }
bool Input::GetMouseButtonDown(int b) { return b == S().button && S().pointerDown; }
bool Input::GetMouseButtonUp(int b) { return b == S().button && S().pointerUp; }
int Input::pointerButton() { return S().button; }
int Input::pointerClicks() { return S().clicks; }
void Input::AcceptOtherButtons(bool on) { S().otherButtons = on; }
Vector3 Input::mousePosition() { return {S().pointer.x, S().pointer.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
const std::string& Input::inputString() { return S().text; }
int Input::touchCount() { return S().pointerHeld ? 1 : 0; }
GameObject* Input::pressedObject() { return S().pressed; }
GameObject* Input::hoveredObject() { return S().hovered; }
Camera* Input::eventCamera() { return S().camera; }
void Input::CancelClick() { S().clickCancelled = true; }

GameObject* Input::Raycast(Vector2 screen, Camera** through) {
    auto cams = Camera::ByDepth();
    // Cameras are tried in reverse drawing order, so the one drawn last, on top, gets the first
    // chance. A camera whose area doesn't contain the point is passed over, as is one with no
    // collider there on a layer in both its masks.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->pixelRect().Contains(screen)) continue;
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (Collider2D* c = Physics2D::OverlapPoint({w.x, w.y}, cam->cullingMask & cam->eventMask)) {
            if (through) *through = cam;
            return c->gameObject;
        }
    }
    if (through) *through = nullptr;
    return nullptr;
}

int Input::AddBackKeyListener(std::function<void()> fn) {
    int id = S().nextListener++;
    S().backListeners[id] = std::move(fn);
    return id;
}
void Input::RemoveBackKeyListener(int id) { S().backListeners.erase(id); }

void Input::QueuePointerDown(Vector2 p, int button, int clicks) {
    S().queue.push_back(Ev{EvType::Down, p, Key::None, false, {}, button, clicks});
}
void Input::QueuePointerMove(Vector2 p) { S().queue.push_back(Ev{EvType::Move, p, Key::None, false, {}}); }
void Input::QueuePointerUp(Vector2 p) { S().queue.push_back(Ev{EvType::Up, p, Key::None, false, {}}); }
void Input::QueuePointerCancel() { S().queue.push_back(Ev{EvType::Cancel, {}, Key::None, false, {}}); }
void Input::QueueKey(Key k, bool down) { S().queue.push_back(Ev{EvType::Key, {}, k, down, {}}); }
void Input::QueueScroll(Vector2 n) { S().queue.push_back(Ev{EvType::Scroll, n, Key::None, false, {}}); }
void Input::QueueText(const std::string& t) { S().queue.push_back({EvType::Text, {}, Key::None, false, t}); }

void Input::BlockKeys(bool blocked) {
    State& s = S();
    s.keysBlocked = blocked;
    // While blocked, Apply drops key releases too, so a key left in held would stay down after
    // unblocking. No ups flag is set for these keys.
    if (blocked) s.held.fill(false);  // a key held into the cover is let go
}

void Input::ProcessFrame() {
    WatchDestroys();
    State& s = S();
    s.downs.fill(false);
    s.ups.fill(false);
    s.pointerDown = s.pointerUp = false;
    s.scroll = {0, 0};
    s.text.clear();
    std::vector<Ev> q;
    // Takes the whole batch, so events queued by a handler wait for the next frame instead of
    // growing the list being walked.
    q.swap(s.queue);
    for (const Ev& e : q) Apply(e);
}

void Input::Attach(App& app) { app.inputPhase = [] { ProcessFrame(); }; }

void Input::Reset() {
    State& s = S();
    // The listener stays registered with the scene, so its id is carried over; otherwise the next
    // frame would add a second one. Back key listeners are dropped and their ids start again at 1,
    // so an id from before a reset must not be used to remove a listener afterwards.
    int listener = s.destroyListener;
    s = State{};
    s.destroyListener = listener;
}

}  // namespace engine
