#pragma once
#include <functional>
#include <string>

#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The notice (popup 33): give it its text first, then request it.
//
//   auto* pm = Popup_Manager::INSTANCE();
//   pm->popup_index = 33;
//   notice->notice_setting(text, nullptr, "notice");
//   pm->Popup_Push(33);
class NoticePop : public BackClickPop {
public:
    engine::UILabel* notice_txt = nullptr;
    engine::UILabel* title_txt = nullptr;
    engine::UISprite* noticeSprite = nullptr;
    std::function<void()> button_action;

    void Init() override;
    void notice_setting(const std::string& notice, std::function<void()> action, const std::string& spriteName);
    void ButtonClick();
    void ExitClick();
    void BackButtonClick() override;
};
