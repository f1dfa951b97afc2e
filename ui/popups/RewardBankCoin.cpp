/*
 * Flies one coin along a Bezier curve to the bank label: Init sets the start, control points and
 * speed, then Update advances delta until it reaches 1, hides the coin and reports its arrival.
 */
#include "ui/popups/RewardBankCoin.h"

#include "core/Bezier.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using namespace engine;

// the bank label in the coin's parent space (the label sits on the bank button, a sibling)
Vector3 RewardBankCoin::TargetLocal() const {
    if (!bankCoinLabel) return startPosition;
    Vector3 p = bankCoinLabel->localPosition;
    // The parent's offset is added only if the label has another parent than the coin. In the
    // result popup this gives x = 30 + 140 = 170 and y = 0 - 70 = -70.
    if (Transform* up = bankCoinLabel->parent(); up && up != transform()->parent()) p = p + up->localPosition;
    return p;
}

void RewardBankCoin::Init() {
    transform()->localPosition = startPosition;
    transform()->localRotationZ = 0;
    gameObject->SetActive(true);
    Vector3 target = TargetLocal();
    m_P1 = {startPosition.x + offsetSecondPosX, startPosition.y, 0};
    m_P2 = {startPosition.x + offsetSecondPosX, target.y + offsetThirdPosY, 0};
    delta = 0;
    m_Speed = 0.005f;
    m_Accel = 0;
    m_Flying = true;
}

void RewardBankCoin::Update() {
    if (!m_Flying) return;
    m_Accel += 0.00002f;
    m_Speed += Time::deltaTime * 0.015f + m_Accel;
    delta += m_Speed;
    if (delta >= 1) {
        // Cleared before the callback, so that arrived may call Init to start another flight.
        m_Flying = false;
        gameObject->SetActive(false);
        if (arrived) arrived();
        return;
    }
    transform()->localRotationZ = delta * 360;
    transform()->localPosition = Bezier::Bezier3(transform()->localPosition, m_P1, m_P2, TargetLocal(), delta);
}
