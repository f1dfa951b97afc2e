/*
 * Moves one piece in fixed ticks toward a destination and leaves its speed state ready for the
 * next cell. Co_ItemDrop sets the flags by which Step picks a speed, steps until Arrive reports
 * the goal reached, snaps the piece there, then resets the state or carries it on. Because speeds
 * outlive a run, a fall through several cells keeps its momentum.
 */
#include "match/pieces/ItemDrop.h"

#include <algorithm>

#include "core/JsonMapper.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"

using engine::Vector3;

// Leaves consecutively alone, so a side-drop streak outlives the reset.
void ItemDrop::Init() {
    C_Speed = C_StartSpeed;
    E_Speed = E_StartSpeed;
    Accel = 0;
    CreateDrop = false;
    FirstBoardDrop = true;
}

void ItemDrop::Init_Side() {
    Accel = 0;
    CreateDrop = false;
    FirstBoardDrop = false;
}

void ItemDrop::Copy(const ItemDrop& other) {
    C_Speed = other.C_Speed;
    E_Speed = other.E_Speed;
    Accel = other.Accel;
    consecutively = other.consecutively;
    CreateDrop = other.CreateDrop;
    FirstBoardDrop = other.FirstBoardDrop;
}

bool ItemDrop::Arrive(DROP_DIR drop_Dir, const Vector3& piece, const Vector3& destination) {
    switch (drop_Dir) {
        case DROP_DIR::U: return destination.y >= piece.y;  // falling down onto it
        case DROP_DIR::D: return destination.y <= piece.y;  // rising
        case DROP_DIR::L: return destination.x <= piece.x;  // moving right
        case DROP_DIR::R: return destination.x >= piece.x;  // moving left
        default: return false;
    }
}

float ItemDrop::Step(Item* piece, const Vector3& direction, float dt) {
    float speed;
    if (CreateDrop) {
        // The increment grows along with the speed: 8.8 becomes 8.83, 8.89, 8.98 and so on, up to
        // the cap of 20.
        Accel += C_Accel;
        C_Speed = std::min(C_Speed + Accel, MaxSpeed);
        speed = C_Speed;
    } else {
        if (FirstBoardDrop) {
            Accel += E_Accel;
            E_Speed += Accel;
        } else {
            // Past the first cell the gain is a flat 0.08 per step and Accel stays as it was.
            E_Speed += E_Accel;
        }
        E_Speed = std::min(E_Speed, MaxSpeed);
        speed = E_Speed;
    }
    engine::Transform* t = piece->transform();
    t->SetPosition(t->position() + direction * (dt * speed));
    return dt * speed;
}

engine::Routine ItemDrop::Co_ItemDrop(Item* piece, Vector3 destination, bool Create, bool side, Board* bd,
                                      std::function<void()> onComplete, DROP_DIR drop_Dir) {
    // A false Create does not clear the flag, so a new piece keeps its own speed curve from cell
    // to cell until a reset.
    if (Create) CreateDrop = true;
    // A streak of 2 starts at 4.4.
    if (side) E_Speed = (float)consecutively + SideStartSpeed;
    engine::Transform* t = piece->transform();
    Vector3 toGo = destination - t->position();
    float length = toGo.Magnitude();
    Vector3 direction = length < 0.00001f ? Vector3::zero() : toGo * (1.f / length);

    // One step per tick of game time: the first at once, then as many as the ticks that
    // passed since the last frame (one, while game time runs at its normal rate).
    constexpr double kTick = engine::Time::kFrameStep;
    // Starting with a full tick makes the first step happen before any wait. A frame of 1/30 s
    // then pays for two steps, one of 1/120 s for half a step; the 1e-7 slack absorbs rounding in
    // the sum.
    double due = kTick;
    for (bool arrived = false; !arrived;) {
        while (!arrived && due + 1e-7 >= kTick) {
            due -= kTick;
            Step(piece, direction, (float)kTick);
            Vector3 now = t->position();
            float distance = Vector3::Distance(destination, now);
            if (distance > StrayDistance) {
                engine::Log::Warning("블록이 위로 이동 중이네...? " + JsonMapper::EnumName(drop_Dir));
                arrived = true;
            } else if (Arrive(drop_Dir, now, destination) || (!bd && distance <= FreeArrival)) {
                arrived = true;
            }
        }
        if (arrived) break;
        co_await engine::NextFrame{};
        due += engine::Time::deltaTime;
    }

    Vector3 end = destination;
    if (piece->m_ItemType == ItemType::Rainbow) end.z = t->position().z;  // keeps its own depth
    // At top speed a step covers a third of a unit and can overshoot, so the piece is put exactly
    // on its goal.
    t->SetPosition(end);

    if (!bd) {
        Init();
    } else if (bd->CheckLastDrop()) {
        // nothing downstream takes the piece: the fall ends here
        piece->ListDropAnima(drop_Dir);
        Init();
    } else if (side) {
        Init_Side();
    } else {
        // The fall goes on with its speed kept. A new piece returns to rest values if a cell from
        // GravityReference already holds a piece.
        FirstBoardDrop = false;
        if (CreateDrop) {
            auto receivers = bd->GravityReference();
            if (std::any_of(receivers.begin(), receivers.end(), [](Board* r) { return r && r->m_Item; })) Init();
        }
    }
    // Runs last, so a callback that starts another fall finds the speed state settled.
    if (onComplete) onComplete();
}
