#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ColorType.h"
#include "core/DROP_DIR.h"
#include "core/ItemType.h"
#include "core/JsonMapper.h"
#include "core/MissionInfo.h"
#include "core/MissionType.h"
#include "core/MysteryData.h"
#include "core/Pannels.h"
#include "core/S_TreeData.h"

// One stage: the 81 cells (index x + 9*y, y from the top) with their layer stacks, starting
// pieces and colours, drop directions, spawn masks and rules, colours in play, star scores,
// move limit and goals. The field order is the key order of a stage file.
struct Stage {
    static constexpr int Cells = 81;
    static constexpr int Lines = 9;
    static constexpr int Colors = 6;

    using Mask = std::vector<bool>;
    // row masks are null in files written with isUseGravity false
    using RowMask = std::optional<std::vector<bool>>;

    std::vector<std::vector<DROP_DIR>> DropDirs;
    bool isUseGravity = false;
    std::vector<Pannels> panels = std::vector<Pannels>(Cells);
    std::vector<ItemType> items = std::vector<ItemType>(Cells, ItemType::Normal);
    std::vector<ColorType> colors = std::vector<ColorType>(Cells, ColorType::None);
    std::vector<int> focus;

    // column masks: where each kind may spawn
    Mask defaultSpawnLine = Mask(Lines, false);
    Mask foodSpawnLine = Mask(Lines, false);
    Mask SpiralSpawnLine = Mask(Lines, false);
    Mask DonutSpawnLine = Mask(Lines, false);
    Mask TimeBombSpawnLine = Mask(Lines, false);
    Mask MysterySpawnLine = Mask(Lines, false);
    Mask ChameleonSpawnLine = Mask(Lines, false);
    Mask KeySpawnLine = Mask(Lines, false);
    // row masks, read only on stages with isUseGravity
    RowMask defaultSpawnLineY = Mask(Lines, true);
    RowMask foodSpawnLineY = Mask(Lines, true);
    RowMask SpiralSpawnLineY = Mask(Lines, true);
    RowMask DonutSpawnLineY = Mask(Lines, true);
    RowMask TimeBombSpawnLineY = Mask(Lines, true);
    RowMask MysterySpawnLineY = Mask(Lines, true);
    RowMask ChameleonSpawnLineY = Mask(Lines, true);
    RowMask KeySpawnLineY = Mask(Lines, true);

    Mask appearColor = Mask(Colors, false);  // entry i: colour i + 1 is in play

    int64_t scoreStar1 = 0;
    int64_t scoreStar2 = 0;
    int64_t scoreStar3 = 0;
    int limit_Move = 0;
    MissionType missionType = MissionType::OrderN;

    bool isOrderNMission = false;
    bool isOrderSMission = false;
    bool isWaferMission = false;
    bool isFoodMission = false;
    bool isBearMission = false;
    bool isIceCreamMission = false;
    bool isJamMission = false;
    bool isCandyBarMission = false;
    bool isJellyKingMission = false;
    std::vector<MissionInfo> missionInfo;

    int food_MaxExist = 0;
    int food_Interval = 0;
    int food_SpawnCnt = 0;
    int Spiral_MinExist = 0;
    int Spiral_MaxExist = 0;
    int Spiral_Interval = 0;
    int Spiral_SpawnCnt = 0;
    int Donut_MinExist = 0;
    int Donut_MaxExist = 0;
    int Donut_Interval = 0;
    int Donut_SpawnCnt = 0;
    int TimeBomb_MinExist = 0;
    int TimeBomb_MaxExist = 0;
    int TimeBomb_Interval = 0;
    int TimeBomb_SpawnCnt = 0;
    int TimeBomb_FirstCount = 15;
    int Bear_MaxExist = 0;
    int Bear_Interval = 0;
    int IceCream_Interval = 1;
    int IceCreamCreator_Interval = 1;
    MysterySettingType Mystery_SettingType = MysterySettingType::Mystery_Basic;
    int Mystery_MinExist = 0;
    int Mystery_MaxExist = 0;
    int Mystery_Interval = 0;
    int Mystery_SpawnCnt = 0;
    int Chameleon_MinExist = 0;
    int Chameleon_MaxExist = 0;
    int Chameleon_Interval = 0;
    int Chameleon_SpawnCnt = 0;
    int Key_MinExist = 0;
    int Key_MaxExist = 0;
    int Key_Interval = 0;
    int Key_SpawnCnt = 0;
    S_TreeSettingType S_Tree_SettingType = S_TreeSettingType::Basic;
    std::vector<ItemType> JewelTreeItem = std::vector<ItemType>(4, ItemType::Line_X);
    std::vector<ColorType> JewelTreeItemColor = std::vector<ColorType>(4, ColorType::Rnd);

