/*
 * Implements one cell of the 9 x 9 board: its place and neighbours, the piece and panel layers on
 * it, and the questions the drop and burst rules ask of them. Init empties the cell and resets its
 * state; DefaultPanel, GenPanel and GenSpecialPanel then build the stage's layers. Ordinary panels
 * go on the cell's own list, whose last entry is the top layer, while belts, warps and other
 * special panels go on lists shared by the cells and are cleared separately. A block over several
 * cells is one panel object listed by each of them, so its anchor cell has to be built first.
 */
#include "match/board/Board.h"

#include <algorithm>

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "match/board/BoardGrid.h"
#include "match/board/MatchDefine.h"
#include "match/panels/JellyKingPanel.h"

using engine::Vector3;

const Prefab& Board::Template() {
    static const Prefab prefab{"Board_Template",
                               [](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Board", parent);
                                   if (go) go->AddComponent<Board>();
                                   return go;
                               },
                               true};
    return prefab;
}

// ---------------------------------------------------------------- grid and neighbours


Vector3 Board::GetBoardPos() const { return transform()->position(); }

// Rows count downwards, so TOP is Y - 1. The links are stored pointers: X, Y and the other cells
// must be in place when this runs, and it has to run again if they change.
void Board::LinkNeighbours() {
    m_Near[(int)SQR_DIR::NONE] = nullptr;
    m_Near[(int)SQR_DIR::TOP] = At(X, Y - 1);
    m_Near[(int)SQR_DIR::BOTTOM] = At(X, Y + 1);
    m_Near[(int)SQR_DIR::LEFT] = At(X - 1, Y);
    m_Near[(int)SQR_DIR::RIGHT] = At(X + 1, Y);
    m_Near[(int)SQR_DIR::TOPRIGHT] = At(X + 1, Y - 1);
    m_Near[(int)SQR_DIR::TOPLEFT] = At(X - 1, Y - 1);
    m_Near[(int)SQR_DIR::BOTTOMLEFT] = At(X - 1, Y + 1);
    m_Near[(int)SQR_DIR::BOTTOMRIGHT] = At(X + 1, Y + 1);
}

// The index is a plain counter for loops over the four side neighbours, apart from the SQR_DIR
// values that index m_Near. Anything outside 0 to 3 gives null.
Board* Board::operator[](int i) const {
    switch (i) {
        case 0: return Top();
        case 1: return Bottom();
        case 2: return Right();
        case 3: return Left();
        default: return nullptr;
    }
}

// The list starts with this cell, and rimit counts it: 3 gives the cell and two more in that
// direction. Zero or less means no limit, so the walk ends at the first missing neighbour.
std::vector<Board*> Board::GetBoardDir(SQR_DIR dir, int rimit) const {
    std::vector<Board*> out{const_cast<Board*>(this)};
    // a straight walk leaves the 9 x 9 grid after at most 8 steps
    for (Board* b = (*this)[dir]; b && (rimit <= 0 || (int)out.size() < rimit); b = (*b)[dir]) out.push_back(b);
    return out;
}

namespace {
// cells of the square [x0, x1] x [y0, y1] clipped to the grid, row by row; ring only when asked
template <class At>
std::vector<Board*> Square(At at, long x0, long y0, long x1, long y1, bool onlyboundary) {
    std::vector<Board*> out;
    for (long y = std::max(y0, 0L); y <= std::min(y1, (long)MatchDefine::MaxY - 1); ++y)
        for (long x = std::max(x0, 0L); x <= std::min(x1, (long)MatchDefine::MaxX - 1); ++x) {
            // The ring is tested against the unclipped corners, so a side lying off the grid drops
            // out instead of sliding onto the edge. For cell (0, 0) and range 1 the corners are -1
            // and 1: (0, 0) is skipped, and (1, 0), (0, 1) and (1, 1) remain.
            if (onlyboundary && x != x0 && x != x1 && y != y0 && y != y1) continue;
            if (Board* b = at((int)x, (int)y)) out.push_back(b);
        }
    return out;
}
}  // namespace

// Range 0 gives the cell itself, with or without onlyboundary. The coordinates are widened to long
// before range is applied, which keeps a very large range from overflowing where long is wider
// than int.
std::vector<Board*> Board::GetBoardAround(int range, bool onlyboundary) const {
    auto at = [this](int x, int y) { return At(x, y); };
    return Square(at, (long)X - range, (long)Y - range, (long)X + range, (long)Y + range, onlyboundary);
}

