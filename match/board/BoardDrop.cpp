// The drop graph of a cell and its refill step: pieces move in from the side the cell
// receives from, fall through holes, slide in diagonally when straight supply fails, spawn at
// entry cells and creators, and pass through warps.
#include <algorithm>

#include "engine/Random.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/pieces/ItemManager.h"
#include "match/stage/MissionManager.h"

using engine::Vector3;

// ---------------------------------------------------------------- graph queries

std::vector<Board*> Board::Drops() const {
    std::vector<Board*> out;
    out.reserve(PossibleDrop_Dirs.size());
    // A direction with no neighbour stays in the list as null, so entries line up with
    // PossibleDrop_Dirs and callers must test them.
    for (DROP_DIR d : PossibleDrop_Dirs) out.push_back((*this)[d]);
    return out;
}

// The neighbour this cell currently receives from, not the one it passes pieces to. Drop_Dir()
// points upstream.
Board* Board::Drop() const { return (*this)[Drop_Dir()]; }

// The cell to the left of the source, as seen when facing the source. Facing up that is its left
// neighbour, facing down its right, facing left its bottom, facing right its top. Without a source
// there is no side cell either.
Board* Board::DropLeft() const {
    Board* s = Drop();
    if (!s) return nullptr;
    switch (Drop_Dir()) {
        case DROP_DIR::U: return s->Left();
        case DROP_DIR::D: return s->Right();
        case DROP_DIR::L: return s->Bottom();
        case DROP_DIR::R: return s->Top();
        default: return nullptr;
    }
}

// The opposite hand of DropLeft, with the same rule of facing the source.
Board* Board::DropRight() const {
    Board* s = Drop();
    if (!s) return nullptr;
    switch (Drop_Dir()) {
        case DROP_DIR::U: return s->Right();
        case DROP_DIR::D: return s->Left();
        case DROP_DIR::L: return s->Top();
        case DROP_DIR::R: return s->Bottom();
        default: return nullptr;
    }
}

namespace {
// n receives from c: its current source is c, or one of its possible sources is
bool ReceivesFrom(const Board* n, const Board* c) {
    if (n->Drop() == c) return true;
    for (DROP_DIR d : n->PossibleDrop_Dirs)
        if ((*n)[d] == c) return true;
    return false;
}
}  // namespace

// The reverse of Drops: side neighbours that can receive from this cell, including those whose
// source could switch to it. Fixed cells neither give nor receive.
std::vector<Board*> Board::DropReference() const {
    std::vector<Board*> out;
    if (IsPanelFixed()) return out;
    for (int i = 0; i < 4; ++i) {
        Board* n = (*this)[i];
        if (n && !n->IsPanelFixed() && ReceivesFrom(n, this)) out.push_back(n);
    }
    return out;
}

// Like DropReference, but fixed cells count and cells with m_IsCreatorEmpty are left out.
std::vector<Board*> Board::GravityReference() const {
    std::vector<Board*> out;
    for (int i = 0; i < 4; ++i) {
        Board* n = (*this)[i];
        if (n && !n->m_IsCreatorEmpty && ReceivesFrom(n, this)) out.push_back(n);
    }
    return out;
}

bool Board::HasEmptyPanel() const { return GetPanel(PanelType::Default_Empty) != nullptr; }

// The cell that really supplies this one. A warp exit is fed by its entrance; otherwise holes are
// passed over, so with two holes upstream the cell beyond the second is returned. Null means the
// line runs off the board, and GravityDropItemRow then treats this cell as an entry.
Board* Board::GetDropBoard() const {
    if (m_IsWarpOutBoard) return m_WarpInBoard;
    // walk upstream, each step in the current cell's own direction; pieces fall through holes.
    // A walk longer than the grid has cells went round holes that feed each other.
    const Board* cur = this;
    for (int steps = 0; steps < MatchDefine::MaxX * MatchDefine::MaxY; ++steps) {
        Board* n = cur->Drop();
        if (!n) return nullptr;
        if (!n->HasEmptyPanel()) return n;
        Board* above = n->Drop();
        // Here the hole itself is returned: the cell beyond it has several directions, and the
        // search does not run on into it.
        if (above && above->PossibleDrop_Dirs.size() >= 2) return n;
        cur = n;
    }
    return nullptr;
}

// Unit vector towards the supplying side, opposite to the pieces' movement. Up is the fallback.
Vector3 Board::GetDropVector() const {
    switch (Drop_Dir()) {
        case DROP_DIR::D: return {0, -1, 0};
        case DROP_DIR::L: return {-1, 0, 0};
        case DROP_DIR::R: return {1, 0, 0};
        default: return {0, 1, 0};
    }
}

