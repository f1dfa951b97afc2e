#pragma once
#include "engine/Routine.h"
#include "core/ColorType.h"
#include "match/panels/Panel.h"
#include "match/pieces/IBottleCage.h"

class Item;

// A jar over a piece that only keys open: every key that bursts flies a copy of itself to each
// jar, and each arrival takes one defence and counts one bottle goal. The last jar opened while
// keys remain turns them into ordinary pieces.
class BottleCagePanel : public Panel, public IBottleCage {
public:
    bool isAnim = false;  // a key is flying here

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    // a key burst: a copy of it flies here from its cell
    void BottleBrust(Item* key) override;
    void BottleBrust(ColorType color, Board* from);
    void MissionApply() override;
    void OnDisable() override;

private:
    engine::Routine Co_BottleBrust(ColorType color, Board* from);
};
