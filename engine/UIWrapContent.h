#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;
class UIPanel;
class UIScrollView;

// A long list shown with a few reused children: the children of this object stand itemSize
// apart along the scroll view's axis, and whenever the panel moves, a child that leaves the
// clip region by more than half the children's span jumps to the other end and is filled
// again through onInitializeItem (object, child slot, real index). The real index is the
// child's position in item steps: x / itemSize across, y / itemSize down the list (so items
// below the first have negative indices); it stays within [minIndex, maxIndex] unless both
// are equal (no limit). Near an end, where a child cannot jump, the scroll view keeps the
// content inside the clip region; in between the list runs free.
class UIWrapContent : public Behaviour {
public:
    int itemSize = 100;
    bool cullContent = false;  // hide children outside the clip region
    int minIndex = 0;
    int maxIndex = 0;
    bool hideInactive = false;  // leave switched-off children out of the wrapping
    std::function<void(GameObject* item, int wrapIndex, int realIndex)> onInitializeItem;

    // gathers the children, stands them in order from this object's origin and fills them
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    // jumps and fills the children the clip region has left behind
    void WrapContent();

    const std::vector<Transform*>& children() const { return m_Children; }
    UIScrollView* scrollView() const { return m_Scroll; }

    void Start() override;
    void LateUpdate() override;

protected:
    void UpdateItem(Transform* item, int index);

private:
    bool CacheScrollView();
    void ResetChildPositions();
    void Gather();
    bool horizontal() const;

    UIPanel* m_Panel = nullptr;
    UIScrollView* m_Scroll = nullptr;
    std::vector<Transform*> m_Children;
    bool m_FirstTime = false;
    Vector3 m_LastPanelPos{0, 0, 0};
    Vector2 m_LastClipOffset{0, 0};
};

}  // namespace engine
