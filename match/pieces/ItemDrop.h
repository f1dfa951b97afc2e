#pragma once
#include <functional>

#include "core/DROP_DIR.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class Board;
class Item;

// The fall state of one piece and its fall routine. Speeds are in scene units per second and
// grow once per tick of 1/60 s of game time: the routine steps on that fixed tick (as many
// steps as the ticks of game time that passed), so a fall takes the same number of steps,
// and the same game time, whatever the display does.
class ItemDrop {
public:
    static constexpr float C_StartSpeed = 8.8f;  // a new piece falling in
    static constexpr float E_StartSpeed = 0.5f;  // a piece already on the board
    static constexpr float MaxSpeed = 20.f;
    static constexpr float C_Accel = 0.03f;  // per step, new pieces
    static constexpr float E_Accel = 0.08f;  // per step, pieces on the board
    static constexpr float SideStartSpeed = 2.4f;  // + the side-drop streak
    static constexpr float StrayDistance = 10.f;
    static constexpr float FreeArrival = 0.2f;  // a fall without a landing cell

    float C_Speed = C_StartSpeed;
    float E_Speed = E_StartSpeed;
    float Accel = 0;
    int consecutively = 0;  // side drops in the current streak
    bool CreateDrop = false;     // the fall is the entry of a new piece
    bool FirstBoardDrop = true;  // first cell of a fall: the acceleration grows

    // rest state
    void Init();
    // a side drop: acceleration from zero, speeds kept
    void Init_Side();
    // a piece leaving a warp as a new object keeps the fall of the one that went in
    void Copy(const ItemDrop& other);
    // the piece has reached or passed the destination, seen from the side it comes from
    static bool Arrive(DROP_DIR drop_Dir, const engine::Vector3& piece, const engine::Vector3& destination);
    // one fixed step: the speed grows, the piece moves; returns the distance moved
    float Step(Item* piece, const engine::Vector3& direction, float dt);

    // the fall routine, run on the piece (Item::DropAnim starts it)
    engine::Routine Co_ItemDrop(Item* piece, engine::Vector3 destination, bool Create, bool side, Board* bd,
                                std::function<void()> onComplete, DROP_DIR drop_Dir);
};
