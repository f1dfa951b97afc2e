/*
 * Finishes the close when the clip's end event fires, pops the popup, then runs the pending
 * action.
 */
#include "ui/popups/Child_Pop.h"

#include "ui/popups/Popup_Manager.h"
#include "ui/widgets/WidgetAnimator.h"

void Child_Pop::RegisterEvents() {
    if (ani) ani->SetEventHandler("Popup_pop", [this] { Popup_pop(); });
}

void Child_Pop::MoveToTop() { BeginClose("TO_TOP"); }

void Child_Pop::Popup_pop() {
    EndClose("TO_TOP");
    Popup_Manager::INSTANCE()->Popup_Pop();
    if (!completeAction) return;
    // Moved out and cleared before the call, so the action may set a new one.
    auto fn = std::move(completeAction);
    completeAction = nullptr;
    fn();
}
