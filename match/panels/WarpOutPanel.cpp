/*
 * Sets its sprite from the defence and answers each hit at once without losing any.
 */
#include "match/panels/WarpOutPanel.h"

void WarpOutPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

void WarpOutPanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    if (complete) complete(true, this);
}
