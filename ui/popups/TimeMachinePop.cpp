/*
 * Asks whether to use the time machine and reports the answer through MenuLinks. Init hides the
 * banners, and both ways out close through Child_Pop and ask for the top banner again.
 */
#include "ui/popups/TimeMachinePop.h"

#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/MenuLinks.h"
#include "ui/widgets/UILocalize.h"

namespace {
constexpr int kTopBanner = 0;
void TopBanner() {
    if (MenuLinks::Get().showBanner) MenuLinks::Get().showBanner(kTopBanner);
}
}  // namespace

void TimeMachinePop::Init() {
    if (titleText) titleText->SetText(UILocalize::Text(51));
    if (contentText) contentText->SetText(UILocalize::Text(368));
    if (useText) useText->SetText(UILocalize::Text(369));
    if (cancelText) cancelText->SetText(UILocalize::Text(370));
    isUsingTimeMachine = false;
    if (MenuLinks::Get().hideAllBanners) MenuLinks::Get().hideAllBanners();
}

void TimeMachinePop::ApplyTimeMachine() {
    if (isUsingTimeMachine) return;
    // Set before the hook runs, so a second tap or the back key during the close finds the flag up
    // and does nothing.
    isUsingTimeMachine = true;
    if (MenuLinks::Get().cashItemTimeMachineUse) MenuLinks::Get().cashItemTimeMachineUse();
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
    TopBanner();
}

void TimeMachinePop::ExitClick() {
    if (isUsingTimeMachine) return;  // already on its way out with the booster applied
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
    TopBanner();
    if (MenuLinks::Get().cashItemSelect) MenuLinks::Get().cashItemSelect(-1);
}
