#pragma once
#include "match/panels/Panel.h"

// A block that never goes and holds no piece.
class FixedPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
};
