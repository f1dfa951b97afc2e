#pragma once
#include "match/panels/Panel.h"

// The floor tile of a playable cell: the checker sprite by the cell's (x - y) & 1. Not a layer.
class DefaultPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
};
