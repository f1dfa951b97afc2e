/*
 * Passes pointer events on to a scroll view, looked up on first need and then kept; a lookup that
 * finds none is repeated at the next event.
 */
#include "engine/UIDragScrollView.h"

#include "engine/GameObject.h"
#include "engine/UIScrollView.h"

namespace engine {

UIScrollView* UIDragScrollView::Target() {
    if (!scrollView) scrollView = gameObject->GetComponentInParent<UIScrollView>();
    return scrollView;
}

void UIDragScrollView::Start() { Target(); }

void UIDragScrollView::OnPress(bool pressed) {
    // Nothing is forwarded when the scroll view is a component of this same object; the other
    // handlers keep this rule too.
    if (auto* sv = Target(); sv && sv != GetComponent<UIScrollView>()) sv->Press(pressed);
}

void UIDragScrollView::OnDragStart() {
    if (auto* sv = Target(); sv && sv != GetComponent<UIScrollView>()) sv->DragStart();
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (auto* sv = Target(); sv && sv != GetComponent<UIScrollView>()) sv->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta) {
    if (auto* sv = Target(); sv && sv != GetComponent<UIScrollView>()) sv->Scroll(delta);
}

}  // namespace engine