// This cell is the top-left of a 2 x 2 block, hence the extra 1 on the right and bottom. Range 0
// gives the block's four cells; range 1 gives up to 16, or the 12 around the block as a ring.
std::vector<Board*> Board::GetBoardAround2X2(int range, bool onlyboundary) const {
    auto at = [this](int x, int y) { return At(x, y); };
    return Square(at, (long)X - range, (long)Y - range, (long)X + range + 1, (long)Y + range + 1, onlyboundary);
}

// The choice is kept as an index into PossibleDrop_Dirs, so it goes stale if that list changes. A
// direction the cell does not allow gives -1.
void Board::SetDrop_Dir(DROP_DIR dir) {
    auto it = std::find(PossibleDrop_Dirs.begin(), PossibleDrop_Dirs.end(), dir);
    SeleteDropIndex = it == PossibleDrop_Dirs.end() ? -1 : (int)(it - PossibleDrop_Dirs.begin());
}

// ---------------------------------------------------------------- set-up and tear-down

void Board::Init(int x, int y, const Stage& stage) {
    X = x;
    Y = y;
    // Only the address is kept, and FirstCellWithPanel reads through it later, so the stage has to
    // outlive its use by the cell.
    m_CSD = &stage;

    PossibleDrop_Dirs.clear();
    size_t idx = (size_t)Index();
    if (idx < stage.DropDirs.size()) PossibleDrop_Dirs = stage.DropDirs[idx];
    // List is a mark and not a direction, so it moves from the directions into the flag. A cell
    // with just {List} ends with the flag set and {U} as its directions; so does one without data,
    // but with the flag unset.
    isListDrop = std::erase(PossibleDrop_Dirs, DROP_DIR::List) > 0;
    // a cell marked only as a drop start still needs a side to receive from
    if (PossibleDrop_Dirs.empty()) PossibleDrop_Dirs.push_back(DROP_DIR::U);
    SeleteDropIndex = 0;

    // Rows count downwards while local y grows upwards, hence the minus sign.
    transform()->localPosition = {MatchDefine::BoardWidth * (float)x, -MatchDefine::BoardHeight * (float)y, 0};

    m_ItemBrusting = false;
    m_PanelBrusting = false;
    m_PanelBrusting_Ctn = 0;
    m_DropAnim = false;
    m_SideDrop = false;
    // The old piece and panels go back before the new stage's are made. Special panels are not on
    // the cell's own list and stay until SpecialPanelDestory.
    ItemDestroy();
    PanelDestroy();

    m_IsWarpInBoard = m_IsWarpOutBoard = false;
    m_WarpOutBoard = m_WarpInBoard = nullptr;
    m_IsCreatorEmpty = m_IsCreatorFood = m_IsCreatorSprial = m_IsCreatorTimeBomb = false;
    m_IsCreatorFoodSprial = m_IsCreatorFoodTimeBomb = m_IsCreatorSprialTimeBomb = false;
    m_IsCreatorKey = m_IsCreatorKeyFood = m_IsCreatorKeyTimeBomb = false;
    m_IsConveyerBeltBoard = m_IsCakeBoard = m_IsJamBoard = m_IsRingBoard = false;

    // per-hit state of a stage left mid-way must not leak into the next one
    m_NextItemType = ItemType::None;
    m_isMatchBrust = false;
    m_MatchingCheck = false;
    _drop = nullptr;
    Side = nullptr;
    IsCrtItemExist = false;
    IsTopDropPossible = true;
    CoveyerItem = nullptr;
    List_Around.clear();
    ScoreShowing = false;
    m_BrustScore = 0;
    m_ItemScoreDelay = m_PanelScoreDelay = false;
    m_BrustWaiting = 0;

    StopAllCoroutines();
    // delayed hits of the last stage wait on tween intervals, not on the cell's routines
    engine::Tweens::Kill(this);
    Side_Dir = engine::Random::Range(0, 2) == 0 ? SQR_DIR::TOPLEFT : SQR_DIR::TOPRIGHT;
}

// Depth follows the type's number: 25 lies at 0.25. Zero and negative types are shifted by another
// -0.5, so 0 lies at -0.5 and -3 at -0.53, apart from the positive ones.
float Board::PanelDepth(PanelType t) {
    float v = (float)(int)t / 100.f;
    return (int)t > 0 ? v : v - 0.5f;
}

void Board::PlaceLayer(Panel* p, PanelType type, Vector3 offset, float rotation) {
    auto* t = p->transform();
    t->localPosition = {offset.x, offset.y, PanelDepth(type) + offset.z};
    // Set even when it is 0, because a panel from the pool may still carry the turn of its last
    // use.
    t->localRotationZ = rotation;
}

