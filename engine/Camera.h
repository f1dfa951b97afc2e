#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic camera in scene units. Cameras draw in depth order (lowest first) the
// layers in their culling mask; the pointer is ray-cast through them highest depth first.
// Screen points are pixels of the game area (Screen), origin lower left, y up.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;  // half the view height, world units
    float depth = 0;
    int cullingMask = -1;
    int eventMask = -1;  // layers the pointer may hit through this camera
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.95f, 0.93f, 1.f, 1};
    Rect rect{0, 0, 1, 1};  // normalised part of the screen

    bool orthographic() const { return true; }
    float aspect() const;
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // screen pixels per world unit
    float pixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // screen.z: distance in front of the camera
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // world -> screen pixels (y up) as a matrix
    Matrix2D WorldToScreenMatrix() const;
    // the visible world rectangle
    Rect WorldRect() const;

    bool SeesLayer(int layer) const;
    bool IsActive() const { return isActiveAndEnabled(); }

    // a world point seen by one camera to the world point at the same place on screen of another
    // (board <-> UI); z keeps the source's distance in front of the camera
    static Vector3 ConvertPoint(const Camera& from, const Camera& to, Vector3 world);

    // the first active camera tagged "MainCamera", else the first active one
    static Camera* main();
    static Camera* current();  // while a camera draws or delivers input
    static std::vector<Camera*> allCameras();  // active ones, by depth (lowest first)
    static std::vector<Camera*> ByDepth();      // the same

    ~Camera() override;

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

private:
    friend class Graphics;
    friend class Input;
    static void SetCurrent(Camera* c);
    bool m_Registered = false;
    uint64_t m_Serial = 0;
};

}  // namespace engine
