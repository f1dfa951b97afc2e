// The rainbow: the colour burst, the change abilities that turn one colour into special
// pieces and fire them, the two rainbows' rings; and the ghost's three bombs.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/abilities/AbilityManager.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/effects/EffectManager.h"
#include "match/effects/GhostEffect.h"
#include "match/effects/RainbowConvertEffect.h"
#include "match/pieces/GhostItem.h"
#include "match/pieces/IMatchStage.h"
#include "match/pieces/IRainbowBurst.h"
#include "match/pieces/RainbowItem.h"
#include "match/stage/MatchManager.h"

using namespace engine;

namespace {

void Play(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}

// the game's random source for std::shuffle
struct GameRandom {
    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~0ull; }
    result_type operator()() { return Random::Next(); }
};

// a piece kept across a wait, and the use it was in
struct Kept {
    Item* piece;
    uint64_t use;
    // A pooled object can return as another piece at the same address, which the use serial gives
    // away. The last two tests ask that piece and cell still point at each other, so callers may
    // use piece->m_Board without a null check.
    bool Alive() const { return piece && piece->IsSameUse(use) && piece->m_Board && piece->m_Board->m_Item == piece; }
};

// a colour-burst target when its spark lands: it swells, turns once and trembles; killed with
// completion it stands as it was
Sequence Wobble(Item* piece, float spin) {
    Transform* t = piece->transform();
    Tweens::Kill(t);
    Transform* sprite = piece->m_SpriteRender ? piece->m_SpriteRender->transform() : nullptr;
    Sequence s = Tweens::Sequence();
    // With a spin of 0.75 s, swell and turn take 0.1 + 0.2 + 0.75 = 1.05 s; a sprite adds 41
    // tremble moves of 0.03 s, 2.28 s in all. The colour burst waits less than that and cuts the
    // sequence off.
    s.AppendInterval(0.1f)
        .Append(t->DOScale(1.25f, 0.2f).SetEase(Ease::OutBack))
        .Append(t->DOLocalRotate(t->localRotationZ + 360, spin, RotateMode::FastBeyond360).SetEase(Ease::OutQuart));
    if (sprite) {
        // sideways on the sprite, so a piece that falls meanwhile keeps its own path
        s.Append(sprite->DOLocalMoveX(-0.02f, 0.03f));
        for (int i = 0; i < 20; ++i) s.Append(sprite->DOLocalMoveX(0.02f, 0.03f)).Append(sprite->DOLocalMoveX(-0.02f, 0.03f));
    }
    // Completion leaves the tweens at their end values, a scale of 1.25 and a full extra turn, so
    // the callback puts back 1 and 0. The sprite loses its sideways shift but keeps z. With t as
    // target, Tweens::Kill(t) reaches the whole sequence.
    s.SetTarget(t).OnComplete([t, sprite] {
        t->localScale = Vector3::one();
        t->localRotationZ = 0;
        if (sprite) sprite->localPosition = {0, 0, sprite->localPosition.z};
    });
    return s;
}

Board* CellA() { return Item::Swap_A ? Item::Swap_A->m_Board : nullptr; }
Board* CellB() { return Item::Swap_B ? Item::Swap_B->m_Board : nullptr; }

}  // namespace

// ---- colour burst ------------------------------------------------------------------------

void AbilityManager::Ability_Rainbow(Board* cell, Complete complete) {
    static const std::vector<ColorType> six{ColorType::RED,  ColorType::YELLOW, ColorType::GREEN,
                                            ColorType::BLUE, ColorType::PURPLE, ColorType::ORANGE};
    const std::vector<ColorType>& colours = IMatchStage::Instance ? IMatchStage::Instance->GetAppearColor() : six;
    ColorType color = colours.empty() ? ColorType::None : colours[(size_t)Random::Range(0, (int)colours.size())];
    if (cell && cell->m_Grid) m_Grid = cell->m_Grid;
    StartCoroutine(Co_Ability_RainBowColorBrust(cell, color, std::move(complete)));
}

