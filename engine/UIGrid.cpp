/*
 * Lays children out in two passes. The first gives each child a cell, counted right and down from
 * the origin, and records how far the block reaches; the second shifts the whole block by the
 * pivot, which needs that final extent. Each child's local z is kept.
 */
#include "engine/UIGrid.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* t : transform()->children())
        if (!hideInactive || t->gameObject->activeSelf()) list.push_back(t);
    // Stable sorting leaves children with equal keys in child order, as does Custom without a
    // comparator.
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(),
                         [](Transform* a, Transform* b) { return a->gameObject->name < b->gameObject->name; });
    else if (sorting == Sorting::Custom && onCustomSort)
        std::stable_sort(list.begin(), list.end(), onCustomSort);
    return list;
}

void UIGrid::Start() { Reposition(); }

void UIGrid::Update() {
    if (!repositionNow) return;
    // Cleared first, so an onReposition handler that sets it again gets another layout on a later
    // Update.
    repositionNow = false;
    Reposition();
}

void UIGrid::Reposition() {
    auto list = GetChildList();
    int x = 0, y = 0, maxX = 0, maxY = 0;
    std::vector<Vector3> cells;
    cells.reserve(list.size());
    for (Transform* t : list) {
        float z = t->localPosition.z;
        cells.push_back(arrangement == Arrangement::Horizontal ? Vector3{cellWidth * x, -cellHeight * y, z}
                                                               : Vector3{cellWidth * y, -cellHeight * x, z});
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // x counts within a line and y counts lines in both arrangements: with maxPerLine 3 the
        // fifth child gets x 1, y 1.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // the pivot shifts the whole block: Center puts the block's middle on the origin
    Vector2 po = UIWidget::PivotOffset(pivot);
    // Spans run between cell centres: three columns of 200 span 400, and a pivot offset of 0.5
    // puts them at -200, 0 and 200.
    float spanX = (arrangement == Arrangement::Horizontal ? maxX : maxY) * cellWidth;
    float spanY = (arrangement == Arrangement::Horizontal ? maxY : maxX) * cellHeight;
    float fx = spanX * po.x;
    float fy = -spanY + spanY * po.y;
    for (size_t i = 0; i < list.size(); ++i) {
        Vector3 p = cells[i];
        p.x -= fx;
        p.y -= fy;
        list[i]->localPosition = p;
    }
    if (onReposition) onReposition();
}

}  // namespace engine