// Points the way pieces move, against GetDropVector, and is one BoardWidth long with a small depth
// offset.
Vector3 Board::GetWarpDropVector() const {
    constexpr float w = MatchDefine::BoardWidth;
    switch (Drop_Dir()) {
        case DROP_DIR::D: return {0, w, 0.02f};
        case DROP_DIR::L: return {w, 0, 0.02f};
        case DROP_DIR::R: return {-w, 0, 0.02f};
        default: return {0, -w, 0.02f};
    }
}

// True when receiver r will not take a piece: there is none, it is blocked or bursting, or it is
// already filled. A filled warp entrance is followed further, since a gap behind its exit will
// soon free it.
bool Board::CheckLastDropReceiver(const Board* r, unsigned walk) {
    if (!r) return true;
    if (!r->HasEmptyPanel() && (!r->IsCondItemDrop() || r->m_ItemBrusting)) return true;
    if (r->IsNowItemEmpty()) return false;
    if (r->m_IsWarpInBoard) return r->CheckLastDropWalk(walk);
    return true;
}

bool Board::CheckLastDropWalk(unsigned walk) const {
    // Each query has its own number, so a cell that carries it has already been visited and no
    // marks need clearing between queries.
    if (m_LastDropWalk == walk) return true;  // round a loop of warps: nothing new downstream
    m_LastDropWalk = walk;
    // An entrance hands its pieces to its exit only, so its side neighbours are not asked.
    if (m_IsWarpInBoard) return CheckLastDropReceiver(m_WarpOutBoard, walk);
    if (IsPanelFixed()) return true;
    for (int i = 0; i < 4; ++i) {
        Board* r = (*this)[i];
        if (r && !r->IsPanelFixed() && ReceivesFrom(r, this) && !CheckLastDropReceiver(r, walk)) return false;
    }
    return true;
}

// True when nothing downstream on the straight way can still take this cell's piece. Only then may
// a neighbouring line pull it away sideways.
bool Board::CheckLastDrop() const { return CheckLastDropWalk(++s_LastDropWalk); }

// Looks two steps upstream: s must be a possible source of one of this cell's possible sources.
bool Board::IsCheckDropLine(const Board* s) const {
    for (DROP_DIR d : PossibleDrop_Dirs) {
        const Board* src = (*this)[d];
        if (!src) continue;
        for (DROP_DIR dd : src->PossibleDrop_Dirs)
            if ((*src)[dd] == s) return true;
    }
    return false;
}

// Chooses the source of a cell with several. The random pick stands if it can supply or if there
// is no cell on that side. Say there are three sides, the pick is 0 and it cannot supply: if 1 and
// 2 both can, 2 wins, and if none can, 0 stays.
void Board::ChangeDropDir() {
    int n = (int)PossibleDrop_Dirs.size();
    if (n < 2) return;
    SeleteDropIndex = engine::Random::Range(0, n);
    Board* pick = (*this)[PossibleDrop_Dirs[SeleteDropIndex]];
    if (!pick || pick->IsNowItemDrop()) return;
    // the picked side cannot supply: the last side in list order that can wins
    for (int i = 0; i < n; ++i) {
        Board* s = (*this)[PossibleDrop_Dirs[i]];
        if (s && s->IsNowItemDrop()) SeleteDropIndex = i;
    }
}

// Finds a diagonal supplier, trying the side in Side_Dir first. The preference changes only when
// the second side had to serve.
Board* Board::SideDrop() {
    bool leftFirst = Side_Dir == SQR_DIR::TOPLEFT;
    Board* first = leftFirst ? DropLeft() : DropRight();
    Board* second = leftFirst ? DropRight() : DropLeft();
    auto qualifies = [this](const Board* s) {
        if (!s || !s->IsNowItemDrop()) return false;
        // Either both cells have a single direction and it is the same, or s lies two steps up
        // this cell's own supply. This keeps pieces from sliding in from lines that flow another
        // way.
        bool sameLine = s->PossibleDrop_Dirs.size() == 1 && PossibleDrop_Dirs.size() == 1 && s->Drop_Dir() == Drop_Dir();
        return sameLine || IsCheckDropLine(s);
    };
    if (qualifies(first)) return first;
    if (qualifies(second)) {
        // the side that served last is tried first next time
        Side_Dir = Side_Dir == SQR_DIR::TOPLEFT ? SQR_DIR::TOPRIGHT : SQR_DIR::TOPLEFT;
        return second;
    }
    return nullptr;
}