void AbilityManager::Ability_RainbowNormal(Board* cell, Complete complete) {
    // The partner is the swapped piece that does not lie on cell. Its colour is read before the
    // routine's first wait, so it still holds if the partner is gone when the targets are chosen.
    Board* a = CellA();
    Item* partner = cell && a && cell->Equals(a) ? Item::Swap_B : Item::Swap_A;
    ColorType color = partner ? partner->m_Color : ColorType::None;
    if (cell && cell->m_Grid) m_Grid = cell->m_Grid;
    StartCoroutine(Co_Ability_RainBowColorBrust(cell, color, std::move(complete)));
}

Routine AbilityManager::Co_Ability_RainBowColorBrust(Board* cell, ColorType color, Complete complete) {
    Play("line_ready");
    auto* rainbow = cell ? dynamic_cast<RainbowItem*>(cell->m_Item) : nullptr;
    if (rainbow) rainbow->PlayColorBurst();
    co_await WaitForSeconds{0.5f};

    // Chosen after the wait, so pieces that came in during that half second count too. Pieces
    // already bursting are left to the burst they are in.
    std::vector<Kept> targets;
    for (Board* b : Cells())
        if (b->m_Item && b->m_Item->m_Color == color && !b->m_ItemBrusting)
            targets.push_back({b->m_Item, b->m_Item->UseSerial()});
    // Shared by this routine and the spark callbacks: a spark that lands after the routine has
    // ended still finds a live list.
    auto wobbles = std::make_shared<std::vector<Sequence>>();
    EffectManager* fx = Effects();
    for (const Kept& k : targets) {
        auto arrive = [k, wobbles] {
            if (!k.piece->IsSameUse(k.use)) return;
            wobbles->push_back(Wobble(k.piece, kSpinTime));
        };
        // With no effect manager or no spark, the landing runs at once, so the burst works without
        // effects.
        RainbowConvertEffect* spark = fx ? fx->GetRainbowConvertEffect() : nullptr;
        if (spark) spark->SetInfo(rainbow ? rainbow->transform() : cell->transform(), k.piece->transform(), 0.3f, color, arrive);
        else arrive();
        Play("swish");
    }
    co_await WaitForSeconds{kSpinTime + 0.25f};

    // Completing the sequences restores scale, rotation and sprite first, so the pieces do not
    // enter their burst swollen or turned.
    for (Sequence& s : *wobbles) s.Kill(true);
    const bool jam = cell && cell->m_IsJamBoard;
    for (const Kept& k : targets) {
        // a piece that left the board meanwhile is not followed to wherever its object went
        if (!k.Alive() || dynamic_cast<RainbowItem*>(k.piece)) continue;
        if (auto* rb = dynamic_cast<IRainbowBurst*>(k.piece)) rb->setRainbowBurst(true);
        // The cell is kept in a local because the burst may detach the piece, and the jam still
        // has to go on the cell where it stood.
        Board* at = k.piece->m_Board;
        at->Brust(false, 0, true, false);
        if (jam) at->JamPanelCreate(0);
    }
    Play("bomb");
    Shake(0.05f);
    co_await NextFrame{};
    if (complete) complete();
}

// ---- change abilities --------------------------------------------------------------------

void AbilityManager::Ability_RainbowLine(Board* cell) { StartCoroutine(Co_Ability_RainBowChangeItem(cell, ItemType::Line_X)); }
void AbilityManager::Ability_RainbowCross(Board* cell) { StartCoroutine(Co_Ability_RainBowChangeItem(cell, ItemType::Line_C)); }
void AbilityManager::Ability_RainbowBomb(Board* cell) { StartCoroutine(Co_Ability_RainBowChangeItem(cell, ItemType::Bomb)); }
void AbilityManager::Ability_RainbowButterfly(Board* cell) {
    StartCoroutine(Co_Ability_RainBowChangeItem(cell, ItemType::Butterfly));
}

