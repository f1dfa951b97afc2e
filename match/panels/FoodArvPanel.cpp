/*
 * Shows the exit sprite that goes with the defence it was given.
 */
#include "match/panels/FoodArvPanel.h"

void FoodArvPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}
