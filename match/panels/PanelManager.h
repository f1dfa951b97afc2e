#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/PanelType.h"
#include "core/Prefab.h"
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}
class Panel;

// One entry of the factory's list: a kind and its template.
struct PanelObj {
    PanelType m_PanelType = PanelType::Default_Full;
    const Prefab* m_PanelObj = nullptr;
};

// The panel factory: makes the pooled panel of a PanelType under a cell. List_Panel starts
// with one template per kind of the rules table (PanelRules.cpp); a scene may change it.
// While it exists it is the maker of Panel::Make, so the cells lay panels through it.
class PanelManager : public engine::Behaviour {
public:
    static inline PanelManager* Instance = nullptr;

    std::vector<PanelObj> List_Panel;

    // a pooled panel of the first template of that type under parent (the cell); none when
    // no template has the type
    Panel* CreatePanel(PanelType type, engine::Transform* parent);
    // the template values of a kind (its flags, scores, sprites), or none
    const Panel* GetPanelInfo(PanelType type) const;

    // the template built from the rules row of a kind (stable address: the pool's key)
    static const Prefab* Template(PanelType type);

    void Awake() override;
    void OnDestroy() override;

private:
    // detached panels holding each kind's template values, made on first ask
    mutable std::map<PanelType, std::unique_ptr<Panel>> m_Info;
};
