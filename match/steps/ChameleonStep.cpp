/*
 * Recolours the chameleons through a 0.4 s fade out and in, swapping the colour at zero alpha.
 * Step_Play starts one sequence per piece and counts it in AnimCnt; Step_Process goes on to
 * MagicColor when all have ended.
 */
#include "match/steps/ChameleonStep.h"

#include "core/SoundManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"

namespace {

// the sprite fades to alpha in 0.2 s (a piece without a sprite waits the same time)
engine::Tween Fade(Item* it, float alpha) {
    if (it->m_SpriteRender) return it->m_SpriteRender->DOFade(alpha, 0.2f);
    return engine::Tweens::DelayedCall(0.2f, [] {});
}

}  // namespace

void ChameleonStep::Step_Play() {
    if (MatchMgr->LiveCount(ItemType::Chameleon) <= 0) return SetStep(StepType::MagicColor);
    if (auto* s = SoundManager::Instance()) s->PlayEffect("chameleon_changed");
    MatchManager* mm = MatchMgr;
    const int serial = mm->StageSerial();
    for (Board* b : MatchMgr->m_ListBoard) {
        Item* it = b->m_Item;
        if (!it || it->m_ItemType != ItemType::Chameleon) continue;
        board = b;
        ++AnimCnt;
        const uint64_t use = it->UseSerial();
        // A piece can be put to another use while its tween runs, so the callbacks touch it only
        // in the same stage and the same use.
        auto alive = [mm, serial, it, use] { return mm->StageSerial() == serial && it->IsSameUse(use); };
        // The sprite index depends on the phase: a colour value of 3 gives sprite 8 during the
        // fade and sprite 2 at rest.
        it->SetSprite((int)it->m_Color + 5);
        auto seq = engine::Tweens::Sequence();
        seq.SetTarget(it->transform());
        seq.Append(Fade(it, 0));
        seq.AppendCallback([it, alive] {
            if (!alive()) return;
            it->SetColorRandomOther();
            it->SetSprite((int)it->m_Color + 5);
        });
        seq.Append(Fade(it, 1));
        auto done = Once([this, it, alive, mm, serial] {
            if (alive()) {
                it->SetSprite((int)it->m_Color - 1);
                if (it->m_Board) it->m_Board->m_MatchingCheck = true;
            }
            // Lowered even when the piece is gone, or the step would never end.
            if (mm->StageSerial() == serial) --AnimCnt;
        });
        seq.OnComplete(done).OnKill(done);
    }
}

void ChameleonStep::Step_Process() {
    if (AnimCnt <= 0) SetStep(StepType::MagicColor);
}
