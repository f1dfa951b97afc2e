/*
 * Shows the static Gold amount and hands the same number to addmoney while the popup is being set
 * up. Gold must therefore be set before Init runs, and each further Init calls addmoney again. The
 * OK button closes through the back button's path.
 */
#include "ui/popups/Special_Gift.h"

#include <string>

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/Child_Pop.h"

int Special_Gift::Gold = 0;
std::function<void(int)> Special_Gift::addmoney;

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

void Special_Gift::Init() {
    if (title) title->SetText(Text(8));
    if (info) info->SetText(Text(9));
    if (btn) btn->SetText(Text(10));
    GiftGodeSetting();
}

void Special_Gift::GiftGodeSetting() {
    if (gold_label) gold_label->SetText("+" + std::to_string(Gold));
    if (addmoney) addmoney(Gold);
}

void Special_Gift::OkButtonClick() { BackButtonClick(); }

void Special_Gift::BackButtonClick() {
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
