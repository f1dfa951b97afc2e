/*
 * Holds and edits one cell of the 9 x 9 stage editor: panel records in the layers D, M, B, F and
 * W, plus item, colour, focus mark and belt state. Mouse events reach Place, which sets or deletes
 * whatever kind of component is selected; the edit changes the records, redraws the cell and
 * writes it to the stage, for most edits through SaveCopyData. Blocks of several cells and belts
 * reach their other cells through Edit_Mgr by the index x + 9 * y. A left drag gathers its cells
 * in the shared List_EBoard, which becomes a belt path on release.
 */
#include "editor/EBoard.h"

#include <algorithm>

#include "core/Extensions.h"
#include "core/JsonMapper.h"
#include "core/Stage.h"
#include "editor/Comp.h"
#include "editor/CompManager.h"
#include "editor/DropEBoard.h"
#include "editor/EditorArt.h"
#include "editor/EditorManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "match/panels/PanelRules.h"

namespace {

using P = PanelType;

int K(PanelType t) { return (int)t; }

// the parts of the multi-cell kinds: offset from the anchor (top left) and kind
struct Part {
    int dx, dy;
    PanelType type;
};
// The first part is the anchor itself at offset 0, 0. The layer tells FootprintCells which records
// of a cell can belong to the block.
struct Footprint {
    PanelType anchor;
    EBoard::Layer layer;
    std::vector<Part> parts;
};
// Built once, on the first call. JellyKing is not in the table: its four cells carry the same kind
// and are tied together by their value, the index of the anchor cell.
const std::vector<Footprint>& Footprints() {
    static const std::vector<Footprint> t = {
        {P::Cake_A, EBoard::B, {{0, 0, P::Cake_A}, {1, 0, P::Cake_B}, {0, 1, P::Cake_C}, {1, 1, P::Cake_D}}},
        {P::JewelTree_A,
         EBoard::B,
         {{0, 0, P::JewelTree_A}, {1, 0, P::JewelTree_B}, {0, 1, P::JewelTree_C}, {1, 1, P::JewelTree_D}}},
        {P::CandyBar_R2V_A, EBoard::M, {{0, 0, P::CandyBar_R2V_A}, {0, 1, P::CandyBar_R2V_B}}},
        {P::CandyBar_R2_A, EBoard::M, {{0, 0, P::CandyBar_R2_A}, {1, 0, P::CandyBar_R2_B}}},
        {P::CandyBar_R4_A,
         EBoard::M,
         {{0, 0, P::CandyBar_R4_A}, {1, 0, P::CandyBar_R4_B}, {0, 1, P::CandyBar_R4_C}, {1, 1, P::CandyBar_R4_D}}},
        {P::CandyBar_R6_A,
         EBoard::M,
         {{0, 0, P::CandyBar_R6_A},
          {1, 0, P::CandyBar_R6_B},
          {2, 0, P::CandyBar_R6_C},
          {0, 1, P::CandyBar_R6_D},
          {1, 1, P::CandyBar_R6_E},
          {2, 1, P::CandyBar_R6_F}}},
        {P::CandyBar_R6V_A,
         EBoard::M,
         {{0, 0, P::CandyBar_R6V_A},
          {1, 0, P::CandyBar_R6V_B},
          {0, 1, P::CandyBar_R6V_C},
          {1, 1, P::CandyBar_R6V_D},
          {0, 2, P::CandyBar_R6V_E},
          {1, 2, P::CandyBar_R6V_F}}},
    };
    return t;
}

const Footprint* FootprintOfAnchor(PanelType t) {
    for (const auto& f : Footprints())
        if (f.anchor == t) return &f;
    return nullptr;
}

// A kind without a rule counts as allowed, here and in RuleTogetherMission.
bool RuleItemExist(PanelType t) {
    const PanelRule* r = PanelRules::Find(t);
    return !r || r->ItemExist;
}
bool RuleTogetherMission(PanelType t) {
    const PanelRule* r = PanelRules::Find(t);
    return !r || r->TogetherMission;
}

bool IsBelt(const PanelData& d) { return d.paneltype == P::ConveyerBelt; }

}  // namespace

// Sorts a kind into its layer by number: 24 gives B, 65 gives M, -25 gives F. Whatever fits no
// range falls to W, not only -33 to -30. SetPanel and DeletePanel branch on the same ranges, so a
// change here has to be matched there.
EBoard::Layer EBoard::LayerOf(PanelType type) {
    int k = K(type);
    if (k == 90 || k == 100 || k == 101) return D;
    if (k >= 60 && k <= 81) return M;
    if (k >= 19 && k <= 36) return B;
    if ((k >= -13 && k <= -10) || (k >= -28 && k <= -20)) return F;
    return W;
}

// ---------------------------------------------------------------- layers

