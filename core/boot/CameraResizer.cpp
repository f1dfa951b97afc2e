/*
 * Scales the camera's orthographic size once at start by how far the screen's height-to-width
 * ratio exceeds 16:9, and leaves it alone at or below that ratio.
 */
#include "core/boot/CameraResizer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

void CameraResizer::Awake() { cam = GetComponent<engine::Camera>(); }

void CameraResizer::Start() { ResizeCamOrthoSize(); }

void CameraResizer::ResizeCamOrthoSize() { ResizeCamOrthoSize(engine::Screen::width, engine::Screen::height); }

void CameraResizer::ResizeCamOrthoSize(int w, int h) {
    if (!cam || w <= 0) return;
    float r = (float)h / (float)w;
    constexpr float k169 = 16.f / 9.f;
    if (!(r > k169)) return;
    // A 1080x2400 screen gives r = 2.222 and f = 1.25, so a size of 5 grows to 6.25 or shrinks to
    // 4. The factor applies to the current size, so a second call would scale it again.
    float f = r / k169;
    if (isIncrease) {
        cam->orthographicSize *= f;
    } else {
        cam->orthographicSize /= f;
        originOrthoSize = cam->orthographicSize;
    }
}
