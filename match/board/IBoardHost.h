#pragma once
#include <vector>

#include "core/ColorType.h"

class Board;

// What the cells ask of the stage controller while they refill and burst. MatchManager
// implements it and hands it to its BoardGrid (BoardGrid::m_Host); without a host the cells
// still refill and burst, and scores go nowhere. (The stage state the spawn rules read is
// IMatchStage's.)
class IBoardHost {
public:
    virtual ~IBoardHost() = default;

    // MatchManager::SetStep (Matching) unless the step machine is there already: every
    // finished hit puts the board back into matching, which makes cascades
    virtual void SetStepMatching() = 0;
    // MatchManager::ScoreTextShow: adds score to the stage score and floats it over the cell
    virtual void ScoreTextShow(int score, Board* at, ColorType color) = 0;
    // MatchManager::GetNormalItemBoards: up to cnt random cells with settled ordinary pieces
    virtual std::vector<Board*> GetNormalItemBoards(int /*cnt*/) { return {}; }
};
