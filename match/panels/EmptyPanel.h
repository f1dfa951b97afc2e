#pragma once
#include "match/panels/Panel.h"

// A hole: the cell holds no piece, and the backdrop shows through it.
class EmptyPanel : public Panel {
public:
    engine::Transform* m_Mask = nullptr;  // the child that cuts the hole, from its lower-left corner

    void Awake() override;
    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
};
