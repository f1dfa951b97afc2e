#pragma once
#include "engine/Routine.h"
#include "core/ColorType.h"
#include "match/panels/Panel.h"
#include "match/steps/IRingPanel.h"

// A coloured ring on an empty cell: it pulls in the first settled ordinary piece of its colour
// that would fall into the cell and turns it into a row or column line piece, once.
class RingPanel : public Panel, public IRingPanel {
public:
    ColorType m_Color = ColorType::RED;

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    // the colour by the record's defence: 1..6, or 7 for one of the stage's colours
    void SetColorSprite(int color);
    ColorType RingColor() const override { return m_Color; }
    // arroundRoot: the cell whose piece it pulls
    void Brust(Board* arroundRoot, Complete complete) override;

private:
    engine::Routine Co_Pull(Board* source);
};
