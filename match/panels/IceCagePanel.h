#pragma once
#include "match/panels/Panel.h"

// An ice cage over a piece: thinner per hit.
class IceCagePanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;
};
