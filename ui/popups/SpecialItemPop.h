#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace engine

// The special package list (popup 35), laid out from "12_specialitem".
class SpecialItemPop : public BackClickPop {
public:
    engine::UIScrollView* m_scrollview = nullptr;
    engine::UIGrid* m_Grid = nullptr;
    engine::UILabel* titletxt = nullptr;

    void Init() override;
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
};
