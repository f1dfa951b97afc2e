/*
 * Shows the sprite its defence selects and completes a hit at once, with its defence kept.
 */
#include "match/panels/WarpInPanel.h"

void WarpInPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void WarpInPanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    if (complete) complete(true, this);
}
