#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Rect.h"

namespace engine {

class Camera;

// The root of a UI: a 640 x 1136 canvas of UI units, origin at its centre, y up, seen by
// its own orthographic camera (half height 568), so one UI unit is one canvas unit and
// Screen::scale() pixels. Every position the game's screens use is in these units. The
// design notes' 720 x 1280 root is the same 9:16 frame: a layout drawn for it scales by
// 640 / 720 (= 1136 / 1280, within 0.2 %) onto this canvas; nothing else maps between them.
class UIRoot : public Behaviour {
public:
    static constexpr float manualWidth = 640;
    static constexpr float manualHeight = 1136;

    // the canvas in this object's local units
    static Rect CanvasRect() { return {-manualWidth / 2, -manualHeight / 2, manualWidth, manualHeight}; }
    Rect WorldCanvasRect() const;
    Camera* uiCamera() const { return m_Camera; }

    // a root on layer UI with its camera as a child (depth above the board camera, clears
    // nothing, so it draws over what the cameras below drew)
    static UIRoot* Create(const std::string& name = "UI Root", float cameraDepth = 1);
    static UIRoot* Find();

    void SetCamera(Camera* c) { m_Camera = c; }

private:
    Camera* m_Camera = nullptr;
};

}  // namespace engine
