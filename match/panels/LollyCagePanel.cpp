/*
 * Shows a cage by its remaining defence; each hit takes one off and counts.
 */
#include "match/panels/LollyCagePanel.h"

#include "match/effects/EffectManager.h"

void LollyCagePanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void LollyCagePanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    --Defence;
    // At defence 0 SetSprite changes nothing, so the sprite of defence 1 stays drawn.
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->LollyCageEffect(CellPos(), Defence > 0 ? 2 : 1);
    PlaySound("cage_destroy", 0.5f);
    if (complete) complete(true, this);
}

void LollyCagePanel::MissionApply() { Report(MissionType::OrderN, MissionKind::LollyCage); }
