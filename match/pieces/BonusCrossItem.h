#pragma once
#include "match/pieces/Item.h"

// A bonus-time piece: hits its four diagonal neighbours.
class BonusCrossItem : public Item {
public:
    void Brust(Complete complete) override;
};
