#include "match/steps/MatchingStep.h"

#include <algorithm>

#include "core/ObjectPool.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "match/steps/IEatingPiece.h"

using engine::Vector3;

namespace {

void AppendOnce(std::vector<Board*>& to, const std::vector<Board*>& from) {
    for (Board* b : from)
        if (std::find(to.begin(), to.end(), b) == to.end()) to.push_back(b);
}

void PlayEffect(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}

// the gathered or eaten piece shows no burst of its own: its copy flies instead
void Quieten(Item* it) {
    it->m_BrustEffect = false;
    it->m_BrustScore = false;
    it->m_BrustSound = false;
    it->ItemDestoryTime = 0.5f;
}

}  // namespace

void MatchingStep::Step_Init() {
    MatchBrust = false;
    AllEnd = true;
    m_JellyMon = nullptr;
    m_IsJellyMon = false;
}

void MatchingStep::Step_Play() {}

void MatchingStep::Step_Process() {
    if (MatchMgr->SpecialEffect) return;
    CheckFood();
    Drop();
    CheckMatchCondition(MatchMgr->m_ListBoard);
    CheckRing();
    AllEnd = true;
    for (Board* b : MatchMgr->m_ListBoard)
        if (b->IsBrustBusy()) {
            AllEnd = false;
            break;
        }
    if (MatchBrust) {
        MatchMgr->ComboPlus(true);
        MatchBrust = false;
        if (MissionMgr) MissionMgr->SequenceInit();
    }
    if (AllEnd) {
        MatchMgr->ComboText();
        MatchMgr->SetStep(StepType::TimeBomb);
        for (Board* b : MatchMgr->m_ListBoard)
            if (b->m_Item) b->m_Item->m_WarpPassCount = 0;
    }
}

void MatchingStep::Drop() { MatchMgr->m_Grid.GravityDrop(); }

void MatchingStep::CheckMatchCondition(const std::vector<Board*>& cells) {
    // a level that makes nothing changes nothing, so what a cell's lines are is looked up once
    // and kept over the levels until a match changes the board
    // Only cells flagged for a check can match; a level that matches nothing changes no flag,
    // so the flagged cells are listed once and again only after a match, in board order.
    auto flagged = [&] {
        m_Flagged.clear();
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->m_MatchingCheck) m_Flagged.push_back(i);
    };
    flagged();
    // no match, no cell marked to burst: most frames of a cascade flag nothing
    bool matched = false;
    if (!m_Flagged.empty()) {
        m_Found.resize(cells.size());
        for (Found& f : m_Found) f.valid = false;
    }
    for (int level = (int)ItemType::CondItem_Last; level >= 0 && !m_Flagged.empty(); --level) {
        for (size_t k = 0; k < m_Flagged.size(); ++k) {
            const size_t i = m_Flagged[k];
            Board* cell = cells[i];
            if (!cell->m_MatchingCheck || cell->m_DropAnim || cell->m_ItemBrusting || !cell->IsNowItemMatch()) continue;
            Found& f = m_Found[i];
            if (!f.valid) {
                f.row = cell->FindMatchesHorizontal();
                f.column = cell->FindMatchesVertical();
                f.square = cell->FindMatches2X2();
                f.valid = true;
            }
            if (!SpecialItemCondition(cell, (ItemType)level, f.row, f.column, f.square)) continue;
            for (Found& other : m_Found) other.valid = false;
            IsJamBoard = false;
            for (Board* b : m_Match) {
                b->m_MatchingCheck = false;
                b->m_isMatchBrust = true;
                IsJamBoard = IsJamBoard || b->m_IsJamBoard;
            }
            // jam spreads over the whole match
            if (IsJamBoard)
                for (Board* b : m_Match)
                    if (!b->m_IsJamBoard) b->JamPanelCreate(0);
            MatchBrust = true;
            matched = true;
            // the match may have flagged or cleared any cell: go on after this one
            flagged();
            k = (size_t)(std::upper_bound(m_Flagged.begin(), m_Flagged.end(), i) - m_Flagged.begin()) - 1;
        }
    }
    // the flags still up are those listed since the last match
    for (size_t i : m_Flagged) cells[i]->m_MatchingCheck = false;
    // only a match marks cells to burst, and each pass hands back every mark it finds
    if (MatchMgr && matched) MatchMgr->MatchBrust(cells);
}

