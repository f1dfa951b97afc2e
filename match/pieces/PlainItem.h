#pragma once
#include "match/pieces/Item.h"

// A piece that bursts at once with the default burst effect and sound, has no ability,
// combines with nothing and reports no goal (the mystery piece, the chameleon, and kinds
// whose own class is still to come). A kind that cannot be burst still completes if it
// is hit, so its cell never stays busy.
class PlainItem : public Item {
public:
    void Brust(Complete complete) override;

    // the pooled default burst at the piece's cell in its colour
    static void DefaultBrustEffect(Item* piece);
    static void PlaySound(const char* clip);
    // where the piece's effects play: its cell, else where it stands
    static engine::Vector3 EffectPos(const Item* piece);

private:
    engine::Routine Co_Brust(Complete complete);
};