const PanelData* EBoard::GetLayer(Layer l) const {
    // The first record of the layer wins. The result points into m_Records, so it must not be used
    // after a layer is added or removed.
    for (const PanelData& d : m_Records)
        if (LayerOf(d.paneltype) == l) return &d;
    return nullptr;
}

// Overwrites the layer's first record, or inserts a new one before the first record of a higher
// layer (at the end if there is none). A list that is in layer order therefore stays in order.
void EBoard::SetLayer(Layer l, const PanelData& rec) {
    for (PanelData& d : m_Records)
        if (LayerOf(d.paneltype) == l) {
            d = rec;
            return;
        }
    auto at = std::find_if(m_Records.begin(), m_Records.end(),
                           [l](const PanelData& d) { return LayerOf(d.paneltype) > l; });
    m_Records.insert(at, rec);
}

// Erases the first record of the layer together with the state kept beside it: the loaded belt
// text, or the W or F value. If the layer is absent, these stay as they are.
void EBoard::RemoveLayer(Layer l) {
    auto it = std::find_if(m_Records.begin(), m_Records.end(), [l](const PanelData& d) { return LayerOf(d.paneltype) == l; });
    if (it == m_Records.end()) return;
    // The kind has to be read before the erase, which makes the iterator invalid.
    if (IsBelt(*it)) m_BeltLoaded.reset();
    m_Records.erase(it);
    if (l == W) m_WPanelValue = 0;
    if (l == F) m_PanelF_Value = 0;
}

void EBoard::RemoveAllLayers() {
    m_Records.clear();
    m_BeltLoaded.reset();
    m_WPanelValue = m_PanelF_Value = 0;
}

void EBoard::ClearItem() {
    m_ItemType = ItemType::None;
    m_ColorType = ColorType::None;
}

void EBoard::PlaceRandomItem() {
    m_ItemType = ItemType::Normal;
    m_ColorType = ColorType::Rnd;
}

// ---------------------------------------------------------------- set-up

void EBoard::Reset(Stage* stage) {
    CCS = stage;
    RemoveAllLayers();
    ClearItem();
    m_Focus = false;
    m_ConveyerBeltInfo = ConveyerBeltInfo{ConveyerBeltType::Start, ConveyerBeltDir::Left, ConveyerBeltDir::Left, 0};
    if (Drop_EBoard) {
        Drop_EBoard->SetLoaded({});
        Drop_EBoard->Clear();
    }
    Refresh();
}

void EBoard::LoadFrom(const Stage& stage) {
    size_t i = (size_t)INDEX;
    // Belt state and the W and F values are overwritten only where the stage has them, so Reset
    // must run first or the values of the previous stage remain. Each array is checked against
    // INDEX; a short one gives an empty cell.
    if (i < stage.DropDirs.size()) IninDropDir(stage.DropDirs[i]);
    m_Records = i < stage.panels.size() ? stage.panels[i].listinfo : std::vector<PanelData>{};
    for (const PanelData& d : m_Records) {
        if (IsBelt(d) && d.addData && !d.addData->empty()) {
            if (auto info = JsonMapper::FromText<ConveyerBeltInfo>(*d.addData)) {
                m_ConveyerBeltInfo = *info;
                m_BeltLoaded = d.addData;
                // The parsed belt is written out again by the same mapper, so SaveCopyData can
                // compare text with text. Comparing with the loaded text itself would report a
                // change for mere differences in formatting.
                m_BeltLoadedInfo = JsonMapper::ToText(*info);
            }
        }
    }
    if (const PanelData* w = GetLayer(W)) m_WPanelValue = w->value;
    if (const PanelData* f = GetLayer(F)) m_PanelF_Value = f->value;
    m_ItemType = i < stage.items.size() ? stage.items[i] : ItemType::None;
    m_ColorType = i < stage.colors.size() ? stage.colors[i] : ColorType::None;
    m_Focus = std::find(stage.focus.begin(), stage.focus.end(), INDEX) != stage.focus.end();
    Refresh();
}

void EBoard::IninDropDir(const std::vector<DROP_DIR>& dirs) {
    if (!Drop_EBoard) return;
    // Light only adds, so the old directions have to be cleared first.
    Drop_EBoard->Clear();
    for (DROP_DIR d : dirs) Drop_EBoard->Light(d);
    Drop_EBoard->SetLoaded(dirs);
}

// ---------------------------------------------------------------- rules

bool EBoard::CheckPossbleItem() const {
    // A cell without any record, not even a floor, takes no item; otherwise one panel that forbids
    // items is enough to refuse.
    if (m_Records.empty()) return false;
    for (const PanelData& d : m_Records)
        if (!RuleItemExist(d.paneltype)) return false;
    return true;
}

bool EBoard::CheckBoardMission() const {
    if (m_Records.empty()) return false;
    for (const PanelData& d : m_Records)
        if (!RuleTogetherMission(d.paneltype)) return false;
    return true;
}

