#pragma once
#include "match/pieces/PlainItem.h"

// The mystery piece: when it bursts it stays in sight and, a moment later, turns into one of
// its weighted outcomes (Board::MysteryChange). It takes no partner in a swap, and consumed
// in a combination it only keeps the partner's kind.
class MysteryItem : public PlainItem {
public:
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
};
