#pragma once
#include <functional>

#include "ui/popups/PopCloser.h"

// The close of a popup opened over the game or another popup: it leaves upward
// ("TO_TOP"); completeAction runs once after.
class Child_Pop : public PopCloser {
public:
    std::function<void()> completeAction;

    void MoveToTop();
    void Popup_pop();  // animation event at the end of the close clip

protected:
    void RegisterEvents() override;
};
