#pragma once
#include <functional>
#include <string>

#include "engine/Key.h"
#include "engine/Math.h"

namespace engine {

class App;
class Camera;
class GameObject;

// Keys, the pointer and the wheel for the current frame, and pointer delivery to colliders.
// Sources (the SDL front end, ScriptedInput in tests) queue events; the App's input phase
// (ProcessFrame) applies them in order at the start of the next tick and ray-casts each
// pointer event: through the cameras from the highest depth down, the topmost collider in
// a camera's culling and event masks under the point wins (draw order, see Renderer). A
// press that hits no collider reaches no object. Events go to every active component of
// the hit object implementing IPointerHandler.
class Input {
public:
    // ---- queries (this frame)
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    // button 0 is the pointer (left button or first finger), 1 the right, 2 the middle one
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();     // screen pixels, lower left origin
    static Vector2 mouseScrollDelta();  // wheel notches this frame, up positive
    static const std::string& inputString();  // text typed this frame
    static int touchCount();            // 1 while the pointer is down
    // the button of the current or last press, and its click count (2: a double click)
    static int pointerButton();
    static int pointerClicks();
    // presses of buttons other than 0 are dropped unless a scene asks for them (the stage
    // editor), so the right button never taps the game
    static void AcceptOtherButtons(bool on);
    static bool backKeyDown() { return GetKeyDown(Key::Escape); }

    // the object pressed / under a pressed pointer, and the camera it was hit through
    static GameObject* pressedObject();
    static GameObject* hoveredObject();
    static Camera* eventCamera();
    // the object under a screen point (what a press there would hit)
    static GameObject* Raycast(Vector2 screen, Camera** through = nullptr);
    // the current press will not click when released (scroll views)
    static void CancelClick();
    static float dragThreshold;  // canvas units before a press becomes a drag

    // called on each back key press (Escape, Android back), in the input phase
    static int AddBackKeyListener(std::function<void()> fn);
    static void RemoveBackKeyListener(int id);

    // ---- sources: applied by the next ProcessFrame, in order
    static void QueuePointerDown(Vector2 screen, int button = 0, int clicks = 1);
    static void QueuePointerMove(Vector2 screen);
    static void QueuePointerUp(Vector2 screen);
    static void QueuePointerCancel();  // focus lost mid-press: release without a click
    static void QueueKey(Key k, bool down);
    static void QueueScroll(Vector2 notches);
    static void QueueText(const std::string& utf8);

    // while blocked, key events are dropped (a full-screen activity of the device is up)
    static void BlockKeys(bool blocked);

    // ---- frame
    static void ProcessFrame();
    // makes ProcessFrame the App's input phase
    static void Attach(App& app);
    // no keys held, no pointer, no queued events, no listeners
    static void Reset();
};

}  // namespace engine
