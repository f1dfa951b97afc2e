#pragma once
#include "engine/Math.h"

namespace engine {

class GameObject;

// Pointer events, sent to every active component of the hit object that implements this.
// One pointer (the mouse, or the first finger). Order for a press on A dragged onto B and
// back onto A, then released: A.OnPress(true); A.OnDragStart; A.OnDrag; A.OnPointerExit;
// A.OnDragOut(A); B.OnPointerEnter; B.OnDragOver(A); ... A.OnPress(false); A.OnDragEnd;
// A.OnDrop(A); A.OnClick. A click needs the release over the pressed object.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 /*delta: screen pixels*/) {}
    virtual void OnDragEnd() {}
    // while pressed, the pointer came onto / left this object; dragged is the pressed object
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnDragOver(GameObject* /*dragged*/) {}
    virtual void OnDragOut(GameObject* /*dragged*/) {}
    // released over this object after a drag
    virtual void OnDrop(GameObject* /*dragged*/) {}
    virtual void OnScroll(float /*delta: wheel notches, up positive*/) {}
};

}  // namespace engine
