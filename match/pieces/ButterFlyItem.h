#pragma once
#include "match/pieces/PlainItem.h"

// The butterfly. Until its flight lands it bursts as a plain piece does and combines with
// nothing.
class ButterFlyItem : public PlainItem {
public:

};
