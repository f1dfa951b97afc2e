#pragma once
#include "match/pieces/PlainItem.h"

// The ghost. Until its ability lands it bursts as a plain piece does and combines with
// nothing.
class GhostItem : public PlainItem {
public:

};
