#include "match/board/BoardGrid.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/board/Board.h"
#include "match/board/MatchDefine.h"

BoardGrid::~BoardGrid() = default;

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
            m_ListBoard.clear();
            return;
        }
        b->m_Grid = this;
        b->X = i % MatchDefine::MaxX;
        b->Y = i / MatchDefine::MaxX;
        m_ListBoard.push_back(b);
    }
}

Board* BoardGrid::GetBoard(int x, int y) const {
    if (x < 0 || x >= MatchDefine::MaxX || y < 0 || y >= MatchDefine::MaxY) return nullptr;
    return GetBoard(x + MatchDefine::MaxX * y);
}

Board* BoardGrid::GetBoard(int index) const {
    if (index < 0 || index >= (int)m_ListBoard.size()) return nullptr;
    return m_ListBoard[index];
}

void BoardGrid::BoardSetting(const Stage& stage) {
    for (int i = 0; i < (int)m_ListBoard.size(); ++i)
        m_ListBoard[i]->Init(i % MatchDefine::MaxX, i / MatchDefine::MaxX, stage);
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
    BoardSetting(stage);
    PanelSetting(stage);
}
