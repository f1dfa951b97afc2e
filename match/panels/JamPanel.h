#pragma once
#include "match/panels/Panel.h"

// Jam spread over a cell by matches; a goal when laid. The burst path never hits it.
class JamPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    // laid during play: the splat, its sound and one goal report
    void Create() override;
    void MissionApply() override;
};
