#pragma once
#include <array>
#include <functional>
#include <vector>

#include "core/ItemType.h"
#include "core/MissionInfo.h"
#include "core/MissionType.h"
#include "core/Stage.h"
#include "engine/Behaviour.h"
#include "match/stage/FailType.h"

namespace engine {
class GameObject;
}
class Board;
class BoardGrid;
class Item;
class IMissionHUD;
class IMissionHost;

// The goals and the move limit of the stage in play. At stage start the stage's goal list
// becomes live counters, with the counts of blockers, panels and placed pieces worked out
// from the layout. Every piece or panel that leaves the board or takes a counted hit reports
// here: the logical counter drops at once, a copy flies to the HUD, whose shown counter drops
// when it lands. Each player move takes one move, with a warning at five. It also decides when
// food spawns, grants the moves of a continue and plays the time-bomb explosion before a fail.
class MissionManager : public engine::Behaviour {
public:
    static inline MissionManager* Instance = nullptr;

    enum class MoveAddType { None = 0, Continue = 1, TruckStat = 2, Post = 3 };

    static constexpr int MaxMission = 4;
    static constexpr int MoveWarningAt = 5;

    IMissionHost* Matchmgr = nullptr;
    IMissionHUD* MatchUI = nullptr;
    Stage* CSD = nullptr;  // the stage in play (owned by the stage controller); limit_Move is the live count
    // the cells of the stage in play, for the live food count (stage controller's grid)
    BoardGrid* m_Grid = nullptr;
    std::vector<MissionInfo> List_MsInfo_PC;    // logical counters: drop when reported
    std::vector<MissionInfo> List_MsInfo_UI;    // shown counters: drop when the flight lands
    std::vector<MissionInfo> List_MsInfo_Food;  // food still to be spawned per food goal
    std::array<int, MaxMission> oder_speed{};   // next flight's sequence number per goal slot (0..5)
    bool IsTimeBombOver = false;
    Item* TimeBombOver = nullptr;
    FailType m_FailType = FailType::None;
    int Jam_RemainCnt = 0;
    bool hasMoveWarned = false;
    MoveAddType m_MoveAddtype = MoveAddType::None;
    bool TruckStat_Used = false;
    std::vector<int> list_index;
    bool food_Spawn = false;
    int food_Interval = 0;
    int food_SpawnCnt = 0;

    // stage start: the counters from the stage's goals and layout
    void MissionSetting(Stage& stage);
    void MoveLimitInit();
    // one player move
    void MoveLimitApply();
    // per-move food bookkeeping, after MoveLimitApply
    void MissionInterval();
    void MoveAddCnt(MoveAddType type, int add);
    void CheckMoveWarning();
    // one report of a piece or panel leaving the board or taking a counted hit
    void MissionApply(engine::GameObject* obj, MissionType type, MissionKind kind);
    void MissionPlusCount(MissionType type, MissionKind kind, int cnt);
    int GetMissionLeftCnt(MissionType type, MissionKind kind) const;
    bool CheckMissionClear() const;
    bool CheckMissionFail();
    // the time-bomb explosion when one ran out with moves left, then completion
    void MissionFailAnimation(std::function<void()> completion);
    void SequenceInit();
    // the food spawn decision; true when this spawn made a food piece on cell
    bool CreatFoodItem(Board* cell, bool istop);
    void CreatFoodItemApply(ItemType type);
    void ContinueBonus(int continueType);
    void ApplyOfBonusTime(int remainmove);

    // food goal kinds StrawberryCake..Hamburger and the food pieces Misson_Food1..6
    static bool IsFoodKind(MissionKind kind);
    static ItemType FoodItemType(MissionKind kind);
    // food pieces on the board
    int LiveFoodCount() const;
    // the group is switched on by the stage (withCandyBar: CandyBar needs its flag too)
    bool IsGroupOn(MissionType type, bool withCandyBar) const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Co_MissionFailAnimation(std::function<void()> completion);
    void RecountFromLayout(Stage& stage);
    void RejectUnknownFood(Stage& stage);
    // bumped at every stage start: flights of an earlier stage land on nothing
    int m_StageSerial = 0;
};
