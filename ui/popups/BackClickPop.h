#pragma once
#include "engine/Behaviour.h"

// Base of the popups: what the back key does while the popup is on top, and the set-up the
// popup manager runs each time it shows the popup.
class BackClickPop : public engine::Behaviour {
public:
    virtual void BackButtonClick() = 0;
    virtual void Init() {}

    // A popup's buttons act only while input is allowed and the popup is not already on its
    // way out, so a double tap acts once.
    bool ButtonsLive() const;
};
