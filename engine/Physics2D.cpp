/*
 * Finds colliders under a world point by testing each registered one, then sorting the hits by
 * draw order. The single-result query takes the first entry of the full one, so both agree on what
 * is topmost.
 */
#include "engine/Physics2D.h"

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/LayerMask.h"
#include "engine/UIPanel.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p, int mask) {
    std::vector<std::pair<SortKey, Collider2D*>> hits;
    for (Collider2D* c : Collider2D::All()) {
        GameObject* g = c->gameObject;
        if (g->IsDestroying() || !c->OverlapPoint(p) || !LayerMask::Contains(mask, Graphics::LayerOf(*g))) continue;
        if (UIPanel* panel = g->GetComponentInParent<UIPanel>())
            if (!panel->IsVisible(p)) continue;
        SortKey k = Graphics::KeyOf(*g);
        // The key comes from the object, so the collider's serial distinguishes several on one
        // object.
        k.serial = c->serial();
        hits.push_back({k, c});
    }
    // Swapped operands reverse Before, putting its last key first.
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return b.first.Before(a.first); });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 p, int mask) {
    auto all = OverlapPointAll(p, mask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