// These two overloads judge the picked panel by its rule alone, whatever lies in the cell. No
// entry counts as allowed.
bool EBoard::CheckPossbleItem(const PanelComp* entry) { return !entry || RuleItemExist(entry->m_PanelType); }
bool EBoard::CheckPossbleTogetherMission(const PanelComp* entry) {
    return !entry || RuleTogetherMission(entry->m_PanelType);
}

// ---------------------------------------------------------------- placing

void EBoard::SetPanel(const PanelComp* entry, bool writeBack) {
    if (!entry) return;
    PanelType type = entry->m_PanelType;
    int k = K(type);
    PanelData rec{type, entry->Defence, 0, std::nullopt};
    // 1.
    if (!CheckPossbleItem(entry)) ClearItem();
    // A panel that cannot share its cell with a mission panel drives out layer M before it is
    // placed.
    if (!CheckPossbleTogetherMission(entry)) RemoveLayer(M);
    // 2. anything but a floor kind lies on a playable floor
    if (k != 90 && k != 100 && k != 101) {
        // A full floor keeps its record; a missing or other floor is replaced. This has to come
        // before the branch for layer M, because CheckBoardMission refuses a cell without records.
        const PanelData* d = GetLayer(D);
        if (!d || d->paneltype != P::Default_Full) SetLayer(D, PanelData{P::Default_Full, -1, 0, std::nullopt});
    }
    // 3.
    if ((k >= 19 && k <= 23) || (k >= 28 && k <= 31)) {
        // A new belt cell begins as a lone Start piece. Dropping the loaded text makes
        // SaveCopyData write the new state; ConveyerBeltSetting gives the cell its place in the
        // path when the button is released.
        if (type == P::ConveyerBelt) {
            m_ConveyerBeltInfo = ConveyerBeltInfo{ConveyerBeltType::Start, ConveyerBeltDir::Left, ConveyerBeltDir::Left, 0};
            m_BeltLoaded.reset();
            rec.addData = JsonMapper::ToText(m_ConveyerBeltInfo);
        }
        SetLayer(B, rec);
        if (type == P::MagicColor) RemoveLayer(M);
    } else if ((k >= 24 && k <= 27) || (k >= 32 && k <= 36)) {
        // These kinds clear B, F, W and the item. Layer M goes here only for 32 to 35; for 24 to
        // 27 and 36 it stays unless the rule check above has removed it.
        if (k >= 32 && k <= 35) RemoveLayer(M);
        RemoveLayer(B);
        RemoveLayer(F);
        RemoveLayer(W);
        ClearItem();
        SetLayer(B, rec);
    } else if (k >= 60 && k <= 81) {
        // Every panel already in the cell must allow a mission panel. If one refuses, no M record
        // is set, though the floor laid in step 2 stays.
        if (CheckBoardMission()) SetLayer(M, rec);
    } else if (k == 90 || k == 101) {
        RemoveAllLayers();
        ClearItem();
        SetLayer(D, rec);
    } else if (k == 100) {
        // Only the floor record changes here; the panels above it stay, and the item becomes a
        // random one.
        SetLayer(D, rec);
        PlaceRandomItem();
    } else if (k >= -33 && k <= -30) {
        // The member has to be set along with the record, since SaveCopyData writes m_WPanelValue
        // over the value of the first W record.
        m_WPanelValue = entry->Value;
        rec.value = m_WPanelValue;
        SetLayer(W, rec);
    } else if (k >= -28 && k <= -20) {
        RemoveLayer(M);
        RemoveLayer(B);
        RemoveLayer(F);
        RemoveLayer(W);
        ClearItem();
        SetLayer(F, rec);
    } else if (k >= -13 && k <= -10) {
        // The value comes from the cell, not from the entry: for JellyKing, SetPanel_Click puts
        // the anchor index into m_PanelF_Value just before this call.
        rec.value = m_PanelF_Value;
        SetLayer(F, rec);
    }
    Refresh();
    // 4.
    if (writeBack) SaveCopyData();
}

void EBoard::SetItem(const ItemComp* entry, bool writeBack) {
    if (!entry || !CheckPossbleItem()) return;
    m_ItemType = entry->m_ItemType;
    // No item means no colour either, whatever colour the entry carries.
    m_ColorType = entry->m_ItemType == ItemType::None ? ColorType::None : entry->m_ColorType;
    Refresh();
    if (writeBack) SaveCopyData();
}

void EBoard::SetEtc(const EtcComp* entry) {
    if (!entry || entry->m_EtcType != EtcType::Focus) return;
    m_Focus = true;
    // The focus list of the stage is changed right here, not in SaveCopyData. The search keeps an
    // index from being listed twice.
    if (CCS && std::find(CCS->focus.begin(), CCS->focus.end(), INDEX) == CCS->focus.end()) CCS->focus.push_back(INDEX);
    Refresh();
}

