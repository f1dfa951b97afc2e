#pragma once
#include "core/ColorType.h"
#include "match/panels/Panel.h"

// A coloured cracker: any direct hit breaks it, a burst next to it only when the piece that
// burst there has the cracker's colour. Its defence holds the colour it was laid with.
class CrackerPanel : public Panel {
public:
    ColorType m_Color = ColorType::None;
    bool m_BrustResult = false;  // the last hit broke it

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;
};
