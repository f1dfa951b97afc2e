#pragma once
#include <vector>

#include "match/panels/Panel.h"

// The 2 x 2 jelly king: one layer shared by its four cells, taking hits until its defence is
// gone. It neither moves nor reports a goal (stages with a jelly-king goal are refused).
class JellyKingPanel : public Panel {
public:
    JellyKingPanel* topLeftPanel = nullptr;
    std::vector<Board*> jellyKingBoardSet;  // the anchor cell and its right, bottom and bottom-right ones

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void SetJellyKingBoards();
    std::vector<Board*> SharedCells() const override {
        return topLeftPanel && topLeftPanel != this ? topLeftPanel->jellyKingBoardSet : jellyKingBoardSet;
    }
};
