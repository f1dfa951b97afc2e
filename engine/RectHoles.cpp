/*
 * Splits a rectangle around its holes by sorting the cut positions on each axis and testing one
 * point per grid cell. No hole edge runs through the inside of a cell, so its centre answers for
 * the whole cell.
 */
#include "engine/RectHoles.h"

#include <algorithm>

namespace engine {

std::vector<Rect> RectMinusHoles(const Rect& outer, const std::vector<Rect>& holes) {
    std::vector<float> xs{outer.xMin(), outer.xMax()}, ys{outer.yMin(), outer.yMax()};
    for (const Rect& h : holes) {
        for (float x : {h.xMin(), h.xMax()})
            if (x > outer.xMin() && x < outer.xMax()) xs.push_back(x);
        for (float y : {h.yMin(), h.yMax()})
            if (y > outer.yMin() && y < outer.yMax()) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    // Holes sharing an edge add it twice, which would make a cell of no width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    auto covered = [&](float cx, float cy) {
        for (const Rect& h : holes)
            if (cx > h.xMin() && cx < h.xMax() && cy > h.yMin() && cy < h.yMax()) return true;
        return false;
    };
    std::vector<Rect> out;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        float y0 = ys[j], y1 = ys[j + 1];
        if (y1 <= y0) continue;
        size_t i = 0;
        while (i + 1 < xs.size()) {
            if (covered((xs[i] + xs[i + 1]) * 0.5f, (y0 + y1) * 0.5f)) {
                ++i;
                continue;
            }
            // With outer 0..10 and a hole 4..6 on both axes, the middle row gives strips 0..4 and
            // 6..10, the others one full strip each.
            size_t k = i + 1;
            while (k + 1 < xs.size() && !covered((xs[k] + xs[k + 1]) * 0.5f, (y0 + y1) * 0.5f)) ++k;
            out.push_back(Rect::MinMax(xs[i], y0, xs[k], y1));
            i = k;
        }
    }
    return out;
}

}  // namespace engine
