#pragma once
#include "match/pieces/Item.h"

namespace engine {
class Transform;
}

// The rainbow: its burst bursts every piece of one colour in play. Swapped with an ordinary
// or stage piece it bursts the partner's colour; with a line, cross, bomb or butterfly it
// turns that colour into the partner's kind and fires them all; two rainbows clear the board.
class RainbowItem : public Item {
public:
    engine::Transform* Aura_Light = nullptr;  // the glow under the piece

    void Awake() override;
    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
    void MissionApply() override;

    // the colour burst's look: the piece comes forward, swells, turns five times and vanishes
    // while its glow grows
    void PlayColorBurst();

private:
    engine::Routine Co_Complete(Complete complete);
};
