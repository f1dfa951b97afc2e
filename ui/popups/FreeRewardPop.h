#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace engine

// The list of the free-video reward cycle (popup 34), the next reward marked.
class FreeRewardPop : public BackClickPop {
public:
    engine::UIScrollView* m_scrollview = nullptr;
    engine::UIGrid* m_Grid = nullptr;  // one FreeRewarditem per free-video row
    engine::UILabel* titletxt = nullptr;
    engine::UILabel* rewardinfo = nullptr;

    void Init() override;
    void OkClick();
    void BackButtonClick() override { OkClick(); }
};
