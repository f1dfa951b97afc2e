#pragma once
#include "match/panels/Panel.h"

// A wafer floor under a piece: one layer less per hit.
class WaferPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;
};
