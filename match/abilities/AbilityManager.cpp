/*
 * Runs the board's special effects: line and cross sweeps, bombs, combinations of swapped pieces,
 * bonus bursts, the cake blast, the eating piece's landing and the shake. Each Ability_ method
 * here only starts a coroutine, which plays the effect and then bursts cells in steps with waits
 * between. Combinations take their two pieces from Item::Swap_A and Item::Swap_B when they start.
 * Most sweeps and blasts read whether their origin cell has jam and spread it to the cells they
 * hit. Effects that call Hold must reach Release on every way out, and a complete callback is run
 * even when the effect has no cell to work on.
 */
#include "match/abilities/AbilityManager.h"

#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/effects/LineEffect.h"
#include "match/effects/TwinLineEffect.h"
#include "match/panels/CakePanel.h"
#include "match/panels/S_TreePanel.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"

using namespace engine;

namespace {

void Play(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}

Vector3 Pos(const Board* b) { return b->GetBoardPos(); }

}  // namespace

// Makes the manager on first use. Awake is what records it in Instance, so later calls find the
// same one.
AbilityManager* AbilityManager::Get() {
    if (Instance) return Instance;
    auto* go = GameObject::Create("AbilityManager");
    return go->AddComponent<AbilityManager>();
}

void AbilityManager::Awake() { Instance = this; }

// Either pointer may still be null here if its manager does not stand yet; Stage and Effects then
// look it up again on each call.
void AbilityManager::Start() {
    m_MatchMgr = MatchManager::Instance;
    m_EffectMgr = EffectManager::Instance;
}

