/*
 * Shakes the camera's position or rotation through tweens. Both kinds share isShaking, which is
 * set before the tween starts and cleared by its completion, so a rotation request during a
 * position shake is dropped too.
 */
#include "ui/popups/CameraShake.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

void CameraShake::Awake() { cam = GetComponent<engine::Camera>(); }

void CameraShake::ShakeCameraPosition(float duration, float strength) {
    if (isShaking || !cam) return;
    isShaking = true;
    cam->transform()->DOShakePosition(duration, strength, 10, 90, true).OnComplete([this] { isShaking = false; });
}

void CameraShake::ShakeCameraRotation(float duration, float strength) {
    if (isShaking || !cam) return;
    isShaking = true;
    cam->transform()->DOShakeRotation(duration, strength, 10, 90, true).OnComplete([this] { isShaking = false; });
}
