/*
 * Lays a copy of another renderer's sprite just in front of it and blinks it between black and
 * white for a given time. Play attaches and dresses the copy, then Co_Play runs the blink and
 * returns the object.
 */
#include "match/effects/SignEffect.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

void SignEffect::Play(SpriteRenderer* renderer, float time) {
    if (!renderer || !m_Sr) {
        Restore();
        return;
    }
    transform()->SetParent(renderer->transform(), false);
    transform()->SetPosition(renderer->transform()->position() + Vector3{0, 0, -0.01f});
    transform()->localScale = Vector3::one();
    transform()->localRotationZ = 0;
    m_Sr->SetSprite(renderer->sprite());
    m_Sr->flipX = renderer->flipX;
    m_Sr->flipY = renderer->flipY;
    m_Sr->sortingLayer = renderer->sortingLayer;
    m_Sr->sortingOrder = renderer->sortingOrder;
    m_Time = time;
    // An older Co_Play still running would return the object in the middle of the new blink.
    StopAllCoroutines();
    StartCoroutine(Co_Play());
}

Routine SignEffect::Co_Play() {
    Tweens::Kill(m_Sr);
    m_Sr->color = Color::black();
    m_Sr->DOColor(Color::white(), kBlinkTime).SetLoops(-1, LoopType::Yoyo);
    // counted from the next frame, so the blink lasts its whole time
    float elapsed = 0;
    // The small margin absorbs rounding in the summed frame times, which could otherwise add a
    // frame.
    while (elapsed + 1e-4f < m_Time) {
        co_await NextFrame{};
        elapsed += Time::deltaTime;
    }
    Tweens::Kill(m_Sr);
    Restore();
}

void SignEffect::OnDisable() {
    // The blink is bound to the renderer, while the base method kills the tweens of the transform.
    if (m_Sr) Tweens::Kill(m_Sr);
    PooledEffect::OnDisable();
}
