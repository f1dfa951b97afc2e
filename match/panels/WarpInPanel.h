#pragma once
#include "match/panels/Panel.h"

// A warp entrance on the cell's outgoing edge; its defence picks the sprite (the pair's look).
class WarpInPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    // a hit counts and changes nothing
    void Brust(Board* arroundRoot, Complete complete) override;
};
