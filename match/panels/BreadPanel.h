#pragma once
#include "match/panels/Panel.h"

// A bread blocker: one slice less per hit.
class BreadPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;
};
