/*
 * Takes one scoop off per hit and notes the hit for the ice-cream step.
 */
#include "match/panels/IceCreamPanel.h"

#include "match/effects/EffectManager.h"

void IceCreamPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void IceCreamPanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->IceCreamEffect(CellPos(), Defence);
    PlaySound("icecream_removed");
    // The flag is static, so a hit on one panel stands for the whole board; it is only set here,
    // and whoever reads it has to clear it.
    m_IceCreamBrust = true;
    if (complete) complete(true, this);
}

void IceCreamPanel::MissionApply() { Report(MissionType::IceCream, MissionKind::IceCream); }
