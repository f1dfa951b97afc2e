#pragma once
#include <vector>

#include "engine/Routine.h"
#include "match/panels/Panel.h"

// One cell of a candy bar (1 x 2 up to 3 x 2 or 2 x 3 cells) lying under cages. When the last
// cage on its cells breaks, the bar is collected: one goal report, and every part leaves.
class CandyBarPanel : public Panel {
public:
    CandyBarPanel* topLeftPanel = nullptr;     // the anchor part (itself for the anchor)
    std::vector<CandyBarPanel*> candybarSet;  // anchor: every part, in creation order
    int routineCount = 0;                      // anchor: a report is on its way

    // footprint of a bar by its anchor type (width, height); {0, 0} for any other type
    struct Size {
        int w = 0;
        int h = 0;
    };
    static Size Footprint(PanelType anchor);
    // where a part sits in its bar, counted from the anchor (x right, y down); none for a
    // type outside the bars
    static std::optional<std::pair<int, int>> Offset(PanelType part);
    static bool IsAnchor(PanelType t) { return Offset(t) == std::pair<int, int>{0, 0}; }

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    // no cage with defence left on the bar's cells
    bool CageFree() const;
    // the anchor reports once however many cages break in one frame
    void StartReport();
    void OnDisable() override;

private:
    engine::Routine Co_Report();
};
