#pragma once
#include "engine/Key.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;

// Scripted pointer and keys for tests: the same queue the window feeds, applied at the
// next tick's input phase. Points are screen pixels; the helpers find them for objects.
class ScriptedInput {
public:
    static void Press(Vector2 screen, int button = 0, int clicks = 1);
    static void MoveTo(Vector2 screen);
    static void Release(Vector2 screen);
    static void Tap(Vector2 screen);  // press and release in one tick
    // press at from, move to `to` in `steps` equal moves (no release)
    static void Drag(Vector2 from, Vector2 to, int steps = 4);
    static void KeyDown(Key k);
    static void KeyUp(Key k);
    static void KeyPress(Key k);  // down and up in one tick
    static void BackKey() { KeyPress(Key::Escape); }
    static void Scroll(float notches);

    static Vector2 WorldToScreen(const Camera& cam, Vector3 world);
    // the centre of an object's collider (else its position) through the highest camera
    // that draws its layer
    static Vector2 ScreenPointOf(const GameObject* obj);
};

}  // namespace engine
