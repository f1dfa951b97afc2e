#pragma once
#include <functional>
#include <string>

#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The one-button dialog (popup 41): set the statics, then request it.
//
//   OneButtonPopup::TitleIndex = 18;      // text rows
//   OneButtonPopup::NoticeIndex = -1;     // below 0: no message
//   OneButtonPopup::Count = 3;            // shown as "+3"; below 0: none
//   OneButtonPopup::ImageName = "c_item_02";
//   OneButtonPopup::OKButtonAction = [] { ... };
//   Popup_Manager::INSTANCE()->Popup_Push(41);
class OneButtonPopup : public BackClickPop {
public:
    static int TitleIndex;
    static int NoticeIndex;
    static int Count;
    static std::string ImageName;
    static std::function<void()> OKButtonAction;
    static bool isGameSprite;

    engine::UILabel* TitleText = nullptr;
    engine::UILabel* NoticeText = nullptr;
    engine::UILabel* CountText = nullptr;
    engine::UISprite* ImageSprite = nullptr;

    void Init() override;
    void Show() {}
    void OnOKClickButton();
    void ExitClick();
    void BackButtonClick() override;

    void OnDisable() override;
};
