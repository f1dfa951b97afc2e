#pragma once
// The stage tutorial's pages and the widgets they may point at. The pages are data
// (data/Data/Tutorial/Tutorial.txt, described in data/Data/Tutorial/README.md); these
// records are its JSON: one key per field, in this order.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ColorType.h"
#include "core/JsonMapper.h"

namespace engine {
class GameObject;
}

// a 2-D vector of the page file
struct TutorialVector2 {
    float x = 0, y = 0;
    QJSON_FIELDS(x, y)
};

enum class TutorialCharacterPosition { None = 0, Left = 1, Right = 2 };
QJSON_ENUM(TutorialCharacterPosition, None, Left, Right)

// which screen's target list a widget hole searches
enum class UIType { WorldMap = 0, CarPort = 1, ThreeMatch = 2, Popup = 3 };
QJSON_ENUM(UIType, WorldMap, CarPort, ThreeMatch, Popup)

// a hole over one board cell
struct BoardInfo {
    bool touch = false;              // the cell's piece is a target
    TutorialVector2 coordinate;      // column x 0..8, row y 0..8 (row 0 at the top)
    TutorialVector2 addPos;          // a correction in UI units (y down)
    QJSON_FIELDS(touch, coordinate, addPos)
};

// a hole over a widget of the HUD or the popups
struct TargetInfo {
    bool touch = false;
    bool arrow = false;              // the arrow points at it
    UIType type = UIType::ThreeMatch;
    int32_t index = 0;
    TutorialVector2 bound;           // the hole's size in UI units
    QJSON_FIELDS(touch, arrow, type, index, bound)
};

// one page
struct TutorialInfo {
    int32_t m_Stage = 0;
    int32_t m_Page = 0;
    std::vector<BoardInfo> List_MaskBoard;
    std::vector<TargetInfo> List_MaskTarget;
    TutorialCharacterPosition CharacterPosition = TutorialCharacterPosition::Right;
    float m_TalkBox_Hight = 0;       // y of the talk box
    bool m_ArrowBottom = false;      // the arrow sits below its target and points up
    bool m_BtnBottom = false;
    int32_t m_TextTableIndex = 0;    // text row of the talk
    std::vector<ColorType> List_Seed;  // colours of the refills while the page is shown
    QJSON_FIELDS(m_Stage, m_Page, List_MaskBoard, List_MaskTarget, CharacterPosition, m_TalkBox_Hight, m_ArrowBottom,
                 m_BtnBottom, m_TextTableIndex, List_Seed)
};

// an entry of a screen's target list: the widget a page's TargetInfo of that index means
struct TutorialTarget {
    int32_t Stage = 0;
    int32_t Page = 0;
    int32_t Index = 0;
    engine::GameObject* Obj = nullptr;
};

// a target list entry as the page file names it: Obj is a path under the screen's root
// (the HUD's object, or the popup layer for Popup)
struct TutorialTargetData {
    UIType type = UIType::ThreeMatch;
    int32_t Stage = 0;
    int32_t Page = 0;
    int32_t Index = 0;
    std::string Obj;
    QJSON_FIELDS(type, Stage, Page, Index, Obj)
};

// the whole page file
struct TutorialData {
    // index = booster index, value = the stage whose tutorial unlocks it
    std::vector<int32_t> TutorialItemUnlockStage;
    std::vector<TutorialTargetData> List_Tutorial_Target;
    std::vector<TutorialInfo> List_TutoInfo;
    QJSON_FIELDS(TutorialItemUnlockStage, List_Tutorial_Target, List_TutoInfo)
};
