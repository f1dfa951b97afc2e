/*
 * Draws a ring in one of six colours. A burst beside it starts a drop from that neighbour into the
 * ring's cell, after which the cell gets a line piece of the ring's colour, matching restarts and
 * the ring is removed.
 */
#include "match/panels/RingPanel.h"

#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/IMatchStage.h"
#include "match/pieces/Item.h"

void RingPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    // For a ring, def carries the colour, not a number of hits.
    SetColorSprite(def);
}

void RingPanel::SetColorSprite(int color) {
    if (color == (int)ColorType::Rnd) {
        const std::vector<ColorType>* inPlay = Stage() ? &Stage()->GetAppearColor() : nullptr;
        // The upper bound is exclusive: Range(1, 7) gives 1 to 6.
        color = inPlay && !inPlay->empty() ? (int)(*inPlay)[(size_t)engine::Random::Range(0, (int)inPlay->size())]
                                           : engine::Random::Range(1, 7);
    }
    // the loader refuses other values; a ring made by hand keeps a colour it can draw
    if (color < 1 || color > 6) color = 1;
    m_Color = (ColorType)color;
    if (m_SpriteRender && color <= (int)List_Sprite.size()) m_SpriteRender->SetSprite(List_Sprite[(size_t)color - 1]);
}

void RingPanel::Brust(Board* arroundRoot, Complete complete) {
    // A direct hit has no source cell, so it counts but starts no pull; complete doesn't wait for
    // the coroutine.
    if (arroundRoot && m_Board) StartCoroutine(Co_Pull(arroundRoot));
    if (complete) complete(true, this);
}

engine::Routine RingPanel::Co_Pull(Board* source) {
    Board* cell = m_Board;
    cell->m_ItemBrusting = true;
    cell->ItemDrop(source, false);
    while (cell->m_DropAnim) co_await engine::NextFrame{};
    if (auto* fx = Effects()) fx->ItemChangeEffect(CellPos());
    PlaySound("tm");
    ItemType line = engine::Random::Range(0, 2) == 0 ? ItemType::Line_Y : ItemType::Line_X;
    cell->GenItem(line, m_Color, 0, false, false, false);
    IBoardHost* host = cell->m_Grid ? cell->m_Grid->m_Host : nullptr;
    if (host) host->ScoreTextShow(DestoryScore, cell, m_Color);
    cell->m_MatchingCheck = true;
    cell->m_ItemBrusting = false;
    if (host) host->SetStepMatching();
    // Removal comes last because the steps above still read this panel's colour and score.
    cell->PanelDestroy(this);
}