bool MatchingStep::SpecialItemCondition(Board* anchor, ItemType level, std::vector<Board*>& row,
                                        std::vector<Board*>& column, std::vector<Board*>& square) {
    const int r = (int)row.size(), c = (int)column.size(), s = (int)square.size();
    switch ((int)level) {  // the levels are the ItemType values 6 down to 0
        case 6:  // five in a line
            if (r < 4 && c < 4) return false;
            PlayEffect("5m");
            SetSpecialItem(anchor, ItemType::Rainbow, row, column);
            return true;
        case 5: {
            if (r < 2 || c < 2) return false;
            // an L whose corner is the anchor: all row cells on one side, all column cells on one
            var = 0;
            for (Board* b : row) var |= b->X >= anchor->X ? 2 : 1;
            for (Board* b : column) var |= b->Y < anchor->Y ? 8 : 4;
            if (var != 5 && var != 6 && var != 9 && var != 10) return false;
            PlayEffect("tm");
            SetSpecialItem(anchor, ItemType::Bomb, row, column);
            return true;
        }
        case 4:  // a row and a column cross at the anchor
            if (r < 2 || c < 2) return false;
            PlayEffect("tm");
            SetSpecialItem(anchor, ItemType::Line_C, row, column);
            return true;
        case 3:  // four in a column
            if (c < 3) return false;
            PlayEffect("4m");
            SetSpecialItem(anchor, ItemType::Line_X, row, column);
            return true;
        case 2:  // four in a row
            if (r < 3) return false;
            PlayEffect("4m");
            SetSpecialItem(anchor, ItemType::Line_Y, row, column);
            return true;
        case 1: {  // a 2 x 2 square
            if (s < 3) return false;
            PlayEffect("4m");
            std::vector<Board*> withSquare = row;
            AppendOnce(withSquare, square);
            SetSpecialItem(anchor, ItemType::Butterfly, withSquare, column);
            return true;
        }
        case 0: {  // a plain three
            if (r != 2 && c != 2) return false;
            m_Match = row;
            AppendOnce(m_Match, {anchor});
            AppendOnce(m_Match, column);
            anchor->m_NextItemType = ItemType::None;
            specialEffect(nullptr, m_Match);
            return true;
        }
        default: return false;  // 7: the end marker matches nothing
    }
}

void MatchingStep::SetSpecialItem(Board* anchor, ItemType made, std::vector<Board*>& row,
                                  const std::vector<Board*>& column) {
    // a square sharing cells with a line lists each cell once
    m_Match = row;
    AppendOnce(m_Match, {anchor});
    AppendOnce(m_Match, column);
    specialEffect(anchor, m_Match);
    // the new piece goes where a burst will really take the old one: a layer that keeps the
    // piece from bursting would leave the type pending on the cell
    auto canTake = [](const Board* b) {
        return b->m_Item && b->m_Item->m_Brust && !b->m_Item->HaveNextItem && b->IsPanelItemBrust();
    };
    if (canTake(anchor)) {
        anchor->m_NextItemType = made;
        return;
    }
    for (Board* b : m_Match)
        if (canTake(b)) {
            b->m_NextItemType = made;
            return;
        }
}

void MatchingStep::specialEffect(Board* anchor, const std::vector<Board*>& cells) {
    m_IsJellyMon = false;
    m_JellyMon = nullptr;
    Board* eaterCell = nullptr;
    for (Board* b : cells)
        if (b->m_Item && b->m_Item->m_ItemType == ItemType::JellyMon) {
            eaterCell = b;
            m_JellyMon = dynamic_cast<IEatingPiece*>(b->m_Item);
            break;
        }
    auto flyCopy = [](Board* from, Vector3 to, float moveTime, float scaleTo, float scaleTime) -> Item* {
        Item* copy = from->CreateItem(from->m_Item->m_ItemType, from->m_Item->m_Color);
        if (!copy) return nullptr;
        auto* t = copy->transform();
        Vector3 p = from->m_Item->transform()->position();
        t->SetPosition({p.x, p.y, p.z - 1});
        auto seq = engine::Tweens::Sequence();
        seq.Insert(0, t->DOScale(1.5f, 0.1f));
        seq.Insert(0.15f, t->DOMove(to, moveTime).SetEase(engine::Ease::Linear));
        seq.Insert(0.15f, t->DOScale(scaleTo, scaleTime));
        return copy;
    };
    auto returnLater = [](std::vector<Item*> copies, float at) {
        if (copies.empty()) return;
        engine::Tweens::DelayedCall(at, [copies] {
            for (Item* c : copies)
                if (c && c->gameObject->activeSelf()) c->Destroy();
        });
    };

    if (eaterCell && m_JellyMon && !m_JellyMon->IsFull()) {
        m_IsJellyMon = true;
        m_JellyMon->Animation_play();
        Vector3 to = eaterCell->m_Item->transform()->position();
        std::vector<Item*> copies;
        for (Board* b : cells) {
            if (b == eaterCell || !b->IsNowItemDrop()) continue;
            m_JellyMon->EatCount();
            Quieten(b->m_Item);
            if (Item* c = flyCopy(b, to, 0.22f, 0.5f, 0.17f)) copies.push_back(c);
        }
        returnLater(copies, 0.15f + 0.22f + 0.05f);
        return;
    }
    if (!anchor || !anchor->m_Item) return;
    Vector3 to = anchor->m_Item->transform()->position();
    to.z -= 1;
    std::vector<Item*> copies;
    for (Board* b : cells) {
        if (!b->IsNowItemDrop()) continue;
        ItemType t = b->m_Item->m_ItemType;
        if (t != ItemType::Normal && t != ItemType::JellyBear && t != ItemType::Chameleon) continue;
        Quieten(b->m_Item);
        if (Item* c = flyCopy(b, to, 0.15f, 1.f, 0.05f)) copies.push_back(c);
    }
    if (copies.empty()) return;
    Vector3 at = anchor->GetBoardPos();
    engine::Tweens::DelayedCall(0.15f + 0.15f + 0.1f, [at] {
        if (EffectManager::Instance) EffectManager::Instance->ItemChangeEffect(at);
    });
    returnLater(copies, 0.15f + 0.15f + 0.2f);
}
