#pragma once
#include "match/panels/Panel.h"

// The food exit on a cell's outgoing edge; food resting on its cell is collected.
class FoodArvPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
};
