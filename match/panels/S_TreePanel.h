#pragma once
#include "core/ColorType.h"
#include "core/ItemType.h"
#include "core/S_TreeData.h"
#include "match/panels/Panel.h"

// A candy tree blocker: one crown less per hit; when the last goes it leaves a piece drawn
// from the stage's row of the tree weights.
class S_TreePanel : public Panel {
public:
    struct Outcome {
        ItemType type;
        ColorType color;
    };

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;

    // the outcome index for a draw r in [0, total) over a row of weights: the first index
    // whose running sum exceeds r, 0 when none does
    static int PickIndex(const std::vector<int>& weights, int r);
    // the piece of an outcome index (S_TreeItemType order)
    static Outcome OutcomeOf(int index);
    // draws the outcome of the stage's row (index 0 without weights)
    static int DrawIndex(const S_TreeData* data, int row);
};
