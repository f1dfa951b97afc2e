#pragma once
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

namespace engine {

class UIScrollView;

// On an object inside a scroll view (a row, a button, a background with a collider): the
// press, drag and wheel it receives move the scroll view, so the list scrolls wherever it is
// touched while buttons keep their clicks. The scroll view is the nearest one above unless set.
class UIDragScrollView : public Behaviour, public IPointerHandler {
public:
    UIScrollView* scrollView = nullptr;

    void Start() override;
    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    UIScrollView* Target();
};

}  // namespace engine
