#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/ColorType.h"
#include "core/ItemType.h"
#include "core/MissionType.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "match/board/SQR_DIR.h"

class Board;
class BoardGrid;
class Item;
class MatchManager;
class EffectManager;

// Carries out what a special piece does when it bursts and what two special pieces do when
// swapped onto each other. Every ability is a timed routine on this component that hits
// cells in waves through the cells' own burst path, so a special piece reached by a wave
// runs its ability in turn. Any number run at once; the long combinations hold the stage's
// SpecialEffect (a count) so the board stays still while they run.
class AbilityManager : public engine::Behaviour {
public:
    using Complete = std::function<void()>;

    static inline AbilityManager* Instance = nullptr;
    // the scene's manager, made on first use when the scene has none
    static AbilityManager* Get();

    MatchManager* m_MatchMgr = nullptr;
    EffectManager* m_EffectMgr = nullptr;
    // the cells abilities choose from where the scene has no stage controller (tests, tools);
    // an ability started on a cell of another grid takes that one
    BoardGrid* m_Grid = nullptr;
    float BC_adddelay = 0.03f;
    static constexpr float SerialBrustDelay = 0.01f;

    void Ability_LineX(Board* cell, ColorType color);
    void Ability_LineY(Board* cell, ColorType color);
    void Ability_Cross(Board* cell, ColorType color);
    void Ability_LineLine(ColorType color);
    void Ability_CrossLine(ColorType color);
    void Ability_Bomb(Board* cell, Item* piece, int range, Complete complete);
    void Ability_BombBomb(Board* cell, int range, Complete complete);
    void Ability_BombLine(ColorType color, Complete complete);
    void Ability_BombCross(ColorType color, Complete complete);
    void Ability_BonusCross(Board* cell);
    void Ability_BonusBomb(Board* cell, int range);
    // a cake's blast from its top-left cell; complete clears the cake
    void Ability_CakePanel(Board* cell, Complete complete);
    // the eating piece lands on the cell: a blast of range around it; complete places it
    void Ability_JellyMon(Board* cell, int range, Complete complete);
    void Shot_Dir(Board* start, SQR_DIR dir, bool jam);
    void BigShot_Dir(Board* start, SQR_DIR dir, bool jam);
    void Shake(float power);

    // ---- butterflies (AbilityButterfly.cpp)
    static constexpr float kFlightTime = 1;
    // combine: None for a butterfly's own burst, Butterfly, or the kind it carries there
    void Ability_Butterfly(Board* cell, ColorType color, ItemType combine);
    void Ability_ButterflyButterfly(Board* cell, ColorType color);
    void Ability_LineXButterfly();
    void Ability_LineYButterfly();
    void Ability_CrossButterfly();
    void Ability_BombButterfly(Board* cell);
    // a cell the open goals need, by their priority, at random among the candidates; none
    // when no cell can be hit
    Board* GetFlyTargetBoard(bool jam);
    // appends the candidates of one goal kind, in index order
    void GetMissionTargetBoards(MissionKind kind, std::vector<Board*>& list);
    // appends the unfinished quarters of the cake whose top-left cell is a
    static void GetRemainCakeBoard(Board* a, std::vector<Board*>& list);

    // ---- rainbow and ghost (AbilityRainbow.cpp)
    static constexpr float kSpinTime = 0.75f;    // a target's turn in the colour burst
    static constexpr float kChangeHop = 0.16f;   // a spark's hop between two pieces to change
    void Ability_Rainbow(Board* cell, Complete complete);
    void Ability_RainbowNormal(Board* cell, Complete complete);
    void Ability_RainbowLine(Board* cell);
    void Ability_RainbowCross(Board* cell);
    void Ability_RainbowBomb(Board* cell);
    void Ability_RainbowButterfly(Board* cell);
    void Ability_RainbowRainbow(Board* cell, Complete complete);
    void Ability_Ghost(Board* cell, Complete complete, bool combination);
    // the sizes of the spark groups of a change ability for that many pieces
    static std::vector<int> ChangeGroupSizes(int count);
    // the change ability's pieces: of the colour, ordinary or of the kind (rows take columns)
    static bool IsChangeTarget(const Board* b, ColorType color, ItemType kind);

    // ---- boosters (AbilityBooster.cpp): unstarted routines that the HUD starts on itself once
    // its booster scene reaches the hit; their completion callbacks are not called
    engine::Routine Hammer(Board* cell, Complete complete);
    engine::Routine CrossBomb(Board* cell, Complete complete);
    engine::Routine ColorThunder(Board* cell, Complete complete);
    // three stars from start (the game field's space) to the moves label, each adding a move as
    // it lands; completeAction runs once all three have landed and the scene's time has passed,
    // so the moves are always in before the HUD unlocks, whatever the frame rate
    engine::Routine TimeMachine(engine::Vector3 start, Complete completeAction);
    static constexpr float kThunderDelay = 1;  // the thunder's marked pieces burst this much later
    // where the time machine's stars fly: the HUD's moves label in the game field's space
    std::function<engine::Vector3()> MoveLabelTarget;

    // hit: the burst path with the range-hit flag, no delay, sound on, no combo score
    static void Hit(Board* b, bool jam);
    // consume: the piece ends without its own ability
    static void Consume(Board* b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    MatchManager* Stage();
    void Hold();
    void Release();
    EffectManager* Effects();

    engine::Routine Co_Ability_Line(Board* cell, ColorType color, int kind);
    engine::Routine Co_Ability_LineLine(bool cross);
    engine::Routine Co_Ability_Bomb(Board* cell, Item* piece, int range, Complete complete);
    engine::Routine Co_Ability_BombBomb(int range, Complete complete);
    engine::Routine Co_Ability_BombLine(ColorType color, bool cross, Complete complete);
    engine::Routine Co_Ability_BonusCross(Board* cell);
    engine::Routine Co_Ability_BonusBomb(Board* cell);
    engine::Routine Co_Ability_CakePanel(Board* cell, Complete complete);
    engine::Routine Co_Ability_JellyMon(Board* cell, int range, Complete complete);
    engine::Routine Co_Shot_Dir(Board* start, SQR_DIR dir, bool jam, bool big);
    engine::Routine Co_Shake(float power);

    // the cells of the stage in play (the last grid an ability ran on without one)
    const std::vector<Board*>& Cells() const;
    engine::Routine Co_Ability_Butterfly(Board* start, ColorType color, ItemType combine);
    void ButterflyArrive(Board* target, Item* piece, uint64_t use, ColorType color, ItemType combine, bool jam);
    void ButterflyFromSwap(ItemType line, ItemType combine, bool consumeLine);

    engine::Routine Co_Ability_RainBowColorBrust(Board* cell, ColorType color, Complete complete);
    engine::Routine Co_Ability_RainBowChangeItem(Board* cell, ItemType kind);
    engine::Routine RainbowChangeEffectVisit(std::vector<Board*> cells, Board* start, ItemType kind);
    void RainbowChangeEffectArrived(Board* cell, ItemType kind);
    engine::Routine Co_Ability_RainbowRainbow(Board* cell, Complete complete);
    engine::Routine Co_Ability_Ghost(Board* cell, Complete complete, bool combination);
};
