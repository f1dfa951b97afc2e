/*
 * Turns the scroll position into places and contents for a fixed set of children. A sort call
 * finds the panel and scroll view, gathers the children and lays them out in steps. From then on
 * LateUpdate compares the panel's position and clip offset with the last ones handled and calls
 * WrapContent when either differs. The order of m_Children gives each child the slot number
 * reported to onInitializeItem, and a jump does not change it.
 */
#include "engine/UIWrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Matrix2D.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"

namespace engine {

namespace {
// round half to even, as the index of a child standing between two steps
int RoundToInt(float v) { return (int)std::nearbyint(v); }
}  // namespace

bool UIWrapContent::CacheScrollView() {
    m_Panel = gameObject->GetComponentInParent<UIPanel>();
    m_Scroll = gameObject->GetComponentInParent<UIScrollView>();
    if (!m_Panel || !m_Scroll) return false;
    // Wrapping works along one axis, so a view that scrolls freely in both is refused.
    if (m_Scroll->movement == UIScrollView::Movement::Unrestricted) return false;
    return true;
}

bool UIWrapContent::horizontal() const {
    return m_Scroll && m_Scroll->movement == UIScrollView::Movement::Horizontal;
}

void UIWrapContent::Start() {
    SortBasedOnScrollMovement();
    WrapContent();
    m_FirstTime = false;
}

void UIWrapContent::LateUpdate() {
    // wrap whenever the panel has moved, whoever moved it (drag, momentum, spring, code)
    if (!m_Panel) return;
    Vector3 pos = m_Panel->transform()->localPosition;
    if (pos == m_LastPanelPos && m_Panel->clipOffset == m_LastClipOffset) return;
    WrapContent();
}

void UIWrapContent::Gather() {
    m_Children.clear();
    for (Transform* t : transform()->children())
        if (!hideInactive || t->gameObject->activeInHierarchy()) m_Children.push_back(t);
}

void UIWrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) return;
    Gather();
    // Left to right, or top to bottom with y falling. The stable sort keeps the gathered order for
    // children at equal positions.
    if (horizontal())
        std::stable_sort(m_Children.begin(), m_Children.end(),
                         [](Transform* a, Transform* b) { return a->localPosition.x < b->localPosition.x; });
    else
        std::stable_sort(m_Children.begin(), m_Children.end(),
                         [](Transform* a, Transform* b) { return a->localPosition.y > b->localPosition.y; });
    ResetChildPositions();
}

void UIWrapContent::SortAlphabetically() {
    if (!CacheScrollView()) return;
    Gather();
    std::stable_sort(m_Children.begin(), m_Children.end(),
                     [](Transform* a, Transform* b) { return a->gameObject->name < b->gameObject->name; });
    ResetChildPositions();
}

void UIWrapContent::ResetChildPositions() {
    m_FirstTime = true;
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* t = m_Children[i];
        float z = t->localPosition.z;
        // With itemSize 100 the third child gets x = 200 and real index 2, or y = -200 and real
        // index -2. The other axis goes to 0 and z is kept.
        t->localPosition = horizontal() ? Vector3{i * (float)itemSize, 0, z} : Vector3{0, -(float)i * itemSize, z};
        UpdateItem(t, (int)i);
    }
    m_FirstTime = false;
}

void UIWrapContent::UpdateItem(Transform* item, int index) {
    if (!onInitializeItem) return;
    float along = horizontal() ? item->localPosition.x : item->localPosition.y;
    int realIndex = RoundToInt(along / (float)itemSize);
    onInitializeItem(item->gameObject, index, realIndex);
}

void UIWrapContent::WrapContent() {
    if (!m_Panel && !CacheScrollView()) return;
    if (m_Children.empty()) Gather();
    // Stored before the early return, so LateUpdate does not come back for the same position when
    // there is nothing to wrap.
    m_LastPanelPos = m_Panel->transform()->localPosition;
    m_LastClipOffset = m_Panel->clipOffset;
    if (m_Children.empty() || itemSize <= 0) return;

    // the clip region's centre and edges in this object's units
    Rect clip = m_Panel->LocalClipRect();
    Matrix2D toWorld = Matrix2D::LocalToWorld(m_Panel->transform());
    Vector3 c0 = transform()->InverseTransformPoint(Vector3(toWorld.Apply({clip.x, clip.y})));
    Vector3 c1 = transform()->InverseTransformPoint(Vector3(toWorld.Apply({clip.xMax(), clip.yMax()})));
    Vector3 centre = Vector3::Lerp(c0, c1, 0.5f);

    // Five children of 100 give a half span of 250 and a span of 500. The span is a whole number
    // of steps, so a jump lands on the same grid.
    float extents = itemSize * m_Children.size() * 0.5f;
    float ext2 = extents * 2;
    bool h = horizontal();
    float mid = h ? centre.x : centre.y;
    // The corners may swap order on the way into this object's space, hence min and max. One step
    // of margin keeps a child that straddles the edge active.
    float lo = (h ? std::min(c0.x, c1.x) : std::min(c0.y, c1.y)) - itemSize;
    float hi = (h ? std::max(c0.x, c1.x) : std::max(c0.y, c1.y)) + itemSize;
    auto along = [h](Transform* t) { return h ? t->localPosition.x : t->localPosition.y; };

    // a child more than half the span away jumps by the whole span, as often as it takes
    // (a long move in one frame), but never past the index limits
    bool allWithinRange = true;
    std::vector<bool> moved(m_Children.size(), false);
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* t = m_Children[i];
        float pos = along(t);
        float distance = pos - mid;
        if (std::fabs(distance) <= extents) continue;
        float dir = distance < 0 ? 1.f : -1.f;
        // Just enough spans to come back within half a span of the centre: with extents 250 and
        // the centre at -330, a child at 0 is 330 away, so ceil(80 / 500) = 1 jump takes it to
        // -500, real index -5.
        int jumps = (int)std::ceil((std::fabs(distance) - extents) / ext2);
        for (; jumps > 0; --jumps) {
            float to = pos + dir * ext2 * jumps;
            int realIndex = RoundToInt(to / (float)itemSize);
            // The longest jump is tried first; if its index is outside the limits, the loop tries
            // one span less.
            if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex)) {
                Vector3 p = t->localPosition;
                (h ? p.x : p.y) = to;
                t->localPosition = p;
                moved[i] = true;
                break;
            }
            allWithinRange = false;
        }
    }
    // A second pass, so that the callback runs after all jumps are done, and a child is filled
    // before culling switches it on.
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* t = m_Children[i];
        if (moved[i] || m_FirstTime) UpdateItem(t, (int)i);
        if (cullContent) t->gameObject->SetActive(along(t) > lo && along(t) < hi);
    }
    m_Scroll->restrictWithinPanel = !allWithinRange;
}

}  // namespace engine
