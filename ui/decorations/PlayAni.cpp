/*
 * Passes WinPlay to the animator on every enabling, if there is one.
 */
#include "ui/decorations/PlayAni.h"

#include "ui/widgets/WidgetAnimator.h"

void PlayAni::OnEnable() {
    if (animator) animator->SetBool("Win", WinPlay);
}
