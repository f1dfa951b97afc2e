/*
 * Lays the checkered floor by choosing sprite 0 or 1 from the cell's parity.
 */
#include "match/panels/DefaultPanel.h"

#include "engine/SpriteRenderer.h"
#include "match/board/Board.h"

void DefaultPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    if (!board || !m_SpriteRender || List_Sprite.empty()) return;
    // The mask holds for negative differences too: X 1, Y 2 gives -1 & 1 = 1.
    size_t i = (size_t)((board->X - board->Y) & 1);
    if (i < List_Sprite.size()) m_SpriteRender->SetSprite(List_Sprite[i]);
}
