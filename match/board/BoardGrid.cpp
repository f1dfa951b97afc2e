/*
 * Builds the cells of the match board, loads a stage into them and drives their refill. Create
 * must run first, then SetStage; the drop starts are worked out from the directions and fixed
 * panels the cells then have. Each start is the downstream end of a supply line, and GravityDrop
 * calls the cells' upstream walk from there. The cells move the pieces themselves, while the grid
 * decides where walks begin and answers questions about the whole board.
 */
#include "match/board/BoardGrid.h"

#include <algorithm>

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/board/Board.h"
#include "match/board/GravityDisplayer.h"
#include "match/board/MatchDefine.h"

BoardGrid::~BoardGrid() = default;

// Builds the cells once; a second call does nothing. If one cell cannot be made, the list is
// emptied again, so the grid has either all its cells or none.
void BoardGrid::Create(engine::Transform* field) {
    if (!m_ListBoard.empty()) return;
    for (int i = 0; i < MatchDefine::MaxX * MatchDefine::MaxY; ++i) {
        Board* b = nullptr;
        if (ObjectPool::Instance) {
            b = ObjectPool::Instance->GetObject<Board>(&Board::Template(), field);
        } else if (auto* go = Board::Template().build(field)) {
            b = go->GetComponent<Board>();
        }
        if (!b) {
            engine::Log::Error("BoardGrid: cannot make the cells");
            std::vector<Board*> made;
            made.swap(m_ListBoard);
            for (Board* m : made) m->LinkNeighbours();  // none: the grid has no cells
            return;
        }
        b->m_Grid = this;
        if (!b->m_GravityDisplayer) GravityDisplayer::AddTo(b);
        // Cells lie row by row: index MaxX + 2 becomes X = 2, Y = 1. BoardSetting and PanelSetting
        // rely on this order.
        b->X = i % MatchDefine::MaxX;
        b->Y = i / MatchDefine::MaxX;
        m_ListBoard.push_back(b);
    }
    // Linked in a second pass, because a cell's neighbours may come later in the list.
    for (Board* b : m_ListBoard) b->LinkNeighbours();
}

void BoardGrid::BoardSetting(const Stage& stage) {
    for (int i = 0; i < (int)m_ListBoard.size(); ++i)
        m_ListBoard[i]->Init(i % MatchDefine::MaxX, i / MatchDefine::MaxX, stage);
    // These values belong to the Board class rather than to one cell, so they are reset once,
    // after the loop, and do not carry over from the stage before.
    Board::AddMgrVarClear();
    Board::SpecialPanelDestory();
    Board::isTutorialSeed = false;
    Board::List_Seed.clear();
}

void BoardGrid::PanelSetting(const Stage& stage) {
    m_OutlinePoints.clear();
    for (int i = 0; i < (int)m_ListBoard.size() && i < (int)stage.panels.size(); ++i) {
        Board* b = m_ListBoard[i];
        for (const PanelData& d : stage.panels[i].listinfo) {
            int t = (int)d.paneltype;
            // These types go through GenSpecialPanel instead of the normal layer call. The range
            // test includes both ends, -33 and -30.
            if ((t >= -33 && t <= -30) || d.paneltype == PanelType::ConveyerBelt) {
                b->GenSpecialPanel(d.paneltype, d.defence, d.value, d.addData);
            } else if (d.paneltype == PanelType::Default_Full) {
                b->DefaultPanel(d.paneltype, d.defence, d.value, d.addData);
                m_OutlinePoints.push_back({b->X, b->Y});
            } else {
                b->GenPanel(d.paneltype, d.defence, d.value, d.addData);
            }
        }
    }
}

void BoardGrid::SetStage(const Stage& stage) {
    // Must come before the panels: it clears the special panels, which would remove those just
    // laid if the order were reversed.
    BoardSetting(stage);
    PanelSetting(stage);
}

// ---------------------------------------------------------------- drop graph and refill

bool BoardGrid::IsCheckSameDirection(const std::vector<DROP_DIR>& dirs, DROP_DIR dir) {
    return std::find(dirs.begin(), dirs.end(), dir) != dirs.end();
}

