#pragma once
#include <functional>

#include "ui/popups/OneButtonPopup.h"

// The two-button dialog (popup 42): configured like OneButtonPopup, plus the close button's
// action; its OK button is the inherited OnOKClickButton.
class TwoButtonPopup : public OneButtonPopup {
public:
    static std::function<void()> CloseButtonAction;

    void OnCloseClickButton();
    void BackButtonClick() override;

    void OnDisable() override;
};
