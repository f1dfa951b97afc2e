#pragma once
#include <string>

#include "core/ColorType.h"
#include "core/DROP_DIR.h"
#include "core/ItemType.h"
#include "core/PanelType.h"
#include "engine/Behaviour.h"

namespace engine {
class UISprite;
}

enum class CompType { Item = 0, Panel = 1, Drop = 2, Etc = 3 };
enum class EtcType { Focus = 0 };
enum class PanelSort { B_Default = 0, B_Bottom = 1, I_Back = 2, I_Front = 3, B_Upper = 4 };

// A palette entry of the stage editor: what a click on a cell places. Its values are set on
// its object when the palette is built (editor/EditorPalette.cpp).
class Comp : public engine::Behaviour {
public:
    CompType m_CompType = CompType::Item;
    engine::UISprite* m_Image = nullptr;  // found on the same object when not set
    std::string m_Sprite;                 // what the entry shows, on its button and on a cell
    std::string m_Caption;                // its name in the palette's tip line

    void Awake() override;
    // the palette's set-up of a new entry
    void Setting();
};

class ItemComp : public Comp {
public:
    ItemType m_ItemType = ItemType::Normal;
    ColorType m_ColorType = ColorType::Rnd;
    ItemComp() { m_CompType = CompType::Item; }
};

class PanelComp : public Comp {
public:
    PanelType m_PanelType = PanelType::Default_Full;
    PanelSort m_PanelSort = PanelSort::B_Default;
    int Defence = 0;
    int Value = 0;
    PanelComp() { m_CompType = CompType::Panel; }
};

class DropComp : public Comp {
public:
    DROP_DIR m_DropDir = DROP_DIR::U;
    DropComp() { m_CompType = CompType::Drop; }
};

class EtcComp : public Comp {
public:
    EtcType m_EtcType = EtcType::Focus;
    EtcComp() { m_CompType = CompType::Etc; }
};