// The floor panel is held outside m_ListPanel, so the rule queries below do not see it. If no
// template is found, the present floor stays.
Panel* Board::DefaultPanel(PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel* p = Panel::Make(type, transform());
    if (!p) {
        engine::Log::Error("Board: no panel template for " + JsonMapper::EnumName(type));
        return nullptr;
    }
    // a second floor record replaces the first instead of leaking it
    if (m_DefaultPanel && m_DefaultPanel != p) ObjectPool::Return(m_DefaultPanel->gameObject);
    PlaceLayer(p, type);
    p->Init(this, type, def, val, addInfo);
    m_DefaultPanel = p;
    return p;
}

Panel* Board::GenPanel(PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    // shared blocks: the later cells list the anchor's object
    if (type == PanelType::JellyKing && val != Index()) {
        Board* anchor = m_Grid ? m_Grid->GetBoard(val) : nullptr;
        Panel* shared = anchor ? anchor->GetPanel(PanelType::JellyKing) : nullptr;
        if (!shared) {
            engine::Log::Warning("Board: jelly king at " + std::to_string(Index()) + " has no anchor at " +
                                 std::to_string(val));
            return nullptr;
        }
        m_ListPanel.push_back(shared);
        return shared;
    }
    if (type == PanelType::JewelTree_B || type == PanelType::JewelTree_C || type == PanelType::JewelTree_D) {
        // The tree's A part is the top-left cell: B finds it to the left, C above and D
        // diagonally. Building in index order makes A first, as the lookup requires.
        Board* anchor = type == PanelType::JewelTree_B ? Left() : type == PanelType::JewelTree_C ? Top() : TopLeft();
        Panel* shared = anchor ? anchor->GetPanel(PanelType::JewelTree_A) : nullptr;
        if (!shared) {
            engine::Log::Warning("Board: " + JsonMapper::EnumName(type) + " at " + std::to_string(Index()) +
                                 " has no jewel tree to join");
            return nullptr;
        }
        // The same object is now on several lists, so its flags count in the rule queries of each
        // of these cells. To remove it, use PanelDestroy(Panel*), which takes it off the other
        // lists too.
        m_ListPanel.push_back(shared);
        return shared;
    }

    Panel* p = Panel::Make(type, transform());
    if (!p) {
        engine::Log::Error("Board: no panel template for " + JsonMapper::EnumName(type));
        return nullptr;
    }
    PlaceLayer(p, type);
    p->Init(this, type, def, val, addInfo);
    // Appending makes this the top layer, the one the burst queries look at, so the order of
    // GenPanel calls is the stacking order.
    m_ListPanel.push_back(p);

    switch (type) {
        case PanelType::Jam: m_IsJamBoard = true; break;
        case PanelType::Creator_Empty: m_IsCreatorEmpty = true; break;
        case PanelType::Cake_A:
        case PanelType::Cake_B:
        case PanelType::Cake_C:
        case PanelType::Cake_D: m_IsCakeBoard = true; break;
        case PanelType::MagicColor: m_ListMagicColorBoard.push_back(this); break;
        case PanelType::Ring:
            m_IsRingBoard = true;
            m_ListRingPanel.push_back(p);
            break;
        case PanelType::Bottle_Cage: m_ListBottlePanel.push_back(p); break;
        case PanelType::Creator_Food: m_IsCreatorFood = true; break;
        case PanelType::Creator_Sprial: m_IsCreatorSprial = true; break;
        case PanelType::Creator_TimeBomb: m_IsCreatorTimeBomb = true; break;
        case PanelType::Creator_Food_Sprial: m_IsCreatorFoodSprial = true; break;
        case PanelType::Creator_Food_TimeBomb: m_IsCreatorFoodTimeBomb = true; break;
        case PanelType::Creator_Sprial_TimeBomb: m_IsCreatorSprialTimeBomb = true; break;
        case PanelType::Creator_Key: m_IsCreatorKey = true; break;
        case PanelType::Creator_Key_Food: m_IsCreatorKeyFood = true; break;
        case PanelType::Creator_Key_TimeBomb: m_IsCreatorKeyTimeBomb = true; break;
        default: break;
    }
    // Called once the king is on this cell's list, so a lookup from the other cells of its block
    // can already find it here.
    if (type == PanelType::JellyKing)
        if (auto* king = dynamic_cast<JellyKingPanel*>(p)) king->SetJellyKingBoards();
    return p;
}

// Searches the stage data and not the built panels, so a warp finds its partner's cell even before
// the partner is made. The position in the data is the cell index, and the lowest match wins.
Board* Board::FirstCellWithPanel(PanelType type, int value) const {
    if (!m_CSD || !m_Grid) return nullptr;
    for (size_t i = 0; i < m_CSD->panels.size(); ++i)
        for (const PanelData& d : m_CSD->panels[i].listinfo)
            if (d.paneltype == type && d.value == value) return m_Grid->GetBoard((int)i);
    return nullptr;
}

