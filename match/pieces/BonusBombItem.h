#pragma once
#include "match/pieces/Item.h"

// A bonus-time piece: hits its four side neighbours and holds its cell 0.3 s.
class BonusBombItem : public Item {
public:
    void Brust(Complete complete) override;

private:
    engine::Routine Co_Brust(Complete complete);
};
