#pragma once
#include <vector>

#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// Popup 5: how to play, one page at a time; "next" on the last page closes it.
class GameinfoPop : public BackClickPop {
public:
    std::vector<engine::GameObject*> infopage;  // each with a label "Text" for its row
    int nowpage = 0;
    engine::GameObject* m_childPop = nullptr;
    engine::UILabel *nowpagelabel = nullptr, *title = nullptr, *nextlabel = nullptr;

    void Init() override;
    void NextPage();
    void BackButtonClick() override;

    static constexpr int kFirstPageRow = 25;

private:
    void ShowPage(int page);
};