// The column must be marked, and with isUseGravity the row as well. A cell outside a mask, or a
// missing row mask, does not spawn.
bool Board::IsSpawnLine(const Stage::Mask& column, const Stage::RowMask& row) const {
    if (X < 0 || X >= (int)column.size() || !column[X]) return false;
    if (!m_CSD || !m_CSD->isUseGravity) return true;
    return row && Y >= 0 && Y < (int)row->size() && (*row)[Y];
}

// ---------------------------------------------------------------- the refill step

bool Board::DropLineWaits() const {
    // GravityDropItemRow acts only at an empty cell; elsewhere it goes on up to its drop
    // board when that has one direction. Its other stops (fixed cells, a hole turning the
    // line, a loop) only end the line sooner, so this may look at more cells, never fewer.
    const Board* c = this;
    // Looks at one cell more than the grid has, so running out of steps proves that a cell was met
    // twice.
    for (int steps = 0; steps <= MatchDefine::MaxX * MatchDefine::MaxY; ++steps) {
        if (c->IsNowItemEmpty()) return true;
        c = c->GetDropBoard();
        if (!c || c->PossibleDrop_Dirs.size() != 1) return false;
    }
    return true;  // round a loop: let the walk itself end it
}

// Fills this cell if it is empty, then walks on upstream so the gap it left can be filled in the
// same pass. pb is the cell downstream that asked, null at a drop start. True tells pb that this
// cell has or will get a piece it can pass on, so pb should wait for it rather than take one from
// the side.
bool Board::GravityDropItemRow(Board* pb) {
    // each walk from a drop start is a fresh walk; meeting a cell again closes a loop
    if (!pb) ++s_DropWalk;
    if (m_DropWalk == s_DropWalk) return false;
    m_DropWalk = s_DropWalk;

    if (IsPanelFixed()) return false;
    // a line runs through a hole only in its own direction
    if (pb) {
        Board* s = pb->Drop();
        if (s && !s->m_DefaultPanel && s->Drop_Dir() != pb->Drop_Dir()) return false;
    }
    if (PossibleDrop_Dirs.size() >= 2) {
        // A cell with several sources picks one only while empty. The pick must come before
        // GetDropBoard, which follows the chosen direction.
        if (!IsNowItemEmpty()) return false;
        ChangeDropDir();
    }

    _drop = GetDropBoard();
    IsCrtItemExist = false;
    IsTopDropPossible = false;

    if (!IsNowItemEmpty()) {
        // Nothing to fill here, but there may be gaps further up the line. The answer is not
        // needed, as this cell already has its piece.
        if (_drop && _drop->PossibleDrop_Dirs.size() == 1) _drop->GravityDropItemRow(this);
        IsCrtItemExist = true;
    } else if (!_drop) {
        IsCrtItemExist = TopSpawnItem();
    } else {
        // Order of supply: warp or creator, then a piece straight from the source, and the side
        // only after the source's own walk has failed.
        if (CreatorSpawnItem(_drop)) {
            IsCrtItemExist = true;
        } else if (_drop->IsNowItemDrop()) {
            IsCrtItemExist = true;
            ItemDrop(_drop, false);
        }
        // Walked after the source gave up its piece: it now counts as empty and can refill at
        // once. A source with several directions is a drop start of its own.
        if (_drop->PossibleDrop_Dirs.size() == 1) {
            IsTopDropPossible = _drop->GravityDropItemRow(this);
            if (!IsTopDropPossible && !m_Item) {
                Side = SideDrop();
                if (Side) {
                    // A side piece that can still fall straight is left to its own line.
                    if (Side->CheckLastDrop()) {
                        ItemDrop(Side, true);
                        IsCrtItemExist = true;
                    }
                } else if (Drop() && Drop()->HasEmptyPanel() && !m_IsWarpInBoard) {
                    // Behind a hole, a creator beside that hole may feed this cell. The right side
                    // is asked only if the left made nothing.
                    if (CreatorSpawnItem_Side(DropLeft()) || CreatorSpawnItem_Side(DropRight())) IsCrtItemExist = true;
                }
            }
        }
    }
    // A piece held in a cell that cannot drop it counts as no supply, which lets the cell below
    // turn to its side.
    return (IsCrtItemExist || IsTopDropPossible) && IsCondItemDrop();
}

// ---------------------------------------------------------------- moves

