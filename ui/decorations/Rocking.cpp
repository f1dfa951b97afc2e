/*
 * Swings Terget with a coroutine that starts timed rotation tweens and waits between them. Start
 * and OnEnable both go through Actor, where m_IsPlay bars a second swing while one is marked as
 * running; OnDisable clears that mark so the next enabling can start again.
 */
#include "ui/decorations/Rocking.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

void Rocking::Awake() { m_StartPos = transform()->localPosition; }

void Rocking::Start() {
    if (!Terget) Terget = gameObject;
    m_Started = true;
    if (IsLoop) Actor();
}

void Rocking::OnEnable() {
    // the first enabling comes before Start, which starts the swing itself
    if (m_Started && IsLoop) Actor();
}

void Rocking::OnDisable() {
    if (!(m_StartPos == engine::Vector3{})) transform()->localPosition = m_StartPos;
    m_IsPlay = false;
}

void Rocking::Actor() {
    if (!gameObject->activeInHierarchy() || m_IsPlay) return;
    if (!Terget) Terget = gameObject;
    m_IsPlay = true;
    StartCoroutine(Co_Swing());
}

engine::Routine Rocking::Co_Swing() {
    for (;;) {
        co_await engine::WaitForSeconds{DelayTime};
        co_await engine::WaitForSeconds{RepeatTime};
        Terget->transform()->DOLocalRotate((float)RotateZ_Min, RepeatTime);
        co_await engine::WaitForSeconds{RepeatTime};
        // When looping, the waits at the top of the next round cover this turn; a round takes 2.1
        // seconds with the default times.
        Terget->transform()->DOLocalRotate((float)RotateZ_Max, RepeatTime);
        if (!IsLoop) {
            m_IsPlay = false;
            co_return;
        }
    }
}