Panel* Board::GenSpecialPanel(PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    constexpr float kEdge = MatchDefine::BoardWidth / 2;
    // the cell's outgoing edge and the turn of a marker, by the cell's drop direction
    Vector3 edge{0, -kEdge, 0};
    float turn = 0;
    switch (Drop_Dir()) {
        case DROP_DIR::D: edge = {0, kEdge, 0}; turn = 180; break;
        case DROP_DIR::L: edge = {kEdge, 0, 0}; turn = 90; break;
        case DROP_DIR::R: edge = {-kEdge, 0, 0}; turn = -90; break;
        default: break;
    }

    // Types are checked before Panel::Make, so an unsupported one does not take an object that
    // nothing would then hold.
    switch (type) {
        case PanelType::ConveyerBelt:
        case PanelType::JellyBearStart:
        case PanelType::FoodArrive:
        case PanelType::Warp_In:
        case PanelType::Warp_Out: break;
        default:
            engine::Log::Error("특수한 패널 추가 ..");
            return nullptr;
    }
    Panel* p = Panel::Make(type, transform());
    if (!p) {
        engine::Log::Error("Board: no panel template for " + JsonMapper::EnumName(type));
        return nullptr;
    }
    switch (type) {
        case PanelType::ConveyerBelt:
            PlaceLayer(p, type);
            p->Init(this, type, def, val, addInfo);
            m_ListConveyerBeltPanel.push_back(p);
            m_IsConveyerBeltBoard = true;
            break;
        case PanelType::JellyBearStart:
            p->transform()->localPosition = {0, -0.3f, -0.83f};
            p->transform()->localRotationZ = 0;
            p->Init(this, type, def, val, addInfo);
            m_ListBearStartPanel.push_back(p);
            break;
        case PanelType::FoodArrive:
            PlaceLayer(p, type, edge, turn);
            p->Init(this, type, def, val, addInfo);
            m_ListFoodArvPanel.push_back(p);
            break;
        case PanelType::Warp_In:
            PlaceLayer(p, type, edge, turn);
            p->Init(this, type, def, val, addInfo);
            m_ListWarpPanel.push_back(p);
            m_IsWarpInBoard = true;
            m_WarpOutBoard = FirstCellWithPanel(PanelType::Warp_Out, val);
            // Only entrances are counted, so a warp pair adds 1. WarpPassUsedUp uses the total as
            // the limit on a piece's passes.
            ++m_WarpCount;
            break;
        default:  // Warp_Out
            // The exit sits on the incoming edge, the negated offset, because a piece enters the
            // cell there.
            PlaceLayer(p, type, -edge, turn);
            p->Init(this, type, def, val, addInfo);
            m_ListWarpPanel.push_back(p);
            m_IsWarpOutBoard = true;
            m_WarpInBoard = FirstCellWithPanel(PanelType::Warp_In, val);
            break;
    }
    return p;
}

// Only the pointers are dropped; the ring and bottle panels are still on their cells' lists and go
// back to the pool from there.
void Board::AddMgrVarClear() {
    m_ListMagicColorBoard.clear();
    m_ListBottlePanel.clear();
    m_ListRingPanel.clear();
}

// These lists are the special panels' only holders here, so this is where the panels are returned.
// The warp count starts again at 0, or the next stage's entrances would add to the old total.
void Board::SpecialPanelDestory() {
    m_WarpCount = 0;
    for (auto* list : {&m_ListWarpPanel, &m_ListFoodArvPanel, &m_ListBearStartPanel, &m_ListConveyerBeltPanel}) {
        for (Panel* p : *list) ObjectPool::Return(p->gameObject);
        list->clear();
    }
}

void Board::ClearRegistries() {
    AddMgrVarClear();
    m_WarpCount = 0;
    m_ListWarpPanel.clear();
    m_ListFoodArvPanel.clear();
    m_ListBearStartPanel.clear();
    m_ListConveyerBeltPanel.clear();
    isTutorialSeed = false;
    List_Seed.clear();
}

void Board::OnDestroy() {
    // the cells go only with their scene: what the registries point at is going too
    ClearRegistries();
}

void Board::ItemDestroy() {
    if (m_Item) {
        m_Item->Destroy();
        m_Item = nullptr;
    }
    m_DropAnim = false;
}

