/*
 * Runs the arrow of one cell and hands the ripple to the cells in its GravityReference. The public
 * Play draws a new wave number, and the private one carries it from cell to cell and starts
 * Co_Play, which moves and fades the arrow frame by frame. The arrow object is switched on by a
 * run and off at its end or after the fade in Disable. A listener on Item::OnClickItem, held while
 * the component is enabled, leads presses to Disable.
 */
#include "match/board/GravityDisplayer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"

// The arrow's look over its 0.8 s: in quickly, held while it crosses its cell, then out,
// easing to nothing as it slides past the cell's edge; it slides with an ease-out.
float GravityDisplayer::alphaCurve(float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (t < 0.2f) return t / 0.2f;
    if (t < 0.4f) return 1;
    // k falls from 1 to 0 over the last 0.6: at t 0.7 it is 0.5 and the alpha 0.25.
    float k = (1 - t) / 0.6f;
    return k * k;
}

float GravityDisplayer::positionCurve(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return 1 - (1 - t) * (1 - t);
}

GravityDisplayer* GravityDisplayer::AddTo(Board* cell) {
    if (!cell) return nullptr;
    auto* g = cell->gameObject->AddComponent<GravityDisplayer>();
    g->m_Board = cell;
    auto* arrow = engine::GameObject::Create("Gravity", cell->transform());
    arrow->transform()->localPosition = g->offset;
    g->target = arrow->AddComponent<engine::SpriteRenderer>();
    g->target->SetSprite(g->DropDirections[0]);
    // the arrow art is drawn large; on the board it stays inside its cell
    if (const engine::Sprite* sp = g->target->sprite(); sp && sp->width > 0) {
        // A sprite 128 pixels wide at 100 per unit measures 1.28, giving a scale of about 0.39.
        // The first sprite sets it for all four directions.
        float k = Size / (sp->width / sp->pixelsPerUnit);
        arrow->transform()->localScale = {k, k, 1};
    }
    g->SetAlpha(0);
    // an arrow that is not showing costs the frame nothing
    arrow->SetActive(false);
    cell->m_GravityDisplayer = g;
    return g;
}

void GravityDisplayer::SetAlpha(float a) {
    if (target) target->color.a = a;
}

// Heads played one by one start separate waves, so a cell fed by two of them restarts its arrow.
void GravityDisplayer::Play() { Play(++s_Wave); }

void GravityDisplayer::Play(unsigned wave) {
    if (m_Wave == wave || !m_Board) return;
    // Noted before anything else, so a wave coming back round a loop stops at the test above. The
    // old run and fade must end too, or they would write the same alpha as the new run.
    m_Wave = wave;
    if (m_Anim.IsRunning()) StopCoroutine(m_Anim);
    m_Fade.Kill();
    if (m_Board->Drop_Dir() != DROP_DIR::U) useDefaultGravity = false;
    if (!gameObject->activeInHierarchy()) return;
    m_Anim = StartCoroutine(Co_Play(wave));
}

engine::Routine GravityDisplayer::Co_Play(unsigned wave) {
    DROP_DIR dir = m_Board->Drop_Dir();
    engine::Vector3 end{0, -Travel, 0};
    switch (dir) {
        case DROP_DIR::D: end = {0, Travel, 0}; break;
        case DROP_DIR::L: end = {Travel, 0, 0}; break;
        case DROP_DIR::R: end = {-Travel, 0, 0}; break;
        default: break;
    }
    // a hole is no place on the board: nothing shows there, the flow passes through
    bool shown = !m_Board->HasEmptyPanel();
    if (target && shown) {
        target->gameObject->SetActive(true);
        int i = std::clamp((int)dir, 0, 3);
        target->SetSprite(DropDirections[i]);
        target->transform()->localPosition = offset;
    }
    SetAlpha(0);
    // A fixed cell keeps alpha 0 for the whole run but still passes the ripple on.
    bool fixed = m_Board->IsPanelFixed();
    bool rippled = false;
    for (float t = 0; t < PlayTime;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime;
        float k = std::min(t / PlayTime, 1.f);
        if (!fixed && shown) {
            SetAlpha(alphaCurve(k));
            if (target) target->transform()->localPosition = offset + end * std::clamp(positionCurve(k), 0.f, 1.f);
        }
        // Due after 0.12 s. The test follows the wait inside the loop, so even one frame longer
        // than the whole run ripples before the loop ends.
        if (!rippled && t > RippleAt * PlayTime) {
            rippled = true;
            for (Board* r : m_Board->GravityReference())
                if (r->m_GravityDisplayer) r->m_GravityDisplayer->Play(wave);
        }
    }
    SetAlpha(0);
    if (target) target->gameObject->SetActive(false);
}

// Stopping the routine skips its own switch-off, so the fade starts from the current alpha and
// hides the arrow when done. A ripple not yet passed on ends here.
void GravityDisplayer::Disable() {
    if (m_Anim.IsRunning()) StopCoroutine(m_Anim);
    m_Fade.Kill();
    if (!target || !target->gameObject->activeSelf()) return;
    engine::SpriteRenderer* sr = target;
    m_Fade = engine::Tweens::To([sr] { return sr->color.a; }, [sr](float a) { sr->color.a = a; }, 0.f, FadeTime)
                 .SetTarget(this)
                 .OnComplete([sr] { sr->gameObject->SetActive(false); });
}

void GravityDisplayer::OnEnable() {
    if (m_ClickListener < 0) m_ClickListener = Item::OnClickItem.Add([this](Item*) { Disable(); });
}

void GravityDisplayer::OnDisable() {
    // The listener captures this, so it must not outlive the enabled state; resetting the id to -1
    // lets OnEnable subscribe again.
    if (m_ClickListener >= 0) Item::OnClickItem.Remove(m_ClickListener);
    m_ClickListener = -1;
    m_Fade.Kill();
}
