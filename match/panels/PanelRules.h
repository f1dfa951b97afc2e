#pragma once
#include <string>
#include <vector>

#include "core/PanelType.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class Panel;

// The template values of one panel kind: its class, rule flags, scores and sprites, and how
// its object is drawn. One row per PanelType; the table is PanelRules.cpp.
struct PanelRule {
    PanelType type = PanelType::Default_Full;
    // adds the kind's Panel class to a new template object
    Panel* (*AddClass)(engine::GameObject* go) = nullptr;
    bool ItemExist = true;
    bool ItemDrop = true;
    bool ItemMatch = true;
    bool ItemSwitch = true;
    bool ItemBrust = true;
    bool PanelBrust = true;
    bool PanelDestroy = true;
    bool ArountBrust = true;
    bool TogetherMission = true;
    int CreateScore = 0;
    int DestoryScore = 0;
    std::vector<std::string> List_Sprite;
    // a second sprite child: the creator's handle, the ice-cream source's base plate; placed
    // at extraOffset (scene units, z > 0 behind) and drawn at extraScale of the cell size
    std::string extraSprite;
    engine::Vector3 extraOffset{0, 0, 0};
    float extraScale = 1;
    // a child "Mask" that cuts a hole into the backdrop
    bool mask = false;
    // 2 x 2 sprites sit on the block's centre, half a cell right and down of the anchor
    bool blockSprite = false;
};

class PanelRules {
public:
    // the row of a kind, or none
    static const PanelRule* Find(PanelType type);
    static const std::vector<PanelRule>& All();
};
