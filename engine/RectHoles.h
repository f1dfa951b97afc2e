#pragma once
#include <vector>

#include "engine/Rect.h"

namespace engine {

// The area of `outer` not covered by any of `holes`, as rectangles that do not overlap:
// the grid made by every hole edge inside `outer`, keeping the cells no hole covers, and
// joining neighbours along each row of the grid. Holes may overlap each other and reach
// past `outer`.
std::vector<Rect> RectMinusHoles(const Rect& outer, const std::vector<Rect>& holes);

}  // namespace engine
