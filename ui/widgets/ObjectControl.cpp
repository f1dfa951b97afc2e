/*
 * A coroutine shows the listed objects in order, and switching off stops it and hides them in
 * reverse.
 */
#include "ui/widgets/ObjectControl.h"

#include "engine/GameObject.h"

void ObjectControl::Awake() {
    for (auto* g : m_ListObj)
        if (g) g->SetActive(false);
}

void ObjectControl::OnEnable() {
    if (m_Routine.IsRunning()) StopCoroutine(m_Routine);
    m_Routine = StartCoroutine(Co_Active());
}

void ObjectControl::OnDisable() {
    if (m_Routine.IsRunning()) StopCoroutine(m_Routine);
    for (auto it = m_ListObj.rbegin(); it != m_ListObj.rend(); ++it)
        if (*it) (*it)->SetActive(false);
}

engine::Routine ObjectControl::Co_Active() {
    for (size_t i = 0; i < m_ListObj.size(); ++i) {
        // Skipped before the wait, so a null entry costs no time: in {A, null, B}, B follows A by
        // 0.1 s.
        if (!m_ListObj[i]) continue;
        m_ListObj[i]->SetActive(true);
        co_await engine::WaitForSeconds{m_DelayTime};
    }
}
