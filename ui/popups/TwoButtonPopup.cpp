/*
 * Runs the close action and leaves the dialog. The static is shared by all instances and emptied
 * before the call, so one stored action cannot run twice.
 */
#include "ui/popups/TwoButtonPopup.h"

std::function<void()> TwoButtonPopup::CloseButtonAction;

void TwoButtonPopup::OnCloseClickButton() {
    auto action = std::move(CloseButtonAction);
    CloseButtonAction = nullptr;
    if (action) action();
    ExitClick();
}

void TwoButtonPopup::BackButtonClick() {
    ExitClick();
    OnCloseClickButton();
}

void TwoButtonPopup::OnDisable() {
    OneButtonPopup::OnDisable();
    CloseButtonAction = nullptr;
}
