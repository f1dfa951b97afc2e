#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class UIPanel;

// Eases a clipping panel's local position to a target; the clip offset moves the other way,
// so the clip region stays where it is on screen and the content slides under it. Turns
// itself off on arrival and then calls onFinished. Runs on unscaled time.
class SpringPanel : public Behaviour {
public:
    Vector3 target{0, 0, 0};
    float strength = 10;
    std::function<void()> onFinished;

    // gets or adds the spring on the panel's object, aims it and switches it on; clears
    // onFinished (set it after)
    static SpringPanel* Begin(GameObject* panelObject, Vector3 pos, float strength);

    void Update() override;

    // the frame-rate independent step shared by the springs of the UI kit: pull a fraction
    // of the distance for each millisecond of dt
    static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float dt);
    static float SpringLerp(float from, float to, float strength, float dt);

private:
    void Advance(float dt);
};

}  // namespace engine
