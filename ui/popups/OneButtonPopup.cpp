#include "ui/popups/OneButtonPopup.h"

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"

int OneButtonPopup::TitleIndex = 0;
int OneButtonPopup::NoticeIndex = 0;
int OneButtonPopup::Count = 0;
std::string OneButtonPopup::ImageName;
std::function<void()> OneButtonPopup::OKButtonAction;
bool OneButtonPopup::isGameSprite = true;

namespace {
std::string Text(int row) {
    auto* tables = TableDataManager::Instance();
    return tables ? tables->GetLocalizeText(row) : std::string();
}
}  // namespace

void OneButtonPopup::Init() {
    if (TitleText) TitleText->SetText(Text(TitleIndex));
    if (NoticeText) NoticeText->SetText(NoticeIndex < 0 ? std::string() : Text(NoticeIndex));
    if (CountText) CountText->SetText(Count < 0 ? std::string() : "+" + std::to_string(Count));
    if (ImageSprite) ImageSprite->SetSpriteName(ImageName);
}

// closes at once; the action runs after the close, so a popup it opens is not the one closed
void OneButtonPopup::OnOKClickButton() {
    auto action = std::move(OKButtonAction);
    OKButtonAction = nullptr;
    gameObject->SetActive(false);
    Popup_Manager::INSTANCE()->Popup_Pop();
    if (action) action();
}

void OneButtonPopup::ExitClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
}

void OneButtonPopup::BackButtonClick() {
    ExitClick();
    OnOKClickButton();
}

// the actions belong to one showing: a later dialog never runs them
void OneButtonPopup::OnDisable() { OKButtonAction = nullptr; }