std::vector<int> AbilityManager::ChangeGroupSizes(int count) {
    // halves round to the even neighbour: 15 pieces make 2 groups, 35 make 4
    const int g = (int)std::nearbyint(std::clamp(count / 10.0, 1.0, 5.0));
    // 35 pieces give g = 4 and s = 8: groups of 8, 8, 8 and, with the remainder, 11. No pieces
    // give one empty group, since the lower clamp keeps g from being 0.
    const int s = count / g;
    std::vector<int> out((size_t)g, s);
    out.back() = count - s * (g - 1);
    return out;
}

// A piece already of the kind is taken as well: it is made anew by the spark and fires with the
// others, while other special pieces of the colour are left out. Line_X asks for both line kinds;
// Line_Y on its own would not take a Line_X.
bool AbilityManager::IsChangeTarget(const Board* b, ColorType color, ItemType kind) {
    if (!b->m_Item || b->m_ItemBrusting || b->m_Item->m_Color != color) return false;
    ItemType t = b->m_Item->m_ItemType;
    return t == ItemType::Normal || t == kind || (kind == ItemType::Line_X && t == ItemType::Line_Y);
}

// The swap partner at L sets the colour and keeps its own kind. Sparks set out from it and remake
// the matching pieces, and once the last has landed the pieces go off one after another. Hold is a
// count, so the early exit has to give it back as well.
Routine AbilityManager::Co_Ability_RainBowChangeItem(Board* cell, ItemType kind) {
    Hold();
    Board* a = CellA();
    Board* b = CellB();
    Board* L = cell && a && !cell->Equals(a) ? a : b;
    if (!L || !L->m_Item) {
        Release();
        co_return;
    }
    if (cell && cell->m_Grid) m_Grid = cell->m_Grid;
    if (EffectManager* fx = Effects())
        fx->BonusItemChangeEffect(Item::Swap_B ? Item::Swap_B->transform()->position() : L->GetBoardPos());
    Play("ch_2");
    co_await WaitForSeconds{0.2f};

    const ColorType color = L->m_Item->m_Color;
    std::vector<Board*> tracking;
    for (Board* c : Cells())
        if (c != L && IsChangeTarget(c, color, kind)) tracking.push_back(c);
    // L was left out of tracking so that it is not remade; it heads the burst list instead, where
    // its delay is 0.
    std::vector<Kept> burst{{L->m_Item, L->m_Item->UseSerial()}};
    std::shuffle(tracking.begin(), tracking.end(), GameRandom{});

    std::vector<Coroutine> visits;
    size_t from = 0;
    // The sizes add up to the list's length, so the ranges join without gap or overlap. With 50
    // pieces, five sparks make 10 hops each side by side, about 1.6 s at 0.16 s a hop, where one
    // spark would need 8 s.
    for (int n : ChangeGroupSizes((int)tracking.size())) {
        std::vector<Board*> group(tracking.begin() + (long)from, tracking.begin() + (long)(from + (size_t)n));
        from += (size_t)n;
        visits.push_back(StartCoroutine(RainbowChangeEffectVisit(std::move(group), L, kind)));
    }
    // every group's spark has made its last hop (loops, not a waited lambda: a capture in a
    // co_await temporary is mishandled by the compiler)
    while (std::any_of(visits.begin(), visits.end(), [](const Coroutine& c) { return c.IsRunning(); }))
        co_await NextFrame{};

    // Noted only now, because the sparks replaced the pieces and the serials must be those of the
    // new ones.
    for (Board* c : tracking)
        if (c->m_Item) burst.push_back({c->m_Item, c->m_Item->UseSerial()});
    co_await WaitForSeconds{0.7f};
    for (size_t i = 0; i < burst.size(); ++i) {
        // a new piece another wave took meanwhile is gone; its object may serve elsewhere now
        if (!burst[i].Alive()) continue;
        // Bursts are spaced by 0.05 s: entry 0 at once, entry 10 after 0.5 s. A dead entry keeps
        // its place in the count and leaves a gap.
        burst[i].piece->m_Board->Brust(false, (float)i * 0.05f, true, false);
    }
    Release();
    co_await NextFrame{};
}

