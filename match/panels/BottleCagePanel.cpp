/*
 * Opens a jar one layer per key. BottleBrust starts Co_BottleBrust, which flies a copy of the key
 * to this cell, waits on isAnim until the tween's callback clears it, then takes the layer, scores
 * and reports the goal. Once Defence is used up, the jar leaves the shared list, the host is told
 * to match again and the panel is removed.
 */
#include "match/panels/BottleCagePanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/Item.h"

using engine::Vector3;

void BottleCagePanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    isAnim = false;
    SetSprite(def);
}

void BottleCagePanel::BottleBrust(Item* key) {
    if (key) BottleBrust(key->m_Color, key->m_Board);
}

void BottleCagePanel::BottleBrust(ColorType color, Board* from) {
    if (!m_Board || !from) return;
    StartCoroutine(Co_BottleBrust(color, from));
}

engine::Routine BottleCagePanel::Co_BottleBrust(ColorType color, Board* from) {
    Board* cell = m_Board;
    isAnim = true;
    // Raised before the flight and lowered after the hit, so the cell counts as bursting all that
    // time.
    ++cell->m_PanelBrusting_Ctn;
    if (Item* key = from->CreateItem(ItemType::Key, color)) {
        engine::Transform* t = key->transform();
        engine::GameObject* shine = Effects() ? Effects()->BottleShine(t->position()) : nullptr;
        engine::Transform* shineHome = shine ? shine->transform()->parent() : nullptr;
        if (shine) {
            shine->transform()->SetParent(t, false);
            shine->transform()->localPosition = {0, 0, -0.01f};
        }
        Vector3 p = t->position();
        t->SetPosition({p.x, p.y, p.z - 1});
        Vector3 to = cell->GetBoardPos();
        to.z -= 1;
        // The key may be recycled for another piece during the 0.7 s flight; the serial taken here
        // tells the callback whether it is still the same use.
        const uint64_t use = key->UseSerial();
        engine::Sequence s = engine::Tweens::Sequence();
        s.Append(t->DOScale(1.5f, 0.35f).SetEase(engine::Ease::OutCubic))
            .Append(t->DOScale(0.9f, 0.35f).SetEase(engine::Ease::InCubic))
            .Insert(0, t->DOMove(to, 0.7f).SetEase(engine::Ease::Linear))
            .AppendCallback([this, key, use, shine, shineHome] {
                isAnim = false;
                // The shine goes back to its own parent before the key is destroyed, and only if
                // it still hangs on this key.
                if (shine && shine->transform()->parent() == key->transform())
                    shine->transform()->SetParent(shineHome, true);
                if (key->IsSameUse(use)) key->Destroy();
            });
        s.SetTarget(this);
    } else {
        // No copy could be made: the wait below is skipped and the hit still counts.
        isAnim = false;
    }
    while (isAnim) co_await engine::NextFrame{};

    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->BottleEffect(CellPos(), Defence);
    PlaySound("bottle_destroy");
    IBoardHost* host = cell->m_Grid ? cell->m_Grid->m_Host : nullptr;
    if (host) host->ScoreTextShow(DestoryScore, cell, ColorType::None);
    MissionApply();
    --cell->m_PanelBrusting_Ctn;
    if (Defence > 0) co_return;

    cell->m_MatchingCheck = true;
    std::erase(Board::m_ListBottlePanel, (Panel*)this);
    if (Board::m_ListBottlePanel.empty() && cell->m_Grid) {
        // no jar left for the keys on the board: they become ordinary pieces of their colour
        for (Board* b : cell->m_Grid->m_ListBoard)
            if (b->m_Item && b->m_Item->m_ItemType == ItemType::Key && !b->m_ItemBrusting)
                b->GenItem(ItemType::Normal, b->m_Item->m_Color, 0, false, false, false);
    }
    if (host) host->SetStepMatching();
    cell->PanelDestroy(this);
}

void BottleCagePanel::MissionApply() { Report(MissionType::OrderN, MissionKind::Bottle); }

void BottleCagePanel::OnDisable() {
    isAnim = false;
    // Clears increments whose matching decrement in the routine was never reached.
    if (m_Board) m_Board->m_PanelBrusting_Ctn = 0;
}
