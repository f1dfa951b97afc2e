/*
 * Ties the cells of a 2 x 2 king to one anchor part, which Init looks up through val, the anchor's
 * cell index.
 */
#include "match/panels/JellyKingPanel.h"

#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/effects/EffectManager.h"

void JellyKingPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    jellyKingBoardSet.clear();
    topLeftPanel = this;
    // The anchor has to be on its cell before the other parts are set up: a part that finds no
    // king there stays its own anchor.
    if (board && board->m_Grid && val != board->Index())
        if (Board* anchor = board->m_Grid->GetBoard(val))
            if (auto* king = anchor->GetPanel<JellyKingPanel>()) topLeftPanel = king;
    SetSprite(def);
}

void JellyKingPanel::SetJellyKingBoards() {
    jellyKingBoardSet.clear();
    if (!m_Board) return;
    // Neighbours off the board are left out, so at an edge the set holds fewer than four cells.
    for (Board* b : {m_Board, m_Board->Right(), m_Board->Bottom(), m_Board->BottomRight()})
        if (b) jellyKingBoardSet.push_back(b);
}

void JellyKingPanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->CakeEffect(CellPos(), 0);
    PlaySound("defense_destroy");
    // The callback gets the anchor, whichever part was hit.
    if (complete) complete(true, topLeftPanel ? topLeftPanel : this);
}
