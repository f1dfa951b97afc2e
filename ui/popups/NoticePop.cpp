/*
 * Shows a message with an optional icon and runs one action from the caller when its button is
 * pressed. notice_setting stores the text, icon and action while Init writes only the title, so
 * the content can be set before the popup opens. The exit and the back key close it without
 * running the action.
 */
#include "ui/popups/NoticePop.h"

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/Parent_Pop.h"

namespace {
constexpr int kTitleRow = 190;
constexpr float kMessageWithIcon = -30, kMessageAlone = 20;
}  // namespace

void NoticePop::Init() {
    if (!title_txt) return;
    auto* tables = TableDataManager::Instance();
    title_txt->SetText(tables ? tables->GetLocalizeText(kTitleRow) : std::string());
}

void NoticePop::notice_setting(const std::string& notice, std::function<void()> action, const std::string& spriteName) {
    if (notice_txt) notice_txt->SetText(notice);
    bool icon = !spriteName.empty();
    if (noticeSprite) {
        noticeSprite->SetSpriteName(spriteName);
        noticeSprite->gameObject->SetActive(icon);
    }
    if (notice_txt) notice_txt->transform()->localPosition.y = icon ? kMessageWithIcon : kMessageAlone;
    button_action = std::move(action);
}

// the action runs once: a later notice shown without one must not repeat it
void NoticePop::ButtonClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
    // Taken out of the member before the call, so an action that sets up a new notice does not
    // lose the new action.
    auto action = std::move(button_action);
    button_action = nullptr;
    if (action) action();
}

void NoticePop::ExitClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
}

void NoticePop::BackButtonClick() { ExitClick(); }
