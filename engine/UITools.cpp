/*
 * Assembles ready-made UI objects: panels, sprites, labels, buttons and progress bars. Each
 * builder creates its object through AddChild, adds and configures the components, and returns the
 * main one. The composite builders nest further objects under the first and give them the next
 * higher depth.
 */
#include "engine/UITools.h"

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIProgressBar.h"

namespace engine {

GameObject* UITools::AddChild(Transform* parent, const std::string& name) {
    GameObject* g = GameObject::Create(name, parent);
    // The layer is copied once, at creation. A later change on the parent does not reach the child
    // unless SetLayerRecursively is called.
    if (g && parent) g->layer = parent->gameObject->layer;
    return g;
}

void UITools::SetLayerRecursively(GameObject* obj, int layer) {
    if (!obj) return;
    obj->layer = layer;
    for (auto* t : obj->transform()->children()) SetLayerRecursively(t->gameObject, layer);
}

UIPanel* UITools::AddPanel(Transform* parent, const std::string& name, int depth) {
    GameObject* g = AddChild(parent, name);
    auto* p = g->AddComponent<UIPanel>();
    p->depth = depth;
    return p;
}

UISprite* UITools::AddSprite(Transform* parent, const std::string& sprite, int depth, float w, float h, UISpriteType type) {
    GameObject* g = AddChild(parent, sprite.empty() ? "Sprite" : sprite);
    auto* s = g->AddComponent<UISprite>();
    s->SetSpriteName(sprite);
    s->type = type;
    s->depth = depth;
    // The natural size comes first, then any given side replaces its own: w = 50 and h = 0 on an
    // 80 x 60 sprite gives 50 x 60, without keeping the proportions. If the sprite is not found,
    // the missing side keeps the widget's default of 100.
    if (w <= 0 || h <= 0) s->MakePixelPerfect();
    if (w > 0 || h > 0) s->SetDimensions(w > 0 ? w : s->width(), h > 0 ? h : s->height());
    return s;
}

UILabel* UITools::AddLabel(Transform* parent, const std::string& text, float fontSize, int depth, const std::string& font) {
    GameObject* g = AddChild(parent, "Label");
    auto* l = g->AddComponent<UILabel>();
    l->SetFont(font);
    l->SetFontSize(fontSize);
    l->SetText(text);
    l->depth = depth;
    return l;
}

UIButton* UITools::AddButton(Transform* parent, const std::string& name, const std::string& sprite, float w, float h,
                             const std::string& text, int depth, std::function<void()> onClick) {
    GameObject* g = AddChild(parent, name);
    auto* s = g->AddComponent<UISprite>();
    s->SetSpriteName(sprite);
    s->type = UISpriteType::Sliced;
    s->depth = depth;
    s->SetDimensions(w, h);
    if (!text.empty()) {
        // Text scales with the button: a height of 100 gives font size 42 and a label raised by 4
        // units.
        auto* l = AddLabel(g->transform(), text, h * 0.42f, depth + 1);
        l->SetEffect(TextEffect::Outline, Color{0.25f, 0.13f, 0.38f, 1}, {2, 2});
        l->transform()->localPosition = {0, h * 0.04f, 0};
    }
    auto* b = g->AddComponent<UIButton>();
    // An empty function is not added to the click list.
    if (onClick) b->onClick.push_back(std::move(onClick));
    return b;
}

UIProgressBar* UITools::AddProgressBar(Transform* parent, const std::string& name, float w, float h, int depth,
                                       const std::string& background, const std::string& fill) {
    GameObject* g = AddChild(parent, name);
    auto* bg = g->AddComponent<UISprite>();
    bg->SetSpriteName(background);
    bg->type = UISpriteType::Sliced;
    bg->depth = depth;
    bg->SetDimensions(w, h);
    GameObject* fg = AddChild(g->transform(), "Foreground");
    // The trough is centred on its object, so its left edge lies at -w / 2. The fill's left pivot
    // sits exactly there: at w = 200 it runs from -100 to 100 when full, and a change of width
    // moves only its right end.
    fg->transform()->localPosition = {-w / 2, 0, 0};
    auto* f = fg->AddComponent<UISprite>();
    f->SetSpriteName(fill);
    f->type = UISpriteType::Sliced;
    f->pivot = UIPivot::Left;
    f->depth = depth + 1;
    f->SetDimensions(w, h);
    auto* bar = g->AddComponent<UIProgressBar>();
    bar->backgroundWidget = bg;
    bar->foregroundWidget = f;
    bar->SetFullSize(w, h);
    return bar;
}

}  // namespace engine