void EBoard::DeleteEtc() {
    m_Focus = false;
    if (CCS) CCS->focus.erase(std::remove(CCS->focus.begin(), CCS->focus.end(), INDEX), CCS->focus.end());
    Refresh();
}

bool EBoard::SetPanel_Click(const PanelComp* entry) {
    if (!entry || !Edit_Mgr) return false;
    PanelType type = entry->m_PanelType;
    if (type == P::JellyKing) {
        // The 2 x 2 block needs a column to the right and a row below. Index 70 (x 7, y 7) just
        // fits, as its last cell is 80; index 72 (y 8) would reach 82 and is refused.
        if (X == 8 || INDEX + 10 > 80) return false;
        for (int off : {0, 1, 9, 10})
            if (EBoard* c = Edit_Mgr->GetEBoard(INDEX + off)) {
                // All four cells store the anchor's index: an anchor at 30 gives 30 to the cells
                // 30, 31, 39 and 40. FootprintCells finds the block again by this number.
                c->m_PanelF_Value = INDEX;
                c->SetPanel(entry, true);
            }
        return true;
    }
    const Footprint* f = FootprintOfAnchor(type);
    // A kind that anchors no footprint goes into this one cell.
    if (!f) {
        SetPanel(entry, true);
        return true;
    }
    // the whole footprint or nothing: the board plays only whole multi-cell panels
    for (const Part& p : f->parts)
        if (X + p.dx > 8 || Y + p.dy > 8) return false;
    for (const Part& p : f->parts) {
        // An anchor at x 3, y 2 has index 21; its part at offset 1, 1 lands on 21 + 1 + 9 = 31,
        // which is x 4, y 3.
        EBoard* c = Edit_Mgr->GetEBoard(INDEX + p.dx + 9 * p.dy);
        if (!c) continue;
        PanelComp part;
        part.m_PanelType = p.type;
        part.Defence = entry->Defence;
        c->SetPanel(&part, true);
    }
    return true;
}

// Finds the cells that form one block with this cell in the given layer. The result is empty
// without a record in that layer; otherwise it includes this cell, even when the rest of the block
// is gone.
std::vector<EBoard*> EBoard::FootprintCells(Layer l) const {
    std::vector<EBoard*> out;
    const PanelData* rec = GetLayer(l);
    if (!rec || !Edit_Mgr) return out;
    if (rec->paneltype == P::JellyKing) {
        int a = rec->value;
        for (int off : {0, 1, 9, 10})
            if (EBoard* c = Edit_Mgr->GetEBoard(a + off))
                if (const PanelData* r = c->GetLayer(F); r && r->paneltype == P::JellyKing && r->value == a)
                    out.push_back(c);
        if (std::find(out.begin(), out.end(), this) == out.end()) out.push_back(const_cast<EBoard*>(this));
        return out;
    }
    for (const Footprint& f : Footprints()) {
        if (f.layer != l) continue;
        for (const Part& p : f.parts) {
            if (p.type != rec->paneltype) continue;
            // Stepping back by the part's own offset gives the anchor: Cake_D at x 5, y 4 has
            // offset 1, 1, so its anchor is x 4, y 3.
            int ax = X - p.dx, ay = Y - p.dy;
            if (ax < 0 || ay < 0) continue;
            for (const Part& q : f.parts) {
                int x = ax + q.dx, y = ay + q.dy;
                if (x > 8 || y > 8) continue;
                EBoard* c = Edit_Mgr->GetEBoard(x + 9 * y);
                // A cell counts only if it holds the very part expected at its place, so foreign
                // panels inside the area are left alone.
                if (const PanelData* r = c ? c->GetLayer(l) : nullptr; r && r->paneltype == q.type) out.push_back(c);
            }
            if (std::find(out.begin(), out.end(), this) == out.end()) out.push_back(const_cast<EBoard*>(this));
            return out;
        }
    }
    // Panels of one cell end here, as do parts whose anchor would lie off the board.
    out.push_back(const_cast<EBoard*>(this));
    return out;
}

