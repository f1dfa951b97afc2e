#include "match/panels/Panel.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"

namespace {
Panel::Maker& CurrentMaker() {
    static Panel::Maker m;
    return m;
}
}  // namespace

void Panel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& /*addInfo*/) {
    m_Board = board;
    m_PanelType = type;
    Defence = def;
    Value = val;
    PanelDestoryTime = 0.25f;
}

void Panel::SetMaker(Maker maker) { CurrentMaker() = std::move(maker); }

const Prefab& Panel::PlainTemplate() {
    static const Prefab prefab{"Panel", [](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Panel", parent);
                                   if (go) go->AddComponent<Panel>();
                                   return go;
                               }};
    return prefab;
}

Panel* Panel::Make(PanelType type, engine::Transform* parent) {
    if (CurrentMaker()) return CurrentMaker()(type, parent);
    if (ObjectPool::Instance) return ObjectPool::Instance->GetObject<Panel>(&PlainTemplate(), parent);
    auto* go = PlainTemplate().build(parent);
    return go ? go->GetComponent<Panel>() : nullptr;
}
