#pragma once
#include "match/panels/Panel.h"

// A cage over a candy-bar cell: hit like a blocker; breaking the last cage of a bar frees it.
class CandyBarCagePanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;
};
