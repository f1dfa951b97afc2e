/*
 * Takes one defence per hit and lets the sprite, the effect and the sound follow.
 */
#include "match/panels/IceCagePanel.h"

#include "match/effects/EffectManager.h"

void IceCagePanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void IceCagePanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    // Lowered first, since sprite and effect both take the defence left: a cage of 2 shows sprite
    // 1 after one hit.
    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->IceCageEffect(CellPos(), Defence);
    PlaySound("ice_crush");
    if (complete) complete(true, this);
}

void IceCagePanel::MissionApply() { Report(MissionType::OrderN, MissionKind::IceCage); }