void Board::ItemDrop(Board* from, bool side) {
    if (!from || !from->m_Item || from == this) return;
    Item* it = from->m_Item;
    // The piece changes cells before its animation runs, so the rest of the same walk already sees
    // the source as empty and this cell as filled.
    from->m_Item = nullptr;
    m_Item = it;
    it->m_Board = this;
    ItemDropAnim(false, side);
}

void Board::ItemDropAnim(bool create, bool side) {
    if (!m_Item) return;
    m_DropAnim = true;
    Item* it = m_Item;
    it->DropAnim(GetBoardPos(), create, side, this, [this, it] {
        // The piece may have moved on or been replaced before the callback, and then this arrival
        // no longer concerns the cell.
        if (m_Item == it) OnDropArrive();
    }, Drop_Dir());
}

// The end of a drop: pick the source for the next piece, ask for a match check, and clear the flag
// that IsDropEnd waits for.
void Board::OnDropArrive() {
    ChangeDropDir();
    m_MatchingCheck = true;
    m_DropAnim = false;
}

// ---------------------------------------------------------------- spawning

namespace {
// the stage pieces an entry cell may make, in the order they are tried
Item* SpawnStagePiece(Board* c, bool istop) {
    ItemManager* mgr = ItemManager::Instance;
    // CreatFoodItem puts the piece on the cell itself, so the result is read back from m_Item.
    if (MissionManager::Instance && MissionManager::Instance->CreatFoodItem(c, istop)) return c->m_Item;
    if (!mgr) return nullptr;
    if (mgr->IsCreateSpiral(c, istop)) return c->GenItem(ItemType::Spiral, ColorType::None, 0, true, false, false);
    if (mgr->IsCreateDonut(c)) return c->GenItem(ItemType::Donut, ColorType::None, 0, true, false, false);
    if (mgr->IsCreateTimeBomb(c, istop)) return c->GenItem(ItemType::TimeBomb, ColorType::Rnd, 0, true, false, false);
    if (mgr->IsCreateMystery(c)) return c->GenItem(ItemType::Mystery, ColorType::Rnd, 0, true, false, false);
    if (mgr->IsCreateChameleon(c)) return c->GenItem(ItemType::Chameleon, ColorType::Rnd, 0, true, false, false);
    if (mgr->IsCreateKey(c, istop)) return c->GenItem(ItemType::Key, ColorType::Rnd, 0, true, false, false);
    return nullptr;
}
}  // namespace

// Makes a new piece on this cell if the stage lets it spawn: first the tutorial's fixed colours,
// then a stage piece, then a normal one of random colour.
bool Board::TopSpawnItem() {
    if (!m_CSD || !IsSpawnLine(m_CSD->defaultSpawnLine, m_CSD->defaultSpawnLineY)) return false;
    Item* made = nullptr;
    if (isTutorialSeed) {
        if (!List_Seed.empty()) {
            ColorType seed = List_Seed.front();
            // The list is shared by all cells, so seeds are used up in spawn order across the
            // board. With two seeds the second spawn empties the list and clears the flag, and the
            // third piece is chosen the usual way.
            List_Seed.erase(List_Seed.begin());
            made = GenItem(ItemType::Normal, seed, 0, true, false, false);
        }
        if (List_Seed.empty()) isTutorialSeed = false;
    }
    if (!made) made = SpawnStagePiece(this, true);
    if (!made) made = GenItem(ItemType::Normal, ColorType::Rnd, 0, true, false, false);
    if (!made) return false;
    ItemDropAnim(true, false);
    return true;
}

