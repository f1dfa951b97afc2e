#pragma once
#include "match/panels/Panel.h"

// A spawner cell: the cell it feeds spawns pieces as if it lay at the top of the board.
class CreatorEmptyPanel : public Panel {};