void EBoard::DeletePanel(const PanelComp* entry) {
    if (!entry) return;
    // The selected panel only chooses the layer: with any kind from 19 to 36 selected, whatever
    // lies in layer B is deleted.
    int k = K(entry->m_PanelType);
    // The block must be found while this cell still has its record, so its own layer goes last.
    // The other cells are redrawn and saved here; this one is done at the end of DeletePanel.
    auto removeWhole = [this](Layer l) {
        for (EBoard* c : FootprintCells(l)) {
            if (c == this) continue;
            c->RemoveLayer(l);
            c->Refresh();
            c->SaveCopyData();
        }
        RemoveLayer(l);
    };
    if (k >= 19 && k <= 36) {
        removeWhole(B);
    } else if (k >= 60 && k <= 81) {
        removeWhole(M);
    } else if (k == 90 || k == 101) {
        RemoveAllLayers();
        SetLayer(D, PanelData{P::Default_Full, -1, 0, std::nullopt});
    } else if (k == 100) {
        // Blocks are taken out whole before the cell is emptied, otherwise their remaining parts
        // would stay in the neighbouring cells.
        for (Layer l : {M, B, F}) removeWhole(l);
        RemoveAllLayers();
        ClearItem();
        if (Drop_EBoard) Drop_EBoard->Clear();
        SetLayer(D, PanelData{P::Default_Empty, -1, 0, std::nullopt});
    } else if (k >= -33 && k <= -30) {
        RemoveLayer(W);
    } else if (k >= -28 && k <= -20) {
        RemoveLayer(F);
    } else if (k >= -13 && k <= -10) {
        removeWhole(F);
        m_PanelF_Value = 0;
    }
    // The order matters: a deleted panel that kept items out first gives the cell a random item,
    // then the panels still there decide whether it may stay.
    if (!CheckPossbleItem(entry)) PlaceRandomItem();
    if (!CheckPossbleItem()) ClearItem();
    Refresh();
    SaveCopyData();
}

void EBoard::DeleteItem() {
    if (!HasItem()) return;
    ClearItem();
    // A plain delete swaps the item for a random one; with isControl the cell is left without an
    // item.
    if (!(Edit_Mgr && Edit_Mgr->isControl) && CheckPossbleItem()) PlaceRandomItem();
    Refresh();
    SaveCopyData();
}

void EBoard::SetDropDir(const DropComp* entry) {
    if (!entry || !Drop_EBoard) return;
    // Directions add up from click to click; only DeleteDropDir takes them away, all at once.
    Drop_EBoard->Light(entry->m_DropDir);
    SaveCopyData();
}

void EBoard::DeleteDropDir() {
    if (!Drop_EBoard) return;
    Drop_EBoard->Clear();
    SaveCopyData();
}

// ---------------------------------------------------------------- mouse

void EBoard::Place(const Comp* selected, bool left) {
    if (!selected) return;
    if (left) {
        // a belt path grows only by side neighbours: a cell reached across a corner is skipped
        bool belt = selected->m_CompType == CompType::Panel &&
                    static_cast<const PanelComp*>(selected)->m_PanelType == P::ConveyerBelt;
        // Each cell is handled once per left drag, even if the pointer comes back to it.
        if (std::find(List_EBoard.begin(), List_EBoard.end(), this) != List_EBoard.end()) return;
        if (belt && !List_EBoard.empty()) {
            EBoard* last = List_EBoard.back();
            // From x 3, y 2 the cell x 4, y 2 has distance 1 and joins; x 4, y 3 and x 5, y 2 have
            // distance 2 and do not. A skipped cell is not listed, so the path can still go on
            // from its last cell.
            if (std::abs(last->X - X) + std::abs(last->Y - Y) != 1) return;
        }
        List_EBoard.push_back(this);
        switch (selected->m_CompType) {
            case CompType::Item: SetItem(static_cast<const ItemComp*>(selected), true); break;
            case CompType::Panel: SetPanel_Click(static_cast<const PanelComp*>(selected)); break;
            case CompType::Drop: SetDropDir(static_cast<const DropComp*>(selected)); break;
            case CompType::Etc: SetEtc(static_cast<const EtcComp*>(selected)); break;
        }
    } else {
        // Deleting keeps no list, so a cell entered twice in one drag is handled twice.
        switch (selected->m_CompType) {
            case CompType::Item: DeleteItem(); break;
            case CompType::Panel: DeletePanel(static_cast<const PanelComp*>(selected)); break;
            case CompType::Drop: DeleteDropDir(); break;
            case CompType::Etc: DeleteEtc(); break;
        }
    }
}

void EBoard::OnPress(bool pressed) {
    if (pressed) {
        int button = engine::Input::pointerButton();
        // Button 2 starts nothing; button 0 places, and any other button deletes.
        if (button == 2) return;
        isDown = true;
        isLeftDown = button == 0;
        // Must be emptied before Place, which refuses cells that are already listed.
        List_EBoard.clear();
        Place(Edit_Mgr ? Edit_Mgr->SelectComp() : nullptr, isLeftDown);
        return;
    }
    isDown = false;
    // The path is built from List_EBoard, so this has to run before the list is cleared. After a
    // right drag the list is empty and nothing happens.
    ConveyerBeltSetting(Edit_Mgr ? Edit_Mgr->SelectComp() : nullptr);
    List_EBoard.clear();
}

void EBoard::OnPointerEnter() {
    MouseOver = true;
    // Carries a drag on into further cells: the button state was set by the cell where the press
    // began.
    if (isDown && Edit_Mgr && Edit_Mgr->SelectComp()) Place(Edit_Mgr->SelectComp(), isLeftDown);
}

void EBoard::OnPointerExit() { MouseOver = false; }

void EBoard::OnScroll(float delta) { Wheel(delta); }