// One spark serves the group, each hop starting from the cell just visited. The list holds cells,
// not pieces, so a landing changes whatever piece stands there by then.
Routine AbilityManager::RainbowChangeEffectVisit(std::vector<Board*> cells, Board* start, ItemType kind) {
    Board* prev = start;
    for (Board* c : cells) {
        auto landed = std::make_shared<bool>(false);
        auto arrive = [this, c, kind, landed] {
            *landed = true;
            RainbowChangeEffectArrived(c, kind);
        };
        EffectManager* fx = Effects();
        RainbowConvertEffect* spark = fx ? fx->GetRainbowConvertEffect() : nullptr;
        if (spark) {
            spark->SetInfo(prev->transform(), c->transform(), kChangeHop,
                           c->m_Item ? c->m_Item->m_Color : ColorType::None, arrive);
            while (!*landed && spark->gameObject->activeSelf()) co_await NextFrame{};
            // A spark switched off before landing may not have called back; the change is then
            // made here, so the cell is not skipped.
            if (!*landed) arrive();
        } else {
            co_await WaitForSeconds{kChangeHop};
            arrive();
        }
        prev = c;
    }
}

void AbilityManager::RainbowChangeEffectArrived(Board* cell, ItemType kind) {
    if (!cell->m_Item) return;
    // rows and columns come half and half
    if (kind == ItemType::Line_X && Random::Range(0, 2) == 0) kind = ItemType::Line_Y;
    // The colour is read from the old piece before GenItem replaces it, so the remade pieces keep
    // the partner's colour.
    cell->GenItem(kind, cell->m_Item->m_Color, 0, false, false, false);
    Play("tm");
    if (EffectManager* fx = Effects()) fx->ItemChangeEffect(cell->GetBoardPos());
    if (Board* b = CellB(); b && b->m_IsJamBoard) cell->JamPanelCreate(0);
}

// ---- rainbow + rainbow -------------------------------------------------------------------

void AbilityManager::Ability_RainbowRainbow(Board* cell, Complete complete) {
    StartCoroutine(Co_Ability_RainbowRainbow(cell, std::move(complete)));
}

Routine AbilityManager::Co_Ability_RainbowRainbow(Board* cell, Complete complete) {
    Hold();
    Board* r1 = CellA();
    Board* r2 = CellB();
    if (cell && r1 && !cell->Equals(r1)) std::swap(r1, r2);
    Item* a = Item::Swap_A;
    // A missing swap piece still completes, so a caller waiting for the callback is not left
    // hanging.
    if (!r1 || !r2 || !a) {
        if (complete) complete();
        Release();
        co_return;
    }
    Transform* t = a->transform();
    t->localPosition = {t->localPosition.x, t->localPosition.y, t->localPosition.z - 1};
    t->DOScale(2.5f, 0.3f);
    co_await WaitForSeconds{0.3f};
    if (EffectManager* fx = Effects())
        if (a->m_SpriteRender) fx->SignEffect(a->m_SpriteRender, 0.5f);
    co_await WaitForSeconds{0.3f};
    if (EffectManager* fx = Effects()) fx->BombBigEffect(r2->GetBoardPos());
    co_await WaitForSeconds{0.3f};
    if (EffectManager* fx = Effects()) fx->RainbowBigBrustEffect(r2->GetBoardPos());
    if (complete) complete();
    // The two rainbows end without their own abilities, otherwise colour bursts would start in the
    // middle of the rings.
    Consume(r1);
    Consume(r2);
    // Consuming may leave Swap_B without a cell; r2, found before the waits, then serves as the
    // centre.
    Board* centre = CellB() ? CellB() : r2;
    const bool jam = centre->m_IsJamBoard;
    // Ring r is the border of the square reaching r cells to each side. On a 9 x 9 board 8 steps
    // lead from one edge to the other, so the rings cover the board from any centre; those wholly
    // outside are empty.
    for (int r = 1; r <= 8; ++r) {
        if (r > 1) co_await WaitForSeconds{0.1f};
        for (Board* c : centre->GetBoardAround(r, true)) Hit(c, jam);
    }
    co_await WaitForSeconds{0.1f};
    Release();
    co_await NextFrame{};
}

