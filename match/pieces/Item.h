#pragma once
#include "engine/Behaviour.h"
#include "match/board/ColorType.h"
#include "match/board/ItemType.h"

class Board;

// Base of every piece kind: its kind, colour and the rule flags the cell queries read. The
// flags and scores are the kind's template values and never change at run time.
class Item : public engine::Behaviour {
public:
    int CreateScore = 0;
    int DestoryScore = 0;
    bool Match = true;         // takes part in matches
    bool Switch = true;        // may be swapped
    bool Drop = true;          // may fall
    bool m_Brust = true;       // may be burst
    bool ArountBrust = false;  // hit by bursts on side neighbours
    bool HaveNextItem = false; // followed by a piece of its own making when it goes
    bool isTutorialTarget = false;

    Board* m_Board = nullptr;
    ItemType m_ItemType = ItemType::Normal;
    ColorType m_Color = ColorType::None;
    int m_Value = 0;
    int m_WarpPassCount = 0;  // warps passed since Init

    // prepares a pooled piece for a cell
    virtual void Init(Board* board, ItemType type, ColorType color, int val, bool copy);
    // back to the pool
    virtual void Destroy();
};