void EBoard::Wheel(float delta) {
    if (delta == 0) return;
    const PanelData* w = GetLayer(W);
    // With isControl the wheel changes the number of a warp, which stops at 0 going down; without
    // it, the wheel turns the open side of a belt's Start or End piece. A Mid piece has no open
    // side and is left alone.
    if (Edit_Mgr && Edit_Mgr->isControl) {
        if (!w || (w->paneltype != P::Warp_In && w->paneltype != P::Warp_Out)) return;
        m_WPanelValue = delta < 0 ? std::max(0, m_WPanelValue - 1) : m_WPanelValue + 1;
        // A copy is needed because w points into the list that SetLayer changes.
        PanelData rec = *w;
        rec.value = m_WPanelValue;
        SetLayer(W, rec);
        Refresh();
        SaveCopyData();
        return;
    }
    const PanelData* b = GetLayer(B);
    if (!b || !IsBelt(*b)) return;
    auto& info = m_ConveyerBeltInfo;
    if (info.Type == ConveyerBeltType::Start)
        info.Dir_In = delta < 0 ? Extensions::Next(info.Dir_In) : Extensions::Before(info.Dir_In);
    else if (info.Type == ConveyerBeltType::End)
        info.Dir_Out = delta < 0 ? Extensions::Next(info.Dir_Out) : Extensions::Before(info.Dir_Out);
    else
        return;
    // The turned side may now meet the other end of the path, so the check for a closed loop runs
    // again.
    ConveyerBeltUpdate(true);
}

// ---------------------------------------------------------------- belts

ConveyerBeltDir EBoard::SideOf(const EBoard* from, const EBoard* to) {
    // Gives the side of the first cell on which the second lies. Y grows downwards, so a smaller Y
    // is Top. It is meant for side neighbours: with a diagonal pair the column alone would decide.
    if (to->X < from->X) return ConveyerBeltDir::Left;
    if (to->X > from->X) return ConveyerBeltDir::Right;
    if (to->Y < from->Y) return ConveyerBeltDir::Top;
    return ConveyerBeltDir::Bottom;
}

EBoard* EBoard::Neighbour(ConveyerBeltDir side) const {
    if (!Edit_Mgr) return nullptr;
    int x = X, y = Y;
    switch (side) {
        case ConveyerBeltDir::Left: --x; break;
        case ConveyerBeltDir::Right: ++x; break;
        case ConveyerBeltDir::Top: --y; break;
        case ConveyerBeltDir::Bottom: ++y; break;
    }
    // The edges are tested before the index is formed: x 9, y 2 would give 27, which is the cell x
    // 0, y 3.
    if (x < 0 || x > 8 || y < 0 || y > 8) return nullptr;
    return Edit_Mgr->GetEBoard(x + 9 * y);
}

void EBoard::ConveyerBeltSetting(const Comp* selected) {
    if (!selected || selected->m_CompType != CompType::Panel ||
        static_cast<const PanelComp*>(selected)->m_PanelType != P::ConveyerBelt)
        return;
    auto list = List_EBoard;
    size_t n = list.size();
    // A single clicked cell keeps the Start state that SetPanel gave it.
    if (n < 2) return;
    for (size_t k = 0; k < n; ++k) {
        auto& info = list[k]->m_ConveyerBeltInfo;
        info.Type = k == 0 ? ConveyerBeltType::Start : k == n - 1 ? ConveyerBeltType::End : ConveyerBeltType::Mid;
        // The two open ends get default sides; the sides between neighbours follow from the path.
        // For x 3, y 2, then x 4, y 2, then x 4, y 3 the result is Left to Right, Left to Bottom,
        // Top to Right.
        if (k == 0) info.Dir_In = ConveyerBeltDir::Left;
        if (k == n - 1) info.Dir_Out = ConveyerBeltDir::Right;
        if (k >= 1) info.Dir_In = SideOf(list[k], list[k - 1]);
        if (k + 2 <= n) info.Dir_Out = SideOf(list[k], list[k + 1]);
        // The index of the first cell marks all cells of one path; the loop check uses it to tell
        // paths apart.
        info.WaropIndex = list[0]->INDEX;
    }
    // A second pass, because ConveyerBeltUpdate reads the state of other cells and needs the whole
    // path set.
    for (EBoard* c : list) c->ConveyerBeltUpdate(true);
}

