// The butterfly: the cell it flies to, its flight, what it does where it lands, and its
// combinations with another butterfly and with line, cross and bomb pieces.
#include <cmath>

#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/abilities/AbilityManager.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/ButterFlyItem.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

using namespace engine;

namespace {

// A range test on the enumerators: it depends on the food kinds standing together in MissionKind,
// with these two at the ends.
bool IsFood(MissionKind k) { return k >= MissionKind::StrawberryCake && k <= MissionKind::Hamburger; }
bool IsFoodPiece(const Item* it) {
    return it && it->m_ItemType >= ItemType::Misson_Food1 && it->m_ItemType <= ItemType::Misson_Food6;
}
bool Free(const Board* b) { return !b->m_ItemBrusting && !b->m_PanelBrusting; }
// IsNowItemBrust has to be asked first, because m_Item is then read without a null test.
bool PieceIs(const Board* b, ItemType type) { return b->IsNowItemBrust() && b->m_Item->m_ItemType == type; }

// Marks a cell as taken by a flight: with the bursting flags up it fails Free, so the next
// butterfly passes it over. These are plain flags, not counts, so one release clears all three
// whoever set them.
void Reserve(Board* b, bool on) { b->m_ItemBrusting = b->m_PanelBrusting = b->m_DropAnim = on; }

// the top-left cell of the cake a cake cell belongs to
Board* CakeTopLeft(Board* b) {
    // A is the top-left quarter, B stands to its right, C below it and D diagonally below, so each
    // quarter steps back the opposite way.
    if (b->GetPanel(PanelType::Cake_A)) return b;
    if (b->GetPanel(PanelType::Cake_B)) return b->Left();
    if (b->GetPanel(PanelType::Cake_C)) return b->Top();
    if (b->GetPanel(PanelType::Cake_D)) return b->TopLeft();
    return nullptr;
}

// Without a mission manager this gives a static empty list, so callers can hold the reference and
// loop over it untested.
const std::vector<MissionInfo>& Goals() {
    static const std::vector<MissionInfo> none;
    return MissionManager::Instance ? MissionManager::Instance->List_MsInfo_PC : none;
}

}  // namespace

// The stage's list comes first, then the grid remembered from the last butterfly's cell, then an
// empty list. The result refers to the live list, so a caller that waits between frames should
// copy it.
const std::vector<Board*>& AbilityManager::Cells() const {
    static const std::vector<Board*> none;
    MatchManager* mm = m_MatchMgr ? m_MatchMgr : MatchManager::Instance;
    if (mm && !mm->m_ListBoard.empty()) return mm->m_ListBoard;
    return m_Grid ? m_Grid->m_ListBoard : none;
}

// ---- target choice ---------------------------------------------------------------------

void AbilityManager::GetRemainCakeBoard(Board* a, std::vector<Board*>& list) {
    if (!a) return;
    // A quarter whose Defence is -1 is left out here and below, so only the parts of the cake
    // still to be hit are added.
    if (Panel* p = a->GetPanel(PanelType::Cake_A); p && p->Defence != -1) list.push_back(a);
    const std::pair<Board*, PanelType> rest[] = {
        {a->Right(), PanelType::Cake_B}, {a->Bottom(), PanelType::Cake_C}, {a->BottomRight(), PanelType::Cake_D}};
    for (auto [b, type] : rest)
        if (b)
            if (Panel* p = b->GetPanel(type); p && p->Defence != -1) list.push_back(b);
}

