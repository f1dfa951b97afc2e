#pragma once
#include "match/panels/Panel.h"

// A candy-cane cage over a piece: its splinters show whether it still stands.
class LollyCagePanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;
};
