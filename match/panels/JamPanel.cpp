/*
 * Shows jam by its defence; jam laid during play also gets its effect and sound.
 */
#include "match/panels/JamPanel.h"

#include "match/effects/EffectManager.h"

void JamPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void JamPanel::Create() {
    if (auto* fx = Effects()) fx->JamEffect(CellPos());
    PlaySound("icecream_grows");
    // The goal counts jam laid, so the report is made here and not on a hit; Init alone reports
    // nothing.
    MissionApply();
}

void JamPanel::MissionApply() { Report(MissionType::Jam, MissionKind::Jam); }
