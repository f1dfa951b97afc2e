/*
 * Finds the dispenser's handle among the child sprites and spins it one full turn for each
 * AddAction.
 */
#include "match/panels/CreatorPanel.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void CreatorPanel::Awake() {
    Panel::Awake();
    for (auto* sr : gameObject->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sr != m_SpriteRender) {
            sr_handle = sr;
            break;
        }
}

void CreatorPanel::AddAction() {
    if (!sr_handle) return;
    engine::Transform* handle = sr_handle->transform();
    // A call within the half second of the last turn restarts it from zero, so two tweens never
    // pull at one handle.
    m_Turn.Kill();
    handle->localRotationZ = 0;
    m_Turn = handle->DOLocalRotate(-360, kTurnTime, engine::RotateMode::FastBeyond360)
                 .SetEase(engine::Ease::OutQuart)
                 .OnComplete([handle] { handle->localRotationZ = 0; });
}

void CreatorPanel::OnDisable() {
    // Killing the tween can leave the handle part-way round, so the angle is put back by hand.
    m_Turn.Kill();
    if (sr_handle) sr_handle->transform()->localRotationZ = 0;
}