void EBoard::ConveyerBeltUpdate(bool writeBack) {
    const PanelData* b = GetLayer(B);
    if (b && IsBelt(*b) && Edit_Mgr) {
        auto& me = m_ConveyerBeltInfo;
        // 2. a start and an end of one path side by side, facing each other: a closed loop
        if (me.Type == ConveyerBeltType::End || me.Type == ConveyerBeltType::Start) {
            bool end = me.Type == ConveyerBeltType::End;
            for (EBoard* o : Edit_Mgr->m_ListEBoard) {
                if (o == this) continue;
                const PanelData* ob = o->GetLayer(B);
                if (!ob || !IsBelt(*ob)) continue;
                auto& other = o->m_ConveyerBeltInfo;
                if (other.WaropIndex != me.WaropIndex) continue;
                if (other.Type != (end ? ConveyerBeltType::Start : ConveyerBeltType::End)) continue;
                EBoard* startCell = end ? o : this;
                EBoard* endCell = end ? this : o;
                auto& s = startCell->m_ConveyerBeltInfo;
                auto& e = endCell->m_ConveyerBeltInfo;
                // Both open sides must point at each other. A drag through x 3, y 2, then x 3, y
                // 3, then x 2, y 3, then x 2, y 2 closes at once, as the default sides Left and
                // Right meet; the same square begun at x 2, y 2 and dragged to the right first
                // needs the wheel.
                if (startCell->Neighbour(s.Dir_In) == endCell && endCell->Neighbour(e.Dir_Out) == startCell) {
                    s.Type = ConveyerBeltType::Mid;
                    e.Type = ConveyerBeltType::Mid;
                    // The other cell is redrawn and saved here, since the lines at the end of the
                    // method handle only this one.
                    o->RefreshBelt();
                    o->SaveCopyData();
                }
                break;
            }
        }
    }
    RefreshBelt();
    if (writeBack) SaveCopyData();
}

// ---------------------------------------------------------------- drawing

void EBoard::RefreshLayer(Layer l, engine::UISprite* img) {
    if (!img) return;
    const PanelData* d = GetLayer(l);
    // RefreshBelt turns and flips the picture of layer B, so both are undone here before another
    // panel uses the same image.
    img->transform()->localRotationZ = 0;
    if (auto* sp = img) sp->flipY = false;
    std::string sprite;
    float size = CellSize;
    engine::Vector3 pos{0, 0, 0};
    if (d) {
        if (d->paneltype == P::Default_Full) {
            // Rows have nine cells, an odd number, so odd and even indices form a chequerboard.
            sprite = INDEX % 2 == 1 ? D_Panel2 : D_Panel1;
        } else if (EditorArt::IsBlockPicture(d->paneltype)) {
            // one picture over the 2 x 2 block, drawn by its anchor
            bool anchor = d->paneltype == P::JewelTree_A || (d->paneltype == P::JellyKing && d->value == INDEX);
            if (anchor) {
                sprite = EditorArt::PanelSprite(d->paneltype, d->defence);
                size = CellSize * 2;
                // Moves the double-sized picture half a cell right and down, onto the middle of
                // the block. The other three cells keep an empty sprite and are hidden below.
                pos = {CellSize / 2, -CellSize / 2, 0};
            }
        } else {
            sprite = EditorArt::PanelSprite(d->paneltype, d->defence);
        }
        if (l == W) {
            // markers sit small in the cell: warp out at its top, the rest at its bottom
            size = CellSize * 0.45f;
            float y = d->paneltype == P::Warp_Out ? -10.f : (d->paneltype == P::Warp_In || d->paneltype == P::FoodArrive ||
                                                            d->paneltype == P::JellyBearStart) ? -70.f : -40.f;
            // The offset y counts from the top edge of a cell 80 high. With a CellSize of 80, -10
            // gives +30 (near the top), -70 gives -30 (near the bottom), and -40 gives 0, the
            // middle, for the remaining markers.
            pos = {0, (-40.f - y) * -CellSize / 80.f, 0};
        }
    }
    img->SetSpriteName(sprite);
    img->SetDimensions(size, size);
    img->transform()->localPosition = pos;
    img->gameObject->SetActive(!sprite.empty());
}