void AbilityManager::OnDestroy() {
    // Only the current instance clears the pointer, so an old manager going away cannot wipe out a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

MatchManager* AbilityManager::Stage() { return m_MatchMgr ? m_MatchMgr : MatchManager::Instance; }
EffectManager* AbilityManager::Effects() { return m_EffectMgr ? m_EffectMgr : EffectManager::Instance; }

// Hold and Release come in pairs around an effect that the stage has to wait for.
void AbilityManager::Hold() {
    if (auto* mm = Stage()) mm->HoldSpecialEffect();
}
void AbilityManager::Release() {
    if (auto* mm = Stage()) mm->ReleaseSpecialEffect();
}

// Takes null so that callers can pass neighbours beyond the edge of the board. The burst comes
// first, then the jam.
void AbilityManager::Hit(Board* b, bool jam) {
    if (!b) return;
    b->Brust(true, 0, true, false);
    if (jam) b->JamPanelCreate(0);
}

// Clears the cell of a piece used up by a combination. None means that no new piece is asked for
// in its place.
void AbilityManager::Consume(Board* b) {
    if (b) b->CombineBrust(ItemType::None);
}

// ---- line, column, cross ------------------------------------------------------------------

void AbilityManager::Ability_LineX(Board* cell, ColorType color) { StartCoroutine(Co_Ability_Line(cell, color, 0)); }
void AbilityManager::Ability_LineY(Board* cell, ColorType color) { StartCoroutine(Co_Ability_Line(cell, color, 1)); }
void AbilityManager::Ability_Cross(Board* cell, ColorType color) { StartCoroutine(Co_Ability_Line(cell, color, 2)); }

// kind is 0 for the row, 1 for the column and 2 for the two diagonals. The shots start at the
// neighbours, so the cell itself is not burst here; that is left to the caller. The beam is only a
// picture, and the shots run without it.
Routine AbilityManager::Co_Ability_Line(Board* cell, ColorType color, int kind) {
    if (!cell) co_return;
    if (auto* fx = Effects())
        if (auto* beam = fx->GetTwinLineEffect()) {
            if (kind == 0) beam->LineXEffect(Pos(cell), color);
            else if (kind == 1) beam->LineYEffect(Pos(cell), color);
            else beam->LineCEffect(Pos(cell), color, false);
        }
    Play("line");
    const bool jam = cell->m_IsJamBoard;
    if (kind == 0) {
        // At the edge the neighbour is null, and that shot ends at once.
        Shot_Dir(cell->Left(), SQR_DIR::LEFT, jam);
        Shot_Dir(cell->Right(), SQR_DIR::RIGHT, jam);
    } else if (kind == 1) {
        Shot_Dir(cell->Top(), SQR_DIR::TOP, jam);
        Shot_Dir(cell->Bottom(), SQR_DIR::BOTTOM, jam);
    } else {
        Shot_Dir(cell->TopLeft(), SQR_DIR::TOPLEFT, jam);
        Shot_Dir(cell->TopRight(), SQR_DIR::TOPRIGHT, jam);
        Shot_Dir(cell->BottomLeft(), SQR_DIR::BOTTOMLEFT, jam);
        Shot_Dir(cell->BottomRight(), SQR_DIR::BOTTOMRIGHT, jam);
    }
    co_await NextFrame{};
}

void AbilityManager::Shot_Dir(Board* start, SQR_DIR dir, bool jam) {
    StartCoroutine(Co_Shot_Dir(start, dir, jam, false));
}
void AbilityManager::BigShot_Dir(Board* start, SQR_DIR dir, bool jam) {
    StartCoroutine(Co_Shot_Dir(start, dir, jam, true));
}

// Walks outward from start and bursts one cell per step. Jam is carried along the way, so what one
// cell returns decides what the next one gets.
Routine AbilityManager::Co_Shot_Dir(Board* start, SQR_DIR dir, bool jam, bool big) {
    if (!start || dir == SQR_DIR::NONE) co_return;
    const bool diagonal = dir == SQR_DIR::TOPLEFT || dir == SQR_DIR::TOPRIGHT || dir == SQR_DIR::BOTTOMLEFT ||
                          dir == SQR_DIR::BOTTOMRIGHT;
    std::vector<Board*> walk = start->GetBoardDir(dir, 0);
    for (size_t i = 0; i < walk.size(); ++i) {
        Board* b = walk[i];
        // a spiral or a tree takes the shot and stops it
        const bool stops = (b->m_Item && b->m_Item->m_ItemType == ItemType::Spiral) || b->GetPanel<S_TreePanel>();
        // Whether the cell stops the shot was worked out before this burst, because the burst may
        // remove the very piece or panel that was asked about. A stopping cell is still hit, but
        // the shot carries no jam onto it.
        b->Brust(true, 0, true, false);
        if (stops) co_return;
        jam = b->JamPanelCreateCountinue(jam);
        // A big shot leaves its first cell sooner: after 0.06 seconds on a diagonal, after one
        // frame on a straight line. From the second cell on it keeps the normal pace.
        if (big && i == 0) {
            if (diagonal) co_await WaitForSeconds{0.06f};
            else co_await NextFrame{};
        } else {
            co_await WaitForSeconds{SerialBrustDelay};
        }
    }
}

// ---- line + line, cross + line ------------------------------------------------------------

void AbilityManager::Ability_LineLine(ColorType) { StartCoroutine(Co_Ability_LineLine(false)); }
void AbilityManager::Ability_CrossLine(ColorType) { StartCoroutine(Co_Ability_LineLine(true)); }

Routine AbilityManager::Co_Ability_LineLine(bool cross) {
    Board* a = Item::Swap_A ? Item::Swap_A->m_Board : nullptr;
    Board* b = Item::Swap_B ? Item::Swap_B->m_Board : nullptr;
    // Only the second piece's cell is essential, as the sweeps start there; Consume accepts a null
    // first cell.
    if (!b) co_return;
    Consume(a);
    Consume(b);
    // Read after the cells are consumed, so the piece may be gone by now and the beams then get
    // None.
    ColorType color = b->m_Item ? b->m_Item->m_Color : ColorType::None;
    Ability_LineX(b, color);
    Ability_LineY(b, color);
    // The cross adds four diagonal shots to the two of the row and the two of the column, eight in
    // all.
    if (cross) Ability_Cross(b, color);
    co_await NextFrame{};
}

// ---- bomb ---------------------------------------------------------------------------------

void AbilityManager::Ability_Bomb(Board* cell, Item* piece, int range, Complete complete) {
    StartCoroutine(Co_Ability_Bomb(cell, piece, range, std::move(complete)));
}

// The sign shows at once, the blast picture at 0.3 seconds and the hits begin at 0.6. complete
// runs just before the first hit, so the caller can deal with the bomb's own cell there, as the
// butterfly's landing does.
Routine AbilityManager::Co_Ability_Bomb(Board* cell, Item* piece, int range, Complete complete) {
    if (!cell) {
        if (complete) complete();
        co_return;
    }
    ColorType color = piece ? piece->m_Color : ColorType::None;
    if (auto* fx = Effects())
        if (piece && piece->m_SpriteRender) fx->SignEffect(piece->m_SpriteRender, 0.5f);
    co_await WaitForSeconds{0.3f};
    if (auto* fx = Effects()) fx->BombEffect(Pos(cell), color);
    co_await WaitForSeconds{0.3f};
    Shake(0.05f);
    Play("bomb");
    if (complete) complete();
    std::vector<std::vector<Board*>> waves;
    // The rings are gathered up front, before any of them is hit, so the bursts cannot change
    // which cells belong to the blast.
    for (int r = 1; r <= range; ++r) waves.push_back(cell->GetBoardAround(r, true));
    std::vector<Board*> tips;
    for (SQR_DIR d : {SQR_DIR::TOP, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::RIGHT}) {
        auto line = cell->GetBoardDir(d, range + 2);
        // A tip counts only when the line has its full length. With range 1 each line asks for 3
        // cells and its last one is the tip; a line cut short by the edge adds none.
        if ((int)line.size() == range + 2) tips.push_back(line.back());
    }
    // The tips form a last wave of their own, so range 1 gives the ring first and the tips one
    // delay later.
    if (!tips.empty()) waves.push_back(tips);
    const bool jam = cell->m_IsJamBoard;
    for (size_t w = 0; w < waves.size(); ++w) {
        if (w > 0) co_await WaitForSeconds{SerialBrustDelay};
        for (Board* b : waves[w]) Hit(b, jam);
    }
    co_await WaitForSeconds{SerialBrustDelay};
}

void AbilityManager::Ability_BombBomb(Board*, int range, Complete complete) {
    StartCoroutine(Co_Ability_BombBomb(range, std::move(complete)));
}

// The pair is read from the swap, as the cell given to Ability_BombBomb is not used. Three waits
// of 0.3 seconds put the first ring at 0.9 seconds, with the others 0.1 apart: range 3 hits at
// about 0.9, 1.0 and 1.1.
Routine AbilityManager::Co_Ability_BombBomb(int range, Complete complete) {
    Item* a = Item::Swap_A;
    Board* b = Item::Swap_B ? Item::Swap_B->m_Board : nullptr;
    if (!b) {
        if (complete) complete();
        co_return;
    }
    if (a) {
        Transform* t = a->transform();
        Vector3 p = t->localPosition;
        // The first bomb is moved by one in z as it grows to 2.5, apart from the pieces around it.
        t->localPosition = {p.x, p.y, p.z - 1};
        t->DOScale(2.5f, 0.3f);
    }
    co_await WaitForSeconds{0.3f};
    if (a && a->m_SpriteRender)
        if (auto* fx = Effects()) fx->SignEffect(a->m_SpriteRender, 0.5f);
    co_await WaitForSeconds{0.3f};
    if (auto* fx = Effects()) fx->BombBigEffect(Pos(b));
    co_await WaitForSeconds{0.3f};
    Play("bomb");
    // Only the second cell is consumed here; the first piece is left to the caller.
    Consume(b);
    if (complete) complete();
    for (int r = 1; r <= range; ++r) {
        if (r > 1) co_await WaitForSeconds{0.1f};
        for (Board* c : b->GetBoardAround(r, true)) Hit(c, b->m_IsJamBoard);
    }
    co_await WaitForSeconds{0.1f};
}

void AbilityManager::Ability_BombLine(ColorType color, Complete complete) {
    StartCoroutine(Co_Ability_BombLine(color, false, std::move(complete)));
}
void AbilityManager::Ability_BombCross(ColorType color, Complete complete) {
    StartCoroutine(Co_Ability_BombLine(color, true, std::move(complete)));
}

Routine AbilityManager::Co_Ability_BombLine(ColorType color, bool cross, Complete complete) {
    // Taken before the swap is checked, so the early exit below has to release it as well.
    Hold();
    Board* a = Item::Swap_A ? Item::Swap_A->m_Board : nullptr;
    Board* b = Item::Swap_B ? Item::Swap_B->m_Board : nullptr;
    if (!b) {
        if (complete) complete();
        Release();
        co_return;
    }
    EffectManager* fx = Effects();
    if (fx) fx->ItemChangeEffect(Pos(b));
    co_await WaitForSeconds{0.4f};
    Play("crossbomb");
    // Looked up again, because the effect manager may have changed during the wait.
    fx = Effects();
    LineEffect* big = fx ? fx->GetLineEffect() : nullptr;
    if (big) big->CombineBrust_Sprite(Pos(b), color, cross);
    // Captures by reference, which holds because it is used only before the next wait. A null cell
    // is a neighbour beyond the edge and gets no beam.
    auto beam = [&](Board* at, int kind) {
        if (!at || !fx) return;
        if (auto* e = fx->GetTwinLineEffect()) {
            if (kind == 0) e->LineXEffect(Pos(at), ColorType::BLUE);
            else if (kind == 1) e->LineYEffect(Pos(at), ColorType::BLUE);
            else e->LineCEffect(Pos(at), ColorType::BLUE, false);
        }
    };
    if (!cross) {
        // Three rows and three columns, centred on the cell.
        beam(b->Top(), 0), beam(b, 0), beam(b->Bottom(), 0);
        beam(b->Left(), 1), beam(b, 1), beam(b->Right(), 1);
    } else {
        beam(b->Top(), 2), beam(b, 2), beam(b->Bottom(), 2);
    }
    if (big) {
        big->LineShotBigEffect(Pos(b), color, cross ? LineType::CrossLT : LineType::LineX);
        big->LineShotBigEffect(Pos(b), color, cross ? LineType::CrossRT : LineType::LineY);
    }
    Consume(a);
    Consume(b);
    if (complete) complete();
    // Read after the cells are consumed and handed to every walk, so all twelve start with the
    // same jam state.
    const bool jam = b->m_IsJamBoard;
    using D = SQR_DIR;
    struct Walk {
        Board* from;
        D dir;
    };
    // Both shapes have twelve walks: four directions with three starting cells each, which makes
    // every arm three cells wide. A start beyond the edge is null and its walk ends at once.
    std::vector<Walk> walks;
    if (!cross)
        walks = {{b->Left(), D::TOP},     {b->Top(), D::TOP},       {b->Right(), D::TOP},
                 {b->Left(), D::BOTTOM},  {b->Bottom(), D::BOTTOM}, {b->Right(), D::BOTTOM},
                 {b->Top(), D::RIGHT},    {b->Right(), D::RIGHT},   {b->Bottom(), D::RIGHT},
                 {b->Top(), D::LEFT},     {b->Left(), D::LEFT},     {b->Bottom(), D::LEFT}};
    else
        walks = {{b->Top(), D::TOPLEFT},         {b->Left(), D::TOPLEFT},         {b->TopLeft(), D::TOPLEFT},
                 {b->Bottom(), D::BOTTOMRIGHT},  {b->Right(), D::BOTTOMRIGHT},    {b->BottomRight(), D::BOTTOMRIGHT},
                 {b->Top(), D::TOPRIGHT},        {b->Right(), D::TOPRIGHT},       {b->TopRight(), D::TOPRIGHT},
                 {b->Bottom(), D::BOTTOMLEFT},   {b->Left(), D::BOTTOMLEFT},      {b->BottomLeft(), D::BOTTOMLEFT}};
    for (const Walk& w : walks) BigShot_Dir(w.from, w.dir, jam);
    // A fixed time, not a wait for the walks: the stage is released after half a second even if
    // some are still running.
    co_await WaitForSeconds{0.5f};
    Release();
    co_await NextFrame{};
}

// ---- bonus pieces -------------------------------------------------------------------------

void AbilityManager::Ability_BonusCross(Board* cell) { StartCoroutine(Co_Ability_BonusCross(cell)); }

Routine AbilityManager::Co_Ability_BonusCross(Board* cell) {
    if (!cell) co_return;
    if (auto* fx = Effects())
        if (auto* beam = fx->GetTwinLineEffect())
            beam->LineCEffect(Pos(cell), cell->m_Item ? cell->m_Item->m_Color : ColorType::None, true);
    Play("line");
    for (SQR_DIR d : {SQR_DIR::TOPLEFT, SQR_DIR::TOPRIGHT, SQR_DIR::BOTTOMLEFT, SQR_DIR::BOTTOMRIGHT}) {
        auto list = cell->GetBoardDir(d, 2);
        // The stagger is handed to Brust as a delay instead of being waited for here: the first
        // cell of each arm bursts at once and the next a step later. No jam is spread.
        for (size_t i = 0; i < list.size(); ++i) list[i]->Brust(true, (BC_adddelay + 0.01f) * (float)i, true, false);
    }
    co_await NextFrame{};
}

void AbilityManager::Ability_BonusBomb(Board* cell, int) { StartCoroutine(Co_Ability_BonusBomb(cell)); }

Routine AbilityManager::Co_Ability_BonusBomb(Board* cell) {
    if (!cell) co_return;
    if (auto* fx = Effects()) fx->BombEffect(Pos(cell), ColorType::None);
    co_await WaitForSeconds{0.3f};
    Shake(0.03f);
    Play("bomb");
    // Just the four direct neighbours, and never with jam. Hit ignores those beyond the edge.
    for (Board* b : {cell->Top(), cell->Bottom(), cell->Left(), cell->Right()}) Hit(b, false);
}

// ---- board shake --------------------------------------------------------------------------

void AbilityManager::Shake(float power) { StartCoroutine(Co_Shake(power)); }

// One random offset per frame is shared by all the pieces, so the board moves as a whole for six
// frames. Only the sprites are moved, not the pieces, so a falling piece keeps its path.
Routine AbilityManager::Co_Shake(float power) {
    auto sprites = [this] {
        std::vector<SpriteRenderer*> out;
        // Gathered anew for each frame, because pieces burst and arrive while the shake runs.
        if (auto* mm = Stage())
            for (Board* b : mm->m_ListBoard)
                if (b->m_Item && b->m_Item->m_SpriteRender) out.push_back(b->m_Item->m_SpriteRender);
        return out;
    };
    for (int f = 0; f < 6; ++f) {
        float sx = Random::Range(0, 2) == 0 ? 1.f : -1.f;
        // The size lies between 0.02 and power, and the sign is drawn separately, so no frame
        // stays near the middle. With sx = -1 and x = 0.03 the sprites stand at -0.03.
        float x = Random::Range(0.02f, power);
        float sy = Random::Range(0, 2) == 0 ? 1.f : -1.f;
        float y = Random::Range(0.02f, power);
        for (SpriteRenderer* sr : sprites()) {
            Transform* t = sr->transform();
            t->localPosition = {sx * x, sy * y, t->localPosition.z};
        }
        co_await NextFrame{};
    }
    for (SpriteRenderer* sr : sprites()) {
        Transform* t = sr->transform();
        // Takes zero in x and y as a sprite's resting place within its piece; z is kept as it was.
        t->localPosition = {0, 0, t->localPosition.z};
    }
}

// ---- cake ---------------------------------------------------------------------------------

void AbilityManager::Ability_CakePanel(Board* cell, Complete complete) {
    StartCoroutine(Co_Ability_CakePanel(cell, std::move(complete)));
}

Routine AbilityManager::Co_Ability_CakePanel(Board* cell, Complete complete) {
    // Checked before Hold, so this exit has nothing to release.
    if (!cell) {
        if (complete) complete();
        co_return;
    }
    Hold();
    // cell is the top-left of the four, so the picture is shifted right and down towards the
    // middle of the block.
    if (auto* fx = Effects()) fx->BombBigEffect(Pos(cell) + Vector3{0.36f, -0.36f, 0});
    co_await WaitForSeconds{0.3f};
    if (complete) complete();
    // A static flag, shared by all cakes. It stays up through all the rings, about 7 x 0.15 = 1.05
    // seconds, and has to come down again at the end.
    CakePanel::IsCakeAbility = true;
    const bool jam = cell->m_IsJamBoard;
    // seven rings round the block reach every cell of the grid; other cakes are left alone
    for (int r = 1; r <= 7; ++r) {
        for (Board* b : cell->GetBoardAround2X2(r, true))
            if (!b->m_IsCakeBoard) Hit(b, jam);
        co_await WaitForSeconds{0.15f};
    }
    Release();
    CakePanel::IsCakeAbility = false;
    co_await NextFrame{};
}

// ---------------------------------------------------------------- the eating piece's landing

void AbilityManager::Ability_JellyMon(Board* cell, int range, Complete complete) {
    StartCoroutine(Co_Ability_JellyMon(cell, range, std::move(complete)));
}

// Unlike the bombs, this hits all its rings in the same frame. The stage is held until the landing
// cell has settled.
Routine AbilityManager::Co_Ability_JellyMon(Board* cell, int range, Complete complete) {
    if (!cell) {
        if (complete) complete();
        co_return;
    }
    Hold();
    if (auto* fx = Effects()) fx->SmokeEffect(Pos(cell));
    Shake(0.05f);
    Play("bomb");
    std::vector<Board*> rings;
    for (int r = 1; r <= range; ++r)
        for (Board* b : cell->GetBoardAround(r, true)) rings.push_back(b);
    const bool jam = cell->m_IsJamBoard;
    // A cell that already has a next piece waiting is not hit itself: complete runs at once and
    // only the rings burst. Otherwise the cell is burst too, and complete waits until that burst
    // is over.
    if (cell->IsItemHaveNextItem()) {
        if (complete) complete();
        for (Board* b : rings) Hit(b, jam);
    } else {
        // the burst leaves its piece on the cell for the eating piece to take over
        cell->m_NextItemType = ItemType::JellyMon;
        // The next kind has to be set before this hit, as the burst is what turns it into a piece.
        Hit(cell, jam);
        for (Board* b : rings) Hit(b, jam);
        while (cell->m_ItemBrusting) co_await NextFrame{};
        // a piece the hit could not reach keeps no pending kind
        if (cell->m_NextItemType == ItemType::JellyMon) cell->m_NextItemType = ItemType::None;
        if (complete) complete();
    }
    // The stage is put back to matching before it is released, so that what the hits have changed
    // gets looked at. SetStep is left out when it is there already.
    if (auto* mm = Stage())
        if (mm->m_StepType != StepType::Matching) mm->SetStep(StepType::Matching);
    Release();
}
