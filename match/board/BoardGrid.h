#pragma once
#include <utility>
#include <vector>

#include "core/Stage.h"
#include "engine/Transform.h"

class Board;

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
    // the cell at (x, y), none outside 0..8
    Board* GetBoard(int x, int y) const;
    Board* GetBoard(int index) const;

    // stage start, first half: every cell re-initialised in index order, then the registries
    // emptied (the tutorial seed with them)
    void BoardSetting(const Stage& stage);
    // second half: every cell's stack laid in index order, each layer in file order
    void PanelSetting(const Stage& stage);
    // both
    void SetStage(const Stage& stage);
};
