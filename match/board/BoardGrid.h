#pragma once
#include <utility>
#include <vector>

#include "core/DROP_DIR.h"
#include "core/ItemType.h"
#include "core/Stage.h"
#include "engine/Transform.h"
#include "match/board/MatchDefine.h"

class Board;
class IBoardHost;

// The 81 cells of the game field in index order (x + 9 y) and the laying of a stage onto
// them. The stage controller owns one and reaches the cells through GetBoard.
class BoardGrid {
public:
    BoardGrid() = default;
    BoardGrid(const BoardGrid&) = delete;
    BoardGrid& operator=(const BoardGrid&) = delete;
    ~BoardGrid();

    std::vector<Board*> m_ListBoard;
    // (x, y) of every cell that got a floor tile, for the outline
    std::vector<std::pair<int, int>> m_OutlinePoints;

    // makes the 81 cells once, as pooled copies of Board::Template() under the field
    void Create(engine::Transform* field);
    // the cell at (x, y), none outside 0..8 (inline: the refill walks ask for neighbours often)
    Board* GetBoard(int x, int y) const {
        if (x < 0 || x >= MatchDefine::MaxX || y < 0 || y >= MatchDefine::MaxY) return nullptr;
        return GetBoard(x + MatchDefine::MaxX * y);
    }
    Board* GetBoard(int index) const {
        if (index < 0 || index >= (int)m_ListBoard.size()) return nullptr;
        return m_ListBoard[(size_t)index];
    }

    // stage start, first half: every cell re-initialised in index order, then the registries
    // emptied (the tutorial seed with them)
    void BoardSetting(const Stage& stage);
    // second half: every cell's stack laid in index order, each layer in file order
    void PanelSetting(const Stage& stage);
    // both
    void SetStage(const Stage& stage);

    // ---- drop graph and refill --------------------------------------------------------------
    // the stage controller the cells report to (none: scores and steps go nowhere)
    IBoardHost* m_Host = nullptr;
    // the downstream ends of the drop lines, from which every refill pass runs (may repeat a
    // cell: it then runs twice a pass); the upstream heads, where the gravity arrows start
    std::vector<Board*> m_ListDropStart;
    std::vector<Board*> m_ListDropHead;

    // after PanelSetting: the cells marked as drop starts, else the ends of every line; then
    // the heads
    void GetBoardDropStartSetting();
    // the downstream ends of the line through b
    std::vector<Board*> FindListDropBoards(Board* b) const;
    static bool IsCheckSameDirection(const std::vector<DROP_DIR>& dirs, DROP_DIR dir);
    // the heads: cells whose every source is off the grid or a creator-empty cell
    void GetGravitySetting();
    // one refill pass: every drop start in list order walks upstream. The Matching step runs
    // it every frame. A start whose line has no cell waiting for a piece is not walked (its
    // walk would change nothing); walkStillLines walks them all, for tests to compare.
    void GravityDrop();
    bool walkStillLines = false;
    // no piece is falling into any cell
    bool IsDropEnd() const;
    // pieces of kinds first..last on the cells
    int LiveCount(ItemType first, ItemType last) const;
    int LiveCount(ItemType type) const { return LiveCount(type, type); }

private:
    void FindListDropBoards(Board* b, std::vector<Board*>& ends, std::vector<const Board*>& seen) const;
};