    // Appends 81 one-entry lists holding U; entries the file held stay in front.
    void CreateGravity();

    // The sizes the readers index by (81 cells, 9 columns and rows, 6 colours, 4 jewels; the
    // drop directions of all cells when the stage has its own). False with the first fault.
    bool HasBoardShape(std::string* problem = nullptr) const;
    // Stage data the board cannot play, refused at load: a candy bar without cages, a
    // jelly-king goal (it can never complete), a jelly-king anchor index, ring colour or belt
    // record out of range. False with the first fault, naming its cell.
    bool IsPlayable(std::string* problem = nullptr) const;
    // Values past what the editor writes and the board can hold, refused at load before the
    // rest is looked at: too many layers on a cell or drop directions, a focus list longer
    // than the board or naming no cell, fewer colours than a board needs to settle, defences,
    // counts and move limits out of range. False with the first fault.
    bool WithinLimits(std::string* problem = nullptr) const;

    static constexpr int MaxLayers = 8;       // the editor writes at most five (D, M, B, F, W)
    static constexpr int MaxDropDirs = 8;     // per cell: U, D, L, R and the List mark
    static constexpr int MinColors = 3;       // with two colours no board can be laid without a line
    static constexpr int MaxDefence = 99;
    static constexpr int MaxMoves = 999;
    static constexpr int MaxGoalCount = 9999;
    static constexpr int MaxSpawnValue = 999;  // spawn counts, bounds and intervals

    bool operator==(const Stage&) const = default;

    QJSON_FIELDS(DropDirs, isUseGravity, panels, items, colors, focus, defaultSpawnLine, foodSpawnLine,
                 SpiralSpawnLine, DonutSpawnLine, TimeBombSpawnLine, MysterySpawnLine, ChameleonSpawnLine,
                 KeySpawnLine, defaultSpawnLineY, foodSpawnLineY, SpiralSpawnLineY, DonutSpawnLineY,
                 TimeBombSpawnLineY, MysterySpawnLineY, ChameleonSpawnLineY, KeySpawnLineY, appearColor,
                 scoreStar1, scoreStar2, scoreStar3, limit_Move, missionType, isOrderNMission, isOrderSMission,
                 isWaferMission, isFoodMission, isBearMission, isIceCreamMission, isJamMission, isCandyBarMission,
                 isJellyKingMission, missionInfo, food_MaxExist, food_Interval, food_SpawnCnt, Spiral_MinExist,
                 Spiral_MaxExist, Spiral_Interval, Spiral_SpawnCnt, Donut_MinExist, Donut_MaxExist, Donut_Interval,
                 Donut_SpawnCnt, TimeBomb_MinExist, TimeBomb_MaxExist, TimeBomb_Interval, TimeBomb_SpawnCnt,
                 TimeBomb_FirstCount, Bear_MaxExist, Bear_Interval, IceCream_Interval, IceCreamCreator_Interval,
                 Mystery_SettingType, Mystery_MinExist, Mystery_MaxExist, Mystery_Interval, Mystery_SpawnCnt,
                 Chameleon_MinExist, Chameleon_MaxExist, Chameleon_Interval, Chameleon_SpawnCnt, Key_MinExist,
                 Key_MaxExist, Key_Interval, Key_SpawnCnt, S_Tree_SettingType, JewelTreeItem, JewelTreeItemColor)
};