// Adds the cells worth hitting for one goal and never clears the list, so several goals can be
// gathered together. A cell can appear more than once, as when two food pieces lead to the same
// cake, and then weighs more in the random pick.
void AbilityManager::GetMissionTargetBoards(MissionKind kind, std::vector<Board*>& list) {
    auto layer = [&](PanelType type) {
        for (Board* b : Cells())
            if (Free(b) && b->GetPanel(type)) list.push_back(b);
    };
    auto piece = [&](ItemType type) {
        for (Board* b : Cells())
            if (PieceIs(b, type)) list.push_back(b);
    };
    const int k = (int)kind;
    // Colour goals share their numbers with ColorType, so the two enums must stay in step from Red
    // to Orange. Only Normal pieces count; a line piece of the same colour is not a target.
    if (k >= (int)MissionKind::Red && k <= (int)MissionKind::Orange) {
        for (Board* b : Cells())
            if (PieceIs(b, ItemType::Normal) && (int)b->m_Item->m_Color == k) list.push_back(b);
        return;
    }
    // Every food kind gives the same cells, which is why the caller can pass StrawberryCake for
    // all of them. The targets are not the food pieces but the cells their DropReference gives
    // that can be burst.
    if (IsFood(kind)) {
        for (Board* b : Cells()) {
            if (!IsFoodPiece(b->m_Item)) continue;
            for (Board* r : b->DropReference()) {
                if (!r->IsNowBoardBrust()) continue;
                // One cake cell stands for the whole cake, so it is traded for all the quarters
                // that remain.
                if (r->m_IsCakeBoard) GetRemainCakeBoard(CakeTopLeft(r), list);
                else list.push_back(r);
            }
        }
        return;
    }
    switch (kind) {
        case MissionKind::Donut: piece(ItemType::Donut); break;
        case MissionKind::Spiral: piece(ItemType::Spiral); break;
        case MissionKind::TimeBomb: piece(ItemType::TimeBomb); break;
        case MissionKind::Bear: piece(ItemType::JellyBear); break;
        case MissionKind::Bottle: piece(ItemType::Key); break;
        case MissionKind::Bread: layer(PanelType::Bread_Block); break;
        case MissionKind::LollyCage: layer(PanelType::Lolly_Cage); break;
        case MissionKind::IceCage: layer(PanelType::Ice_Cage); break;
        case MissionKind::Cracker: layer(PanelType::Cracker); break;
        case MissionKind::S_Tree: layer(PanelType::S_Tree); break;
        case MissionKind::IceCream: layer(PanelType::IceCream_Block); break;
        case MissionKind::Wafer:
            for (Board* b : Cells())
                if (Free(b) && b->GetPanel(PanelType::Wafer_floor) && b->IsNowPanelBrustDestroy()) list.push_back(b);
            break;
        case MissionKind::CandyBar:
            for (Board* b : Cells())
                if (Free(b) && b->IsNowPanelBrustDestroy() && b->HasCandyBarPanel() && b->GetPanel(PanelType::CandyBar_Cage))
                    list.push_back(b);
            break;
        case MissionKind::Jam:
            for (Board* b : Cells()) {
                // Cells that already have jam are skipped. Of the rest, a cell with no panels
                // qualifies, and so does one whose front panel can burst and has Defence above 0.
                // The bare test must come first, since bottom is null then.
                if (!Free(b) || b->IsPanelNeverMission() || b->m_IsJamBoard) continue;
                const bool bare = b->m_ListPanel.empty();
                const Panel* bottom = bare ? nullptr : b->m_ListPanel.front();
                if (bare || (bottom->PanelBrust && bottom->Defence > 0)) list.push_back(b);
            }
            break;
        default: break;
    }
}

// Works down a list of preferences, and each later step runs only while nothing has been found. It
// returns null when even the last step finds no cell.
Board* AbilityManager::GetFlyTargetBoard(bool jam) {
    const auto& goals = Goals();
    auto open = [&](auto pred) {
        for (const MissionInfo& g : goals)
            if (pred(g.kind) && g.count > 0) return true;
        return false;
    };
    auto is = [](MissionKind k) { return [k](MissionKind g) { return g == k; }; };
    std::vector<Board*> list;
    // Only one branch is tried: with an open candy bar goal that yields no cell, the wafer, jam
    // and food branches are not asked, and the search falls to the general goals below.
    if (open(is(MissionKind::CandyBar))) GetMissionTargetBoards(MissionKind::CandyBar, list);
    else if (open(is(MissionKind::Wafer))) GetMissionTargetBoards(MissionKind::Wafer, list);
    else if (jam) GetMissionTargetBoards(MissionKind::Jam, list);
    else if (open(IsFood)) GetMissionTargetBoards(MissionKind::StrawberryCake, list);

    // All the other open goals share one list, so a goal with more cells is likelier to be chosen:
    // with 6 red cells and 2 donuts, red is picked 6 times in 8.
    if (list.empty())
        for (const MissionInfo& g : goals)
            if (g.kind != MissionKind::Wafer && g.kind != MissionKind::Jam && !IsFood(g.kind) && g.count >= 1)
                GetMissionTargetBoards(g.kind, list);
    if (list.empty()) {
        // keys are worth a flight only where no bottle counts them
        bool bottleGoal = false;
        // The count is not looked at, so a bottle goal that is already finished still rules the
        // keys out.
        for (const MissionInfo& g : goals) bottleGoal |= g.kind == MissionKind::Bottle;
        if (!bottleGoal) GetMissionTargetBoards(MissionKind::Bottle, list);
    }
    if (list.empty())
        for (Board* b : Cells()) {
            // With no goal left to serve, any destroyable panel will do. A cake is entered through
            // its A quarter only, so its cells are not added four times.
            if (b->m_ItemBrusting || !b->IsNowPanelBrustDestroy()) continue;
            if (!b->m_IsCakeBoard) list.push_back(b);
            else if (b->GetPanel(PanelType::Cake_A)) GetRemainCakeBoard(b, list);
        }
    if (list.empty())
        for (Board* b : Cells())
            if (b->IsNowItemBrust()) list.push_back(b);
    if (list.empty()) return nullptr;
    return list[(size_t)Random::Range(0, (int)list.size())];
}

