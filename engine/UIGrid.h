#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/UIWidget.h"

namespace engine {

class Transform;

// Lays its children out in cells of cellWidth x cellHeight: along x then down (Horizontal)
// or down then along x (Vertical), maxPerLine to a line (0: one line), the block placed by
// pivot around this object (TopLeft: the first cell's centre at the origin). Lays out when it
// starts, on Reposition, and on the next frame after repositionNow is set.
class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic, Custom };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIPivot pivot = UIPivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    bool hideInactive = false;  // switched-off children take no cell
    bool repositionNow = false;
    std::function<bool(Transform*, Transform*)> onCustomSort;  // Custom: a before b
    std::function<void()> onReposition;

    // the children that take cells, in cell order
    std::vector<Transform*> GetChildList() const;
    void Reposition();

    void Start() override;
    void Update() override;
};

}  // namespace engine
