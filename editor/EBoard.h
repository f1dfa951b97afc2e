#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/ColorType.h"
#include "core/ConveyerBeltInfo.h"
#include "core/DROP_DIR.h"
#include "core/ItemType.h"
#include "core/PanelData.h"
#include "core/PanelType.h"
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine
class Comp;
class DropComp;
class DropEBoard;
class EditorManager;
class EtcComp;
class ItemComp;
class PanelComp;
struct Stage;

// One cell of the edited stage in the editor scene: its panel layers, piece, drop directions
// and focus mark, the maker's mouse input with the selected palette entry, the layer rules
// that keep the cell playable, multi-cell footprints, belt paths, and the write-back into the
// stage record after every edit.
//
// The cell keeps the panel records it was loaded with as they were (kind, defence, value,
// extra data, and their order); an edit replaces or removes the record of one layer, and a new
// layer goes in at its place in the order D, M, B, F, W. So a record the palette has no entry
// for, or a value on any layer, is written back as loaded.
class EBoard : public engine::Behaviour, public engine::IPointerHandler {
public:
    // the layers: D floor, M goal floor, B block, F cage or creator, W marker
    enum Layer { D = 0, M = 1, B = 2, F = 3, W = 4, LayerCount = 5 };
    static Layer LayerOf(PanelType type);

    // ---- scene values
    engine::UISprite *DPanel_Img = nullptr, *MPanel_Img = nullptr, *BPanel_Img = nullptr, *BPanel_Img_Sub = nullptr,
                     *FPanel_Img = nullptr, *WPanel_Img = nullptr, *Item_Img = nullptr, *Etc_Img = nullptr;
    engine::UILabel* WPanel_Text = nullptr;
    std::string D_Panel1 = "tile_light", D_Panel2 = "tile_dark";
    std::string ConveyerBelt1 = "panel_belt_straight", ConveyerBelt2 = "panel_belt_turn",
                ConveyerBelt3 = "panel_belt_arrow_straight";
    DropEBoard* Drop_EBoard = nullptr;
    float CellSize = 80;  // the Part's layout positions are in an 80-unit cell

    // ---- state
    ConveyerBeltInfo m_ConveyerBeltInfo{ConveyerBeltType::Start, ConveyerBeltDir::Left, ConveyerBeltDir::Left, 0};
    int m_WPanelValue = 0;
    int m_PanelF_Value = 0;
    int X = 0, Y = 0, INDEX = 0;
    EditorManager* Edit_Mgr = nullptr;
    Stage* CCS = nullptr;
    bool MouseOver = false;

    static inline std::vector<EBoard*> List_EBoard;
    static inline bool isDown = false;
    static inline bool isLeftDown = true;

    // ---- what the cell holds
    const std::vector<PanelData>& Records() const { return m_Records; }
    const PanelData* GetLayer(Layer l) const;
    bool HasItem() const { return m_ItemType != ItemType::None; }
    ItemType m_ItemType = ItemType::None;
    ColorType m_ColorType = ColorType::None;
    bool HasFocus() const { return m_Focus; }

    // ---- from EditorManager
    void Reset(Stage* stage);
    // the cell as the stage record holds it (no rules applied, nothing written back)
    void LoadFrom(const Stage& stage);
    void IninDropDir(const std::vector<DROP_DIR>& dirs);
    void SetPanel(const PanelComp* entry, bool writeBack);
    void SetItem(const ItemComp* entry, bool writeBack);
    void SetEtc(const EtcComp* entry);
    void ConveyerBeltUpdate(bool writeBack);

    // ---- rules
    bool CheckPossbleItem() const;
    bool CheckBoardMission() const;
    static bool CheckPossbleItem(const PanelComp* entry);
    static bool CheckPossbleTogetherMission(const PanelComp* entry);

    // ---- edits by the selected entry
    // places a panel entry over its whole footprint from this cell (the anchor); false when
    // the footprint leaves the grid (nothing is placed)
    bool SetPanel_Click(const PanelComp* entry);
    void DeletePanel(const PanelComp* entry);
    void DeleteItem();
    void SetDropDir(const DropComp* entry);
    void DeleteDropDir();
    void DeleteEtc();
    // a wheel step over the cell: up positive
    void Wheel(float delta);

    // builds a belt path from the cells of the drag (List_EBoard)
    static void ConveyerBeltSetting(const Comp* selected);

    void SaveCopyData();

    // ---- engine
    void OnPress(bool pressed) override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnScroll(float delta) override;

private:
    void SetLayer(Layer l, const PanelData& rec);
    void RemoveLayer(Layer l);
    void RemoveAllLayers();
    void ClearItem();
    void PlaceRandomItem();
    void Place(const Comp* selected, bool left);
    void Refresh();
    void RefreshLayer(Layer l, engine::UISprite* img);
    void RefreshBelt();
    EBoard* Neighbour(ConveyerBeltDir side) const;
    static ConveyerBeltDir SideOf(const EBoard* from, const EBoard* to);
    // the cells of the multi-cell panel this cell's layer l is part of (itself when none)
    std::vector<EBoard*> FootprintCells(Layer l) const;

    std::vector<PanelData> m_Records;
    std::optional<std::string> m_BeltLoaded;  // the belt text as loaded, kept while the belt is unchanged
    std::string m_BeltLoadedInfo;
    bool m_Focus = false;
};
