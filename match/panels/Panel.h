#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/Prefab.h"
#include "engine/Behaviour.h"
#include "match/board/PanelType.h"

class Board;

// Base of a panel layer of a cell (or of a special marker: belt, warp, food exit, bear start).
// The rule flags decide what the cell allows; they are the kind's template values and never
// change at run time.
class Panel : public engine::Behaviour {
public:
    int CreateScore = 0;
    int DestoryScore = 0;
    bool ItemExist = true;        // the cell may hold a piece
    bool ItemDrop = true;         // the piece may fall and pieces may pass
    bool ItemMatch = true;        // the piece may match
    bool ItemSwitch = true;       // the piece may be swapped
    bool ItemBrust = true;        // the piece may be burst
    bool PanelBrust = true;       // the panel can be hit
    bool PanelDestroy = true;     // the panel can be destroyed by hits
    bool ArountBrust = true;      // hit by bursts on side neighbours
    bool TogetherMission = true;

    Board* m_Board = nullptr;
    PanelType m_PanelType = PanelType::Default_Full;
    int Defence = 1;
    int Value = 0;
    float PanelDestoryTime = 0.25f;

    virtual void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo);

    // Makes the pooled object of one kind under a cell. The panel factory installs its maker
    // when the scene starts; without one every kind is a plain Panel (Panel::PlainTemplate).
    using Maker = std::function<Panel*(PanelType type, engine::Transform* parent)>;
    static void SetMaker(Maker maker);
    static Panel* Make(PanelType type, engine::Transform* parent);
    static const Prefab& PlainTemplate();
};
