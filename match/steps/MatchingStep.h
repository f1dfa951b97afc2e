#pragma once
#include <vector>

#include "core/ItemType.h"
#include "match/steps/BaseStep.h"

class Board;
class IEatingPiece;

// One pass a frame until the board is still: collect food at its exits, refill, claim the
// matches of the flagged cells by the rules' priority and start their bursts, let rings take
// their pieces, count one combo per frame that matched; a still board hands over to the
// per-move steps.
class MatchingStep : public BaseStep {
public:
    using BaseStep::BaseStep;

    // something was claimed since the last combo count
    static inline bool MatchBrust = false;
    bool AllEnd = true;
    bool IsJamBoard = false;
    int var = 0;  // direction mask of the bomb test
    bool m_IsJellyMon = false;
    IEatingPiece* m_JellyMon = nullptr;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;

    void Drop();
    // the scan: levels 7 down to 0, flagged cells in list order; ends by starting the bursts
    void CheckMatchCondition(const std::vector<Board*>& cells);
    // the rule of one level; claims the match (and chooses the piece to make) when it holds
    bool SpecialItemCondition(Board* anchor, ItemType level, std::vector<Board*>& row, std::vector<Board*>& column,
                              std::vector<Board*>& square);
    void SetSpecialItem(Board* anchor, ItemType made, std::vector<Board*>& row, const std::vector<Board*>& column);
    // feeds a hungry eating piece in the match, else (for a special match) gathers the
    // pieces into the anchor
    void specialEffect(Board* anchor, const std::vector<Board*>& cells);

    // the match claimed by the last SpecialItemCondition that held
    const std::vector<Board*>& LastMatch() const { return m_Match; }

private:
    std::vector<Board*> m_Match;
    // the lines found at each cell, kept across the levels until a match changes the board
    struct Found {
        bool valid = false;
        std::vector<Board*> row, column, square;
    };
    std::vector<Found> m_Found;
    std::vector<size_t> m_Flagged;  // cells of the pass with a check pending
};
