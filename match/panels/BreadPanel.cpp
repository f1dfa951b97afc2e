/*
 * Each hit takes one off Defence, shows the sprite for what is left and reports success through
 * complete, which may be empty; the goal is reported separately, by MissionApply.
 */
#include "match/panels/BreadPanel.h"

#include "match/effects/EffectManager.h"

void BreadPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void BreadPanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->BreadEffect(CellPos(), Defence);
    PlaySound("bread_destroy");
    if (complete) complete(true, this);
}

void BreadPanel::MissionApply() { Report(MissionType::OrderN, MissionKind::Bread); }