void EBoard::RefreshBelt() {
    if (!BPanel_Img || !BPanel_Img_Sub) return;
    const PanelData* b = GetLayer(B);
    if (!b || !IsBelt(*b)) {
        BPanel_Img_Sub->gameObject->SetActive(false);
        return;
    }
    const auto& info = m_ConveyerBeltInfo;
    int in = (int)info.Dir_In;
    // Opposite sides are two apart in the enum, so the belt is straight when Dir_Out is Dir_In
    // plus two, modulo four.
    bool straight = ((int)info.Dir_In + 2) % 4 == (int)info.Dir_Out;
    // ConveyerBeltUpdate calls this method without RefreshLayer, so flip, rotation and visibility
    // are all set here.
    BPanel_Img->flipY = false;
    if (straight) {
        BPanel_Img->SetSpriteName(ConveyerBelt1);
        BPanel_Img->transform()->localRotationZ = -90.f * (float)in;
    } else {
        BPanel_Img->SetSpriteName(ConveyerBelt2);
        if (Extensions::Next(info.Dir_Out) == info.Dir_In) {
            BPanel_Img->transform()->localRotationZ = -90.f * (float)in;
        } else {
            // the turn the other way round: the same picture mirrored (a half turn about x)
            BPanel_Img->flipY = true;
            BPanel_Img->transform()->localRotationZ = 90.f * (float)in;
        }
    }
    BPanel_Img->gameObject->SetActive(true);
    if (info.Type == ConveyerBeltType::Mid) {
        BPanel_Img_Sub->gameObject->SetActive(false);
        return;
    }
    // The extra mark shows the open side: where the path enters at its Start, where it leaves at
    // its End.
    ConveyerBeltDir side = info.Type == ConveyerBeltType::Start ? info.Dir_In : info.Dir_Out;
    float s = CellSize / 80.f;
    engine::Vector3 pos;
    float rot = 0;
    switch (side) {
        case ConveyerBeltDir::Left: pos = {-30 * s, 0, 0}; rot = 90; break;
        case ConveyerBeltDir::Top: pos = {0, 30 * s, 0}; break;
        case ConveyerBeltDir::Right: pos = {30 * s, 0, 0}; rot = 90; break;
        case ConveyerBeltDir::Bottom: pos = {0, -30 * s, 0}; break;
    }
    BPanel_Img_Sub->SetSpriteName(ConveyerBelt3);
    BPanel_Img_Sub->SetDimensions(CellSize * 0.4f, CellSize * 0.4f);
    BPanel_Img_Sub->transform()->localPosition = pos;
    BPanel_Img_Sub->transform()->localRotationZ = rot;
    BPanel_Img_Sub->gameObject->SetActive(true);
}

void EBoard::Refresh() {
    RefreshLayer(D, DPanel_Img);
    RefreshLayer(M, MPanel_Img);
    RefreshLayer(B, BPanel_Img);
    RefreshLayer(F, FPanel_Img);
    RefreshLayer(W, WPanel_Img);
    // Has to follow the refresh of layer B, which resets the rotation and flip that this call
    // sets.
    RefreshBelt();
    if (WPanel_Text) {
        const PanelData* w = GetLayer(W);
        bool warp = w && (w->paneltype == P::Warp_In || w->paneltype == P::Warp_Out);
        WPanel_Text->SetText(warp ? std::to_string(m_WPanelValue) : "");
        // Follows the marker to its place, so layer W must have been refreshed before.
        if (WPanel_Img) WPanel_Text->transform()->localPosition = WPanel_Img->transform()->localPosition;
    }
    if (Item_Img) {
        std::string sprite = HasItem() ? EditorArt::ItemSprite(m_ItemType, m_ColorType) : "";
        Item_Img->SetSpriteName(sprite);
        Item_Img->SetColor(EditorArt::ItemTint(m_ColorType));
        // a random colour is drawn small and faint, so placed colours stand out
        float size = m_ColorType == ColorType::Rnd ? CellSize * 0.6f : CellSize * 0.85f;
        Item_Img->SetDimensions(size, size);
        Item_Img->gameObject->SetActive(!sprite.empty());
    }
    if (Etc_Img) Etc_Img->gameObject->SetActive(m_Focus);
}

// ---------------------------------------------------------------- write-back

void EBoard::SaveCopyData() {
    if (!CCS) return;
    size_t i = (size_t)INDEX;
    if (CCS->DropDirs.size() < (size_t)Stage::Cells) CCS->CreateGravity();
    if (Drop_EBoard && i < CCS->DropDirs.size()) CCS->DropDirs[i] = Drop_EBoard->DropComps();
    // Every array is checked for its length, so a stage with short arrays is filled only as far as
    // it reaches.
    if (i < CCS->panels.size()) {
        auto& list = CCS->panels[i].listinfo;
        list = m_Records;
        for (PanelData& d : list) {
            if (!IsBelt(d)) continue;
            std::string now = JsonMapper::ToText(m_ConveyerBeltInfo);
            // an unchanged belt keeps the text it was loaded with
            d.addData = m_BeltLoaded && now == m_BeltLoadedInfo ? m_BeltLoaded : std::optional<std::string>(now);
        }
        // the layer values the cell edits (on the first record of each layer)
        bool seenW = false, seenF = false;
        for (PanelData& d : list) {
            Layer l = LayerOf(d.paneltype);
            // The value held by the cell replaces the one in the record. Only the first record of
            // a layer is touched, the same one that GetLayer returns.
            if (l == W && !seenW) d.value = m_WPanelValue, seenW = true;
            if (l == F && !seenF) d.value = m_PanelF_Value, seenF = true;
        }
        // The cell takes the finished list back, so its records match the stage; FootprintCells
        // relies on the values in them.
        m_Records = list;
    }
    if (i < CCS->items.size()) CCS->items[i] = m_ItemType;
    if (i < CCS->colors.size()) CCS->colors[i] = m_ColorType;
    // Comes last, when the stage already holds the new state of the cell.
    if (Edit_Mgr) Edit_Mgr->TextInfoUpdate();
}
