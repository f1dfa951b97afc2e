/*
 * Starts the closing clip and, when its end event arrives, finishes the close before taking the
 * popup off the manager.
 */
#include "ui/popups/Banner_Pop.h"

#include "ui/popups/Popup_Manager.h"
#include "ui/widgets/WidgetAnimator.h"

void Banner_Pop::RegisterEvents() {
    if (ani) ani->SetEventHandler("Popup_pop", [this] { Popup_pop(); });
}

void Banner_Pop::MoveToBottom() { BeginClose("TO_BOTTOM"); }

void Banner_Pop::Popup_pop() {
    EndClose("TO_BOTTOM");
    Popup_Manager::INSTANCE()->Popup_Pop();
}