// ---- ghost -------------------------------------------------------------------------------

void AbilityManager::Ability_Ghost(Board* cell, Complete complete, bool combination) {
    if (cell && cell->m_Grid) m_Grid = cell->m_Grid;
    StartCoroutine(Co_Ability_Ghost(cell, std::move(complete), combination));
}

Routine AbilityManager::Co_Ability_Ghost(Board* cell, Complete complete, bool combination) {
    Hold();
    if (!cell) {
        if (complete) complete();
        Release();
        co_return;
    }
    if (combination) {
        Board* partner = CellB();
        if (partner && partner->Equals(cell)) partner = CellA();
        if (partner) partner->Brust(false, 0, true, true);
    }
    auto* ghost = dynamic_cast<GhostItem*>(cell->m_Item);
    const uint64_t ghostUse = ghost ? ghost->UseSerial() : 0;
    MatchManager* mm = Stage();
    auto holds = [](const std::vector<Item*>& list, const std::vector<Item*>& pieces) {
        for (Item* it : list)
            if (std::find(pieces.begin(), pieces.end(), it) != pieces.end()) return true;
        return false;
    };
    if (ghost) {
        ghost->SetBrustSprite();
        // a pulse on the ghost would fight its swell
        if (mm && holds(mm->List_FocusItem, {ghost})) mm->FocusInit();
        if (mm && holds(mm->List_HintItem, {ghost})) mm->HintInit();
        Transform* t = ghost->transform();
        t->localPosition = {t->localPosition.x, t->localPosition.y, t->localPosition.z - 2.5f};
        t->DOScale(2, 0.3f);
    }
    co_await WaitForSeconds{0.3f};

    Play("ghost_sound");
    if (ghost && ghost->IsSameUse(ghostUse)) ghost->Animation_play();
    std::vector<Board*> candidates;
    for (Board* b : Cells())
        if (b->IsNowNormalItem()) candidates.push_back(b);
    std::vector<Board*> chosen;
    // Up to three candidates are all taken. From four on, draws repeat until three different cells
    // are found; the size test guarantees that enough exist, without which the loop could run
    // forever.
    if (candidates.size() < 4) {
        chosen = candidates;
    } else {
        while (chosen.size() < 3) {
            Board* b = candidates[(size_t)Random::Range(0, (int)candidates.size())];
            if (std::find(chosen.begin(), chosen.end(), b) == chosen.end()) chosen.push_back(b);
        }
    }
    // The focus and hint lists refer to the pieces about to be replaced, so they are reset before
    // GenItem runs.
    if (mm) {
        std::vector<Item*> taken;
        for (Board* b : chosen) taken.push_back(b->m_Item);
        if (holds(mm->List_FocusItem, taken)) mm->FocusInit();
        if (holds(mm->List_HintItem, taken)) mm->HintInit();
    }
    const bool jam = cell->m_IsJamBoard;
    for (Board* b : chosen) {
        Item* bomb = b->GenItem(ItemType::Bomb, ColorType::Rnd, 0, false, false, false);
        if (jam) b->JamPanelCreate(0.9f);
        if (EffectManager* fx = Effects())
            if (GhostEffect* wisp = fx->GetGhostEffect(); wisp && bomb) {
                // The distance is taken across the board only, since the ghost was moved along z
                // for its swell.
                Vector3 d = bomb->transform()->position() - cell->GetBoardPos();
                wisp->SetInfo(ghost ? ghost->transform() : cell->transform(), bomb->transform(),
                              std::sqrt(d.x * d.x + d.y * d.y), 1, -2);
            }
    }
    // Ordered once the bombs are in place, with a delay of 1 s. The 1.1 s wait outlasts it, so
    // complete and Release come after the bombs were due.
    for (Board* b : chosen) b->Brust(false, 1, true, false);
    co_await WaitForSeconds{1.1f};
    if (complete) complete();
    Release();
}
