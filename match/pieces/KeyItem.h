#pragma once
#include "match/pieces/PlainItem.h"

// The key: a coloured piece that opens the stage's bottle cages; its burst is offered to every
// cage, from the last registered to the first. It reports no goal of its own (the cage does).
class KeyItem : public Item {
public:
    void Brust(Complete complete) override;
    void BottleBrust();
};
