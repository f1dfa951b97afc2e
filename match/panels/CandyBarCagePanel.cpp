/*
 * Hits wear the cage down through Brust; MissionApply reports no goal for the cage itself but
 * turns to the bar in the same cell, by way of its anchor.
 */
#include "match/panels/CandyBarCagePanel.h"

#include "engine/GameObject.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/panels/CandyBarPanel.h"

void CandyBarCagePanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void CandyBarCagePanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->CandyBarCageEffect(CellPos());
    PlaySound("defense_destroy");
    if (complete) complete(true, this);
}

void CandyBarCagePanel::MissionApply() {
    CandyBarPanel* bar = m_Board ? m_Board->GetPanel<CandyBarPanel>() : nullptr;
    if (!bar || !bar->gameObject->activeSelf() || !bar->topLeftPanel) return;
    CandyBarPanel* anchor = bar->topLeftPanel;
    // The whole footprint is checked, so while another cell of the bar is still caged nothing is
    // reported.
    if (anchor->CageFree()) anchor->StartReport();
}
