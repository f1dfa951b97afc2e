/*
 * Joins the cells of a candy bar into one unit run by its anchor, the top-left part. Init makes
 * each part find its anchor and enter the anchor's candybarSet, so an anchor must be on the board
 * before its other parts are initialised. When a cage goes, CageFree scans the footprint and
 * StartReport launches Co_Report, which counts the bar once and removes its parts.
 */
#include "match/panels/CandyBarPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/panels/CandyBarCagePanel.h"

using P = PanelType;

namespace {
struct Bar {
    P anchor;
    int w, h;
    // parts in reading order (anchor first); the type numbers count down from the anchor
};
constexpr Bar kBars[] = {
    {P::CandyBar_R2V_A, 1, 2}, {P::CandyBar_R6V_A, 2, 3}, {P::CandyBar_R2_A, 2, 1},
    {P::CandyBar_R4_A, 2, 2},  {P::CandyBar_R6_A, 3, 2},
};
}  // namespace

CandyBarPanel::Size CandyBarPanel::Footprint(P anchor) {
    for (const Bar& b : kBars)
        if (b.anchor == anchor) return {b.w, b.h};
    return {};
}

// Turns the distance from the anchor's type number into column and row. In a 3 x 2 bar, a part
// four below the anchor has i = 4, so column 4 % 3 = 1 and row 4 / 3 = 1.
std::optional<std::pair<int, int>> CandyBarPanel::Offset(P part) {
    for (const Bar& b : kBars) {
        int i = (int)b.anchor - (int)part;
        if (i < 0 || i >= b.w * b.h) continue;
        return std::pair<int, int>{i % b.w, i / b.w};
    }
    return std::nullopt;
}

void CandyBarPanel::Init(Board* board, P type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(1);
    // a pooled anchor starts a new bar: no parts or report of an earlier one
    candybarSet.clear();
    routineCount = 0;
    topLeftPanel = nullptr;
    auto off = Offset(type);
    if (!off || !board) return;
    if (*off == std::pair<int, int>{0, 0}) {
        topLeftPanel = this;
    } else if (BoardGrid* grid = board->m_Grid) {
        // Stepping back by the offset lands on the anchor's cell.
        Board* at = grid->GetBoard(board->X - off->first, board->Y - off->second);
        for (Panel* p : at ? at->m_ListPanel : std::vector<Panel*>{})
            if (auto* bar = dynamic_cast<CandyBarPanel*>(p); bar && IsAnchor(bar->m_PanelType)) topLeftPanel = bar;
    }
    if (!topLeftPanel) {
        engine::Log::Warning("CandyBarPanel: part at " + std::to_string(board->Index()) + " has no bar to join");
        return;
    }
    topLeftPanel->candybarSet.push_back(this);
}

// Positions where the grid gives no board are skipped; a cage whose Defence has reached 0 no
// longer counts, even if still listed.
bool CandyBarPanel::CageFree() const {
    Size s = Footprint(m_PanelType);
    if (s.w == 0 || !m_Board || !m_Board->m_Grid) return false;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            Board* b = m_Board->m_Grid->GetBoard(m_Board->X + x, m_Board->Y + y);
            if (!b) continue;
            for (Panel* p : b->m_ListPanel)
                if (dynamic_cast<CandyBarCagePanel*>(p) && p->Defence > 0) return false;
        }
    return true;
}

void CandyBarPanel::StartReport() {
    // A second cage broken before the report has run must not count the bar twice.
    if (routineCount > 0) return;
    routineCount = 1;
    StartCoroutine(Co_Report());
}

engine::Routine CandyBarPanel::Co_Report() {
    // cages broken in the same frame wait for one another
    co_await engine::NextFrame{};
    Report(MissionType::CandyBar, MissionKind::CandyBar);
    routineCount = 0;
    IBoardHost* host = m_Board && m_Board->m_Grid ? m_Board->m_Grid->m_Host : nullptr;
    // The list is copied and emptied first, so removing parts cannot disturb the loop.
    const std::vector<CandyBarPanel*> parts = candybarSet;
    candybarSet.clear();
    // the anchor itself goes last: this routine runs on it
    for (CandyBarPanel* part : parts)
        if (part != this && part->m_Board) part->m_Board->PanelDestroy(part);
    // the freed cells take pieces again
    if (host) host->SetStepMatching();
    if (m_Board) m_Board->PanelDestroy(this);
}

void CandyBarPanel::OnDisable() {
    StopAllCoroutines();
    routineCount = 0;
}
