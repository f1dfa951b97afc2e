#include "match/panels/CakePanel.h"

#include "match/abilities/AbilityManager.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"

void CakePanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
    CakeBrustCnt = 0;
    m_Blasted = false;
    IsCakeAbility = false;
    CakePanel_A = nullptr;
    if (type == PanelType::Cake_A) {
        CakePanel_A = this;
        return;
    }
    Board* anchor = !board                          ? nullptr
                    : type == PanelType::Cake_B ? board->Left()
                    : type == PanelType::Cake_C ? board->Top()
                                                : board->TopLeft();
    if (anchor) CakePanel_A = dynamic_cast<CakePanel*>(anchor->GetPanel(PanelType::Cake_A));
}

void CakePanel::Brust(Board* arroundRoot, Complete complete) {
    CakePanel* a = CakePanel_A;
    // a side hit while a blast runs, or any hit once this cake has fired, does nothing
    if ((IsCakeAbility && arroundRoot) || (a && a->m_Blasted)) {
        if (complete) complete(false, this);
        return;
    }
    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->CakeEffect(CellPos(), 0);
    PlaySound("defense_destroy");
    // the last layer stays as crumbs: no layer with defence 0 or less takes a hit
    const bool crumbs = Defence == 1;
    if (crumbs) Defence = -1;
    if (complete) complete(true, this);
    if (!a || !a->m_Board) return;
    if (++a->CakeBrustCnt < kBlastHits) return;
    // the cake fires once: the anchor latches at the eighth hit
    a->m_Blasted = true;
    Board* anchor = a->m_Board;
    if (AbilityManager* am = AbilityManager::Get())
        am->Ability_CakePanel(anchor, [anchor] {
            const std::pair<Board*, PanelType> parts[] = {{anchor->Right(), PanelType::Cake_B},
                                                          {anchor->Bottom(), PanelType::Cake_C},
                                                          {anchor->BottomRight(), PanelType::Cake_D},
                                                          {anchor, PanelType::Cake_A}};
            for (auto [cell, type] : parts) {
                if (!cell) continue;
                cell->PanelDestroy(type);
                cell->m_IsCakeBoard = false;
            }
        });
}
