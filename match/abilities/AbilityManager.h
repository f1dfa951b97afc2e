#pragma once
#include <functional>
#include <vector>

#include "core/ColorType.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "match/board/SQR_DIR.h"

class Board;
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
    void Shot_Dir(Board* start, SQR_DIR dir, bool jam);
    void BigShot_Dir(Board* start, SQR_DIR dir, bool jam);
    void Shake(float power);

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
    engine::Routine Co_Shot_Dir(Board* start, SQR_DIR dir, bool jam, bool big);
    engine::Routine Co_Shake(float power);
};
