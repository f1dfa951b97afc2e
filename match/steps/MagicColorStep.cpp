/*
 * Gives pieces on magic-colour cells a new colour behind a spin: 0.3 s shrinking to nothing, the
 * swap at zero size, 0.3 s growing back. AnimCnt counts the running spins, and Step_Process goes
 * on to BearJump once none is left.
 */
#include "match/steps/MagicColorStep.h"

#include "core/SoundManager.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"

void MagicColorStep::Step_Play() {
    if (Board::m_ListMagicColorBoard.empty()) return SetStep(StepType::BearJump);
    MatchManager* mm = MatchMgr;
    const int serial = mm->StageSerial();
    for (Board* b : Board::m_ListMagicColorBoard) {
        Item* it = b->m_Item;
        // Empty cells and colourless pieces are skipped before the count goes up, so the step does
        // not wait for them.
        if (!it || it->m_Color == ColorType::None) continue;
        ++AnimCnt;
        const uint64_t use = it->UseSerial();
        auto alive = [mm, serial, it, use] { return mm->StageSerial() == serial && it->IsSameUse(use); };
        if (EffectManager::Instance) EffectManager::Instance->MagicColorEffect(b->GetBoardPos());
        auto* t = it->transform();
        auto seq = engine::Tweens::Sequence();
        seq.SetTarget(it->transform());
        seq.Append(t->DOScale(0.f, 0.3f).SetEase(engine::Ease::Linear));
        seq.Join(t->DOLocalRotate(-360.f, 0.3f, engine::RotateMode::FastBeyond360));
        seq.AppendCallback([it, alive] {
            if (!alive()) return;
            if (auto* s = SoundManager::Instance()) s->PlayEffect("mcolor");
            it->SetColorRandomOther();
        });
        seq.Append(t->DOScale(1.f, 0.3f));
        seq.Join(t->DOLocalRotate(0.f, 0.3f, engine::RotateMode::FastBeyond360));
        auto done = Once([this, it, alive, mm, serial] {
            if (alive()) {
                // A killed sequence can stop at half size or in mid-turn, so scale and rotation
                // are set outright.
                it->transform()->localScale = {1, 1, 1};
                it->transform()->localRotationZ = 0;
                if (it->m_Board) it->m_Board->m_MatchingCheck = true;
            }
            // Depends on the stage alone, since a piece lost in mid-spin must still release the
            // step.
            if (mm->StageSerial() == serial) --AnimCnt;
        });
        seq.OnComplete(done).OnKill(done);
    }
}

void MagicColorStep::Step_Process() {
    if (AnimCnt <= 0) SetStep(StepType::BearJump);
}