// Follows a line downstream from b and collects the cells where it ends. It branches wherever
// several neighbours receive from the same cell.
void BoardGrid::FindListDropBoards(Board* b, std::vector<Board*>& ends, std::vector<const Board*>& seen) const {
    if (std::find(seen.begin(), seen.end(), b) != seen.end()) return;  // the line came round
    seen.push_back(b);
    size_t first = ends.size();
    bool endedAtWarp = false;
    for (int i = 0; i < 4; ++i) {
        Board* n = (*b)[i];
        if (!n || b->IsPanelFixed() || n->IsPanelFixed()) continue;
        if (n->PossibleDrop_Dirs.size() >= 2) {
            // a cell of several directions starts lines of its own
            if (IsCheckSameDirection(n->PossibleDrop_Dirs, b->Drop_Dir())) ends.push_back(b);
            continue;
        }
        if (n->Drop() != b) continue;
        if (n->m_IsWarpOutBoard && n->Drop_Dir() != b->Drop_Dir()) continue;
        // pieces leave an entrance through its warp, not on to a cell in the same direction
        if (b->m_IsWarpInBoard && n->Drop_Dir() == b->Drop_Dir()) continue;
        // A warp exit is fed through its warp, so b counts as an end here although the search goes
        // on past it. The flag stops several exits from adding b more than once.
        if (n->m_IsWarpOutBoard && !endedAtWarp) {
            ends.push_back(b);
            endedAtWarp = true;
        }
        FindListDropBoards(n, ends, seen);
    }
    if (b->m_IsWarpInBoard && b->m_WarpOutBoard && !b->m_WarpOutBoard->IsPanelFixed())
        FindListDropBoards(b->m_WarpOutBoard, ends, seen);
    // Nothing further down added an end, so the line stops at b itself.
    if (ends.size() == first) ends.push_back(b);
}

std::vector<Board*> BoardGrid::FindListDropBoards(Board* b) const {
    std::vector<Board*> ends;
    std::vector<const Board*> seen;
    if (b) FindListDropBoards(b, ends, seen);
    return ends;
}

// Cells the stage marks with isListDrop are used as they are. Only when there are none are the
// starts worked out from the graph.
void BoardGrid::GetBoardDropStartSetting() {
    GravityDisplayer::useDefaultGravity = true;
    m_ListDropStart.clear();
    for (Board* b : m_ListBoard)
        if (b->isListDrop) m_ListDropStart.push_back(b);
    if (m_ListDropStart.empty()) {
        for (Board* b : m_ListBoard) {
            if (b->IsPanelFixed()) continue;
            if (b->PossibleDrop_Dirs.size() >= 2) m_ListDropStart.push_back(b);
            // b heads a line if its source is missing, fixed or has several directions. The starts
            // are the ends of that line, because the refill walks upstream. Several heads can lead
            // to one end, hence the check for duplicates.
            Board* s = b->Drop();
            if (!s || s->IsPanelFixed() || s->PossibleDrop_Dirs.size() >= 2)
                for (Board* e : FindListDropBoards(b))
                    if (std::find(m_ListDropStart.begin(), m_ListDropStart.end(), e) == m_ListDropStart.end())
                        m_ListDropStart.push_back(e);
        }
        engine::Log::Info("★★★★★★★ LineCount ★★★★★★★ " + std::to_string(m_ListDropStart.size()));
    }
    GetGravitySetting();
}

// A head has no source other than missing neighbours and creator-empty cells. A cell with an empty
// source list also counts.
void BoardGrid::GetGravitySetting() {
    m_ListDropHead.clear();
    for (Board* b : m_ListBoard) {
        auto drops = b->Drops();
        if (std::all_of(drops.begin(), drops.end(), [](Board* d) { return !d || d->m_IsCreatorEmpty; }))
            m_ListDropHead.push_back(b);
    }
    engine::Log::Info("★★★★★★★ ListDropHead ★★★★★★★ " + std::to_string(m_ListDropHead.size()));
}

void BoardGrid::GravityDrop() {
    // A walk acts only at cells waiting for a piece (it draws, spawns and moves nothing
    // elsewhere), and most frames of a cascade have none: then there is nothing to walk.
    if (!walkStillLines &&
        std::none_of(m_ListBoard.begin(), m_ListBoard.end(), [](const Board* b) { return b->IsNowItemEmpty(); }))
        return;
    // a start's walk may spawn and move pieces, never add or drop cells: the list stands
    for (size_t i = 0; i < m_ListDropStart.size(); ++i)
        if (walkStillLines || m_ListDropStart[i]->DropLineWaits()) m_ListDropStart[i]->GravityDropItemRow(nullptr);
}

// True when no cell is waiting for a piece to arrive; pieces sinking into a warp entrance are not
// counted.
bool BoardGrid::IsDropEnd() const {
    return std::none_of(m_ListBoard.begin(), m_ListBoard.end(), [](const Board* b) { return b->m_DropAnim; });
}

// Counts pieces whose type number lies between first and last, both included. Passing the same
// type twice counts that type alone.
int BoardGrid::LiveCount(ItemType first, ItemType last) const {
    int n = 0;
    for (const Board* b : m_ListBoard)
        if (b->m_Item && (int)b->m_Item->m_ItemType >= (int)first && (int)b->m_Item->m_ItemType <= (int)last) ++n;
    return n;
}