// ---- the flight --------------------------------------------------------------------------

void AbilityManager::Ability_Butterfly(Board* cell, ColorType color, ItemType combine) {
    // Set before the flight starts, because the target choice may fall back on this grid for its
    // cells.
    if (cell && cell->m_Grid) m_Grid = cell->m_Grid;
    StartCoroutine(Co_Ability_Butterfly(cell, color, combine));
}

// Everything up to the reservation runs without a wait, so flights started one after another
// choose different targets where they can. The target is chosen before the piece is made, so with
// nowhere to fly the cell is left alone.
Routine AbilityManager::Co_Ability_Butterfly(Board* start, ColorType color, ItemType combine) {
    if (!start) co_return;
    const bool jam = start->m_IsJamBoard;
    Board* target = GetFlyTargetBoard(jam);
    if (!target) co_return;
    Item* piece = start->CreateItem(ItemType::Butterfly, color);
    if (!piece) co_return;
    if (auto* bf = dynamic_cast<ButterFlyItem*>(piece)) bf->Animation_Fly();
    if (EffectManager* fx = Effects()) fx->ButterflyEffect(piece->transform(), color);
    if (auto* s = SoundManager::Instance()) s->PlayEffect("butterfly_ready");
    // Comes after the last early exit: an exit past this line would leave the target marked with
    // no landing to release it.
    Reserve(target, true);

    Transform* t = piece->transform();
    Vector3 from = t->position();
    from.z -= 1;
    t->SetPosition(from);
    Vector3 to = target->GetBoardPos();
    to.z -= 1;
    Vector3 d{to.x - from.x, to.y - from.y, 0};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A target at the start point would divide by zero. The zero direction also makes p zero, so
    // the piece then has no wobble.
    d = len < 0.00001f ? Vector3::zero() : Vector3{d.x / len, d.y / len, 0};
    // The heading turned a quarter left: flying right, (1, 0) gives (0, 1).
    const Vector3 p{-d.y, d.x, 0};
    const float look = to.x - from.x < 0 ? 1.f : -1.f;  // mirrored by its heading
    // The 90 degrees are taken off because the picture points up when unrotated: flying up gives
    // 90 - 90 = 0, flying right gives 0 - 90 = -90.
    t->localRotationZ = std::atan2(d.y, d.x) * 180.f / 3.14159265f - 90.f;
    if (piece->m_SpriteRender) piece->m_SpriteRender->transform()->localRotationZ = 0;
    t->localScale = {2 * look, 2, 2};

    // the straight path with a sideways wobble on top: out by half a unit, across, and back
    auto wobble = [](float s) {
        auto seg = [](float a, float b, float u) { return a + (b - a) * Tweens::Evaluate(Ease::OutQuad, u); };
        // The three parts meet at their ends: 0.5 at a quarter of the way, -0.5 at three quarters,
        // 0 on landing.
        if (s < 0.25f) return seg(0, 0.5f, s / 0.25f);
        if (s < 0.75f) return seg(0.5f, -0.5f, (s - 0.25f) / 0.5f);
        return seg(-0.5f, 0, std::min(1.f, (s - 0.75f) / 0.25f));
    };
    // Shared, because the tween's getter and setter both go on using it after this coroutine has
    // ended.
    auto progress = std::make_shared<float>(0.f);
    Tween path = Tweens::ToFloat([progress] { return *progress; },
                                 [t, from, to, p, wobble, progress](float s) {
                                     *progress = s;
                                     // Flying from (0, 0) to (4, 0), a quarter of the way gives w
                                     // = 0.5 and the point (1, 0.5).
                                     float w = wobble(s);
                                     t->SetPosition({from.x + (to.x - from.x) * s + p.x * w,
                                                     from.y + (to.y - from.y) * s + p.y * w, from.z});
                                 },
                                 1.f, kFlightTime)
                     .SetEase(Ease::Linear);
    // it swells on take-off and settles to its size as it lands
    Sequence flight = Tweens::Sequence();
    // The path and the two scale steps share one clock. The scale goes from the 2 set above to 1.5
    // at half time and 1 at the end, with look keeping the mirroring in x throughout.
    flight.Insert(0, path)
        .Insert(0, t->DOScale(Vector3{1.5f * look, 1.5f, 1.5f}, kFlightTime / 2).SetEase(Ease::OutCubic))
        .Insert(kFlightTime / 2, t->DOScale(Vector3{look, 1, 1}, kFlightTime / 2).SetEase(Ease::InCubic))
        .SetTarget(piece)
        .OnComplete([this, target, piece, use = piece->UseSerial(), color, combine, jam] {
            ButterflyArrive(target, piece, use, color, combine, jam);
        });
    co_await NextFrame{};
}