void Board::PanelDestroy() {
    if (m_DefaultPanel) ObjectPool::Return(m_DefaultPanel->gameObject);
    m_DefaultPanel = nullptr;
    for (Panel* p : m_ListPanel) ObjectPool::Return(p->gameObject);
    m_ListPanel.clear();
}

// Takes the first, and so lowest, panel of the type off this cell; nothing happens when there is
// none.
void Board::PanelDestroy(PanelType type) {
    auto it = std::find_if(m_ListPanel.begin(), m_ListPanel.end(), [type](Panel* p) { return p->m_PanelType == type; });
    if (it == m_ListPanel.end()) return;
    ObjectPool::Return((*it)->gameObject);
    m_ListPanel.erase(it);
}

void Board::PanelDestroy(Panel* panel) {
    if (!panel) return;
    // a shared layer leaves every cell before it goes back to the pool
    for (Board* b : panel->SharedCells())
        if (b != this) std::erase(b->m_ListPanel, panel);
    ObjectPool::Return(panel->gameObject);
    auto it = std::find(m_ListPanel.begin(), m_ListPanel.end(), panel);
    if (it != m_ListPanel.end()) m_ListPanel.erase(it);
}

// ---------------------------------------------------------------- lookups

Panel* Board::GetPanel(PanelType type) const {
    for (Panel* p : m_ListPanel)
        if (p->m_PanelType == type) return p;
    return nullptr;
}

bool Board::HasCandyBarPanel() const {
    for (Panel* p : m_ListPanel) {
        // Both ends of the range count, so a type numbered 60 or 79 matches.
        int t = (int)p->m_PanelType;
        if (t >= 60 && t <= 79) return true;
    }
    return false;
}

Panel* Board::GetConveyerBeltPanel() const {
    // The belt list is shared by the cells, so the panel is picked by the cell it belongs to.
    for (Panel* p : m_ListConveyerBeltPanel)
        if (p->m_Board == this) return p;
    return nullptr;
}

// ---------------------------------------------------------------- rule queries

bool Board::All(bool Panel::*flag) const {
    // With no panels this is true, whereas Any is false: a bare cell passes whatever has to hold
    // for its layers.
    return std::all_of(m_ListPanel.begin(), m_ListPanel.end(), [flag](Panel* p) { return p->*flag; });
}

bool Board::Any(bool Panel::*flag) const {
    return std::any_of(m_ListPanel.begin(), m_ListPanel.end(), [flag](Panel* p) { return p->*flag; });
}

bool Board::IsPanelCage() const {
    // A cage is a layer that lets a piece be in the cell but keeps it from falling; one such layer
    // is enough.
    return std::any_of(m_ListPanel.begin(), m_ListPanel.end(), [](Panel* p) { return p->ItemExist && !p->ItemDrop; });
}

bool Board::IsPanelFixed() const {
    // One layer that admits no piece and cannot be destroyed makes the cell fixed, whatever lies
    // above or below it.
    return std::any_of(m_ListPanel.begin(), m_ListPanel.end(),
                       [](Panel* p) { return !p->ItemExist && !p->PanelDestroy; });
}

bool Board::IsPanelNeverMission() const {
    return std::any_of(m_ListPanel.begin(), m_ListPanel.end(),
                       [](Panel* p) { return !p->TogetherMission && !p->PanelDestroy; });
}

bool Board::IsPanelBrustDestroy() const {
    // Only the top layer is asked: it has to take bursts and be destroyable. Layers beneath it
    // count once they are on top.
    return !m_ListPanel.empty() && m_ListPanel.back()->PanelBrust && m_ListPanel.back()->PanelDestroy;
}

bool Board::IsNowPanelBrust() const { return !m_ListPanel.empty() && m_ListPanel.back()->PanelBrust; }

// Applies on warp entrances only and stops a piece from circling through warps forever: with two
// entrances on the board, a piece that has passed twice no longer drops from one.
bool Board::WarpPassUsedUp() const { return m_IsWarpInBoard && m_Item && m_Item->m_WarpPassCount >= m_WarpCount; }

// Asks about this moment, so a burst or a running drop animation rules the cell out.
bool Board::IsNowItemDrop() const {
    return !m_ItemBrusting && !m_DropAnim && IsItemDrop() && IsPanelItemDrop() && !WarpPassUsedUp();
}

// Leaves out the burst and animation state and asks what the cell allows in principle. An empty
// cell passes if its panels let pieces in and through; an occupied one also needs a piece that can
// drop and has warp passes left.
bool Board::IsCondItemDrop() const {
    if (!IsPanelItemExist() || !IsPanelItemDrop()) return false;
    return !m_Item || (m_Item->Drop && !WarpPassUsedUp());
}
