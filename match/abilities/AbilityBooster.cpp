// The four boosters on the board: what each does once the HUD's scene reaches its hit.
#include <memory>

#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "match/abilities/AbilityManager.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/effects/RainbowConvertEffect.h"
#include "match/effects/SpecialMoveEffect.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

using namespace engine;

namespace {

void Play(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}

void Combo() {
    if (auto* mm = MatchManager::Instance) mm->ComboPlus(false);
}

}  // namespace

Routine AbilityManager::Hammer(Board* cell, Complete) {
    if (!cell) co_return;
    if (auto* fx = Effects()) fx->CashItemEffect(cell->GetBoardPos());
    Play("hammerbomb");
    Shake(0.02f);
    cell->Brust(false, 0, true, false);
    Combo();
    co_await NextFrame{};
}

Routine AbilityManager::CrossBomb(Board* cell, Complete) {
    if (!cell) co_return;
    if (auto* fx = Effects()) fx->CashItemEffect(cell->GetBoardPos());
    Play("bomb");
    Shake(0.05f);
    cell->Brust(false, 0, true, false);
    // colour None: the row and the column are swept with no beam drawn
    Ability_LineX(cell, ColorType::None);
    Ability_LineY(cell, ColorType::None);
    Combo();
    co_await NextFrame{};
}

Routine AbilityManager::ColorThunder(Board* cell, Complete) {
    if (!cell || !cell->m_Item) co_return;
    EffectManager* fx = Effects();
    if (fx) fx->CashItemEffect(cell->GetBoardPos());
    Play("lightning");
    const ColorType color = cell->m_Item->m_Color;
    const bool jam = cell->m_IsJamBoard;
    // copied: a hit cannot change the list, but a stage start could
    std::vector<Board*> cells = Cells();
    for (Board* b : cells) {
        if (!b->m_Item || b->m_Item->m_Color != color) continue;
        // marked bursting now, burst a second later
        b->Brust(false, kThunderDelay, true, false);
        if (fx)
            if (auto* spark = fx->GetRainbowConvertEffect())
                spark->SetInfo(cell->transform(), b->transform(), 0.4f, color, nullptr);
        if (jam) b->JamPanelCreate(0.1f);
    }
    Combo();
    Shake(0.03f);
    co_await NextFrame{};
}

Routine AbilityManager::TimeMachine(Vector3 start, Complete completeAction) {
    auto landed = std::make_shared<int>(0);
    auto addMove = [landed] {
        ++*landed;
        if (auto* mission = MissionManager::Instance) mission->MoveAddCnt(MissionManager::MoveAddType::None, 1);
    };
    for (int sent = 0; sent < 3; ++sent) {
        if (sent > 0) co_await WaitForSeconds{0.15f};
        EffectManager* fx = Effects();
        SpecialMoveEffect* star = fx ? fx->GetSpecialMoveEffect() : nullptr;
        if (!star) {  // nothing to fly: the move still counts
            addMove();
            continue;
        }
        star->transform()->SetPosition(start);
        if (MoveLabelTarget) star->SetTarget(MoveLabelTarget, addMove);
        else star->SetTarget(static_cast<Transform*>(nullptr), addMove);
    }
    co_await WaitForSeconds{0.15f};
    co_await WaitForSeconds{1.5f};
    // a slow frame rate can keep the last star in the air past the scene's time
    // (a plain pointer in the wait: the stars' calls keep the count alive)
    const int* count = landed.get();
    co_await WaitUntil{[count] { return *count >= 3; }};
    if (completeAction) completeAction();
    if (auto* mission = MissionManager::Instance) mission->CheckMoveWarning();
}