// Supplies this cell from a warp or a creator at top. False means that top is neither, or has
// nothing to give, and the caller may try a plain drop.
bool Board::CreatorSpawnItem(Board* top) {
    if (!top) return false;
    if (m_IsWarpOutBoard) {
        if (!top->IsNowItemDrop()) return false;
        WarpOutItemCreate(top);
        return true;
    }
    // Such a source makes nothing of its own: this cell acts as an entry and needs the spawn line
    // marks.
    if (top->m_IsCreatorEmpty) return TopSpawnItem();

    ItemManager* mgr = ItemManager::Instance;
    MissionManager* mission = MissionManager::Instance;
    // Wrapped as functions so that a creator of two kinds asks for the second only when the first
    // made nothing.
    auto food = [&]() -> Item* { return mission && mission->CreatFoodItem(this, false) ? m_Item : nullptr; };
    auto spiral = [&]() -> Item* {
        return mgr && mgr->IsCreateSpiral(this, false) ? GenItem(ItemType::Spiral, ColorType::None, 0, true, false, false)
                                                      : nullptr;
    };
    auto timeBomb = [&]() -> Item* {
        return mgr && mgr->IsCreateTimeBomb(this, false)
                   ? GenItem(ItemType::TimeBomb, ColorType::Rnd, 0, true, false, false)
                   : nullptr;
    };
    auto key = [&]() -> Item* {
        return mgr && mgr->IsCreateKey(this, false) ? GenItem(ItemType::Key, ColorType::Rnd, 0, true, false, false)
                                                   : nullptr;
    };

    PanelType layer;
    Item* made = nullptr;
    if (top->m_IsCreatorFood) {
        layer = PanelType::Creator_Food;
        made = food();
    } else if (top->m_IsCreatorSprial) {
        layer = PanelType::Creator_Sprial;
        made = spiral();
    } else if (top->m_IsCreatorTimeBomb) {
        layer = PanelType::Creator_TimeBomb;
        made = timeBomb();
    } else if (top->m_IsCreatorFoodSprial) {
        layer = PanelType::Creator_Food_Sprial;
        if (!(made = food())) made = spiral();
    } else if (top->m_IsCreatorFoodTimeBomb) {
        layer = PanelType::Creator_Food_TimeBomb;
        if (!(made = food())) made = timeBomb();
    } else if (top->m_IsCreatorSprialTimeBomb) {
        layer = PanelType::Creator_Sprial_TimeBomb;
        if (!(made = spiral())) made = timeBomb();
    } else if (top->m_IsCreatorKey) {
        layer = PanelType::Creator_Key;
        made = key();
    } else if (top->m_IsCreatorKeyFood) {
        layer = PanelType::Creator_Key_Food;
        if (!(made = key())) made = food();
    } else if (top->m_IsCreatorKeyTimeBomb) {
        layer = PanelType::Creator_Key_TimeBomb;
        if (!(made = key())) made = timeBomb();
    } else {
        return false;
    }
    // A creator with no special piece due still keeps the line supplied with a normal one.
    if (!made) made = GenItem(ItemType::Normal, ColorType::Rnd, 0, true, false, false);
    if (!made) return false;
    if (Panel* p = top->GetPanel(layer)) p->AddAction();
    ItemDropAnim(true, false);
    return true;
}

// The new piece appears on this cell, not on the creator beside the hole.
bool Board::CreatorSpawnItem_Side(Board* side) {
    if (!side || !side->m_IsCreatorEmpty) return false;
    return TopSpawnItem();
}

// ---------------------------------------------------------------- warps

void Board::WarpOutItemCreate(Board* top) {
    Item* src = top ? top->m_Item : nullptr;
    if (!src) return;
    // A warp is shown with two pieces: a copy slides out of the exit while the original sinks into
    // the entrance.
    Item* copy = GenItem(src->m_ItemType, src->m_Color, src->m_Value, false, false, true);
    if (copy) {
        copy->m_ItemDrop.Copy(src->m_ItemDrop);
        copy->m_WarpPassCount = src->m_WarpPassCount + 1;
        Vector3 at = GetBoardPos();
        // Starts one cell width upstream of the exit. With supply from above the warp vector is
        // (0, -w, 0.02), so the copy begins at y + w and moves down into the cell.
        copy->transform()->SetPosition(at - GetWarpDropVector());
        m_DropAnim = true;
        Vector3 dest{at.x, at.y, at.z + 0.01f};
        copy->DropAnim(dest, false, false, this, [this, copy] {
            if (m_Item != copy) return;
            m_MatchingCheck = true;
            m_DropAnim = false;
            // The slide ends 0.01 off in depth, so the copy is set to the cell's exact position on
            // arrival.
            copy->transform()->SetPosition(GetBoardPos());
        }, Drop_Dir());
    }
    WarpInItemDestroy(top);
}

void Board::WarpInItemDestroy(Board* top) {
    Item* src = top ? top->m_Item : nullptr;
    if (!src) return;
    // the entrance lets go at once; the piece sinks into the warp's mouth and goes
    top->m_Item = nullptr;
    Vector3 at = top->GetBoardPos();
    src->transform()->SetPosition({at.x, at.y, at.z + 0.01f});
    // No cell holds the piece any more, so this callback is what destroys it when the slide ends.
    src->DropAnim(at + top->GetWarpDropVector(), false, false, nullptr, [src] { src->Destroy(); }, Drop_Dir());
}
