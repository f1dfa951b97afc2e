#include "match/panels/EmptyPanel.h"

#include "engine/GameObject.h"
#include "match/board/MatchDefine.h"

void EmptyPanel::Awake() {
    Panel::Awake();
    m_Mask = transform()->Find("Mask");
}

void EmptyPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    // the mask lies in the cell's own plane, whatever depth the hole's layer was given
    if (m_Mask)
        m_Mask->localPosition = {-MatchDefine::BoardWidth / 2, -MatchDefine::BoardHeight / 2,
                                 -transform()->localPosition.z};
}
