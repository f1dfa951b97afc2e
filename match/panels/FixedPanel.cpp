/*
 * Shows the block sprite that goes with the defence it was given.
 */
#include "match/panels/FixedPanel.h"

void FixedPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}
