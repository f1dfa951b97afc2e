#pragma once
#include "match/pieces/Item.h"

// A piece kind whose own class is still to come (the special and stage pieces): it bursts at
// once with the default burst effect and sound, has no ability, combines with nothing and
// reports no goal. A kind that cannot be burst still completes if it is hit, so its cell
// never stays busy.
class PlainItem : public Item {
public:
    void Brust(Complete complete) override;

private:
    engine::Routine Co_Brust(Complete complete);
};
