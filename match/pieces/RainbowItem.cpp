#include "match/pieces/RainbowItem.h"

#include "match/pieces/SpecialGoals.h"

void RainbowItem::MissionApply() { SpecialGoals::Report(this, MissionKind::Rainbow, MissionKind::None); }
