#pragma once
#include "engine/Behaviour.h"

namespace engine {
class UIWidget;
}

// The masks above and below the board: the top one's lower edge on the upper edge of the
// board's first playable row, the bottom one's upper edge on the lower edge of its last (each
// moved out past the band drawn around the cells), so pieces falling in or leaving are hidden
// until they reach the board. They follow the board
// when a stage places it anew.
class UIBlock : public engine::Behaviour {
public:
    engine::UIWidget* Top_spr = nullptr;
    engine::UIWidget* Bottom_spr = nullptr;

    void OnEnable() override { Place(); }
    void LateUpdate() override;
    void Place();

private:
    float m_FieldY = 0;
    int m_Top = -1, m_Bottom = -1;
};