// use is the piece's serial from take-off. If it no longer matches, the object has been taken back
// or given a new use, and neither it nor the target may be touched.
void AbilityManager::ButterflyArrive(Board* target, Item* piece, uint64_t use, ColorType color, ItemType combine,
                                     bool jam) {
    // a stage stopped meanwhile took the piece back: its board is gone
    if (!piece->IsSameUse(use)) return;
    // Released before the hit, since the flags would make the cell look as if it were already
    // bursting.
    Reserve(target, false);
    if (jam) target->JamPanelCreate(0);
    if (auto* bf = dynamic_cast<ButterFlyItem*>(piece)) bf->Animation_Stop();
    if (combine == ItemType::Bomb) {
        // it stays on the cell as the bomb, flashing, until the blast
        Reserve(target, true);
        // The callback runs about 0.6 seconds later, just before the bomb's first wave. The stage
        // may have stopped by then, so the serial is checked again before the piece is destroyed.
        Ability_Bomb(target, piece, 1, [target, piece, use] {
            Reserve(target, false);
            target->Brust(false, 0, true, true);
            if (piece->IsSameUse(use)) piece->Destroy();
        });
        return;
    }
    target->Brust(false, 0, true, true);
    // The sweeps start from the landing cell. A plain butterfly, or one paired with another, has
    // only the single burst above.
    switch (combine) {
        case ItemType::Line_X: Ability_LineX(target, color); break;
        case ItemType::Line_Y: Ability_LineY(target, color); break;
        case ItemType::Line_C: Ability_Cross(target, color); break;
        default: break;
    }
    piece->Destroy();
}

// ---- combinations ------------------------------------------------------------------------

void AbilityManager::Ability_ButterflyButterfly(Board*, ColorType) {
    Item* a = Item::Swap_A;
    Item* b = Item::Swap_B;
    if (!a || !b || !b->m_Board) return;
    // Colours and cell are copied out first, because consuming the cells may take the pieces off
    // them.
    const ColorType ca = a->m_Color, cb = b->m_Color;
    Board* cellB = b->m_Board;
    Consume(a->m_Board);
    Consume(cellB);
    // each flight reserves its target before the next one chooses
    Ability_Butterfly(cellB, ca, ItemType::Butterfly);
    // Three butterflies leave from the second cell: two in the first piece's colour and one in the
    // second's.
    Ability_Butterfly(cellB, ca, ItemType::Butterfly);
    Ability_Butterfly(cellB, cb, ItemType::Butterfly);
}

// The swap can be made either way round, so the special piece is looked for in A and otherwise
// taken to be B. With a butterfly in A and a Line_X in B, line is b and butterfly is a. The flight
// leaves from B's cell in both cases.
void AbilityManager::ButterflyFromSwap(ItemType special, ItemType combine, bool consumeSpecial) {
    Item* a = Item::Swap_A;
    Item* b = Item::Swap_B;
    if (!a || !b || !b->m_Board) return;
    Item* line = a->m_ItemType == special ? a : b;
    Item* butterfly = line == a ? b : a;
    Board* cellB = b->m_Board;
    if (consumeSpecial) Consume(line->m_Board);
    Consume(butterfly->m_Board);
    Ability_Butterfly(cellB, butterfly->m_Color, combine);
}

// The type is given twice: once to find the piece in the swap, once as what happens on landing.
void AbilityManager::Ability_LineXButterfly() { ButterflyFromSwap(ItemType::Line_X, ItemType::Line_X, true); }
void AbilityManager::Ability_LineYButterfly() { ButterflyFromSwap(ItemType::Line_Y, ItemType::Line_Y, true); }
void AbilityManager::Ability_CrossButterfly() { ButterflyFromSwap(ItemType::Line_C, ItemType::Line_C, true); }
// the bomb runs the combination: it is not consumed, it completes at once
void AbilityManager::Ability_BombButterfly(Board*) { ButterflyFromSwap(ItemType::Bomb, ItemType::Bomb, false); }
