/*
 * Takes a layer off per hit and signals completion in the same call, without waiting for the
 * effect.
 */
#include "match/panels/WaferPanel.h"

#include "match/effects/EffectManager.h"

void WaferPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void WaferPanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    --Defence;
    SetSprite(Defence);
    // Needs the lowered defence: a hit on two layers passes 1.
    if (auto* fx = Effects()) fx->WaferEffect(CellPos(), Defence);
    PlaySound("w_crush");
    if (complete) complete(true, this);
}

void WaferPanel::MissionApply() { Report(MissionType::Wafer, MissionKind::Wafer); }
