#pragma once
#include "ui/popups/PopCloser.h"

// The close of a banner-like popup: it drops away ("TO_BOTTOM").
class Banner_Pop : public PopCloser {
public:
    void MoveToBottom();
    void Popup_pop();  // animation event at the end of the close clip

protected:
    void RegisterEvents() override;
};
