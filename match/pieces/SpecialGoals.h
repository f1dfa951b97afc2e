#pragma once
#include "core/ItemType.h"
#include "core/MissionType.h"

class Item;

// The goals a special piece reports when it leaves the board: its own kind, and the kind of
// the combination it ran (a piece consumed as a partner ran none), once per life.
class SpecialGoals {
public:
    static void Report(Item* piece, MissionKind base, MissionKind extra);
    // one goal of any group, once per life of the piece (the stage pieces' reports)
    static void ReportOnce(Item* piece, MissionType type, MissionKind kind);
    static MissionKind LineExtra(ItemType partner);
    static MissionKind CrossExtra(ItemType partner);
    static MissionKind BombExtra(ItemType partner);
    static MissionKind RainbowExtra(ItemType partner);
};
