#pragma once
#include <vector>

#include "core/ColorType.h"
#include "core/DROP_DIR.h"
#include "core/ItemType.h"
#include "core/PanelType.h"
#include "editor/Comp.h"
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

namespace engine {
class GameObject;
class UISprite;
}  // namespace engine

// One group of the editor's palette: a button showing one entry, with a fold-out child
// "Extension" holding the group's entries. A left click on the button selects the entry it
// shows; a right click opens or closes the fold-out (when there is more than one entry); a
// left click on an entry of the fold-out makes it the shown one and selects it.
class CompManager : public engine::Behaviour, public engine::IPointerHandler {
public:
    engine::GameObject* m_Extension = nullptr;
    engine::UISprite* m_ToggleImage = nullptr;  // the frame lit while this group's entry is selected
    Comp* ShowComp = nullptr;
    int Ext_Cnt = 0;
    bool m_ShowExtention = false;

    static inline std::vector<ItemComp*> m_ListItemComp;
    static inline std::vector<PanelComp*> m_ListPanelComp;
    static inline std::vector<EtcComp*> m_ListEtcComp;
    static inline std::vector<DropComp*> m_ListDropComp;

    static ItemComp* GetItemComp(ItemType type, ColorType color);
    // the first entry of that kind and defence (value: what the caller will place; entries
    // are not changed by a look-up)
    static PanelComp* GetPanelComp(PanelType type, int defence, int value = 0);
    static EtcComp* GetEtcComp(EtcType type);
    static DropComp* GetDropComp(DROP_DIR dir);
    static void Destory_Comp();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnClick() override;

    void SetShowComp(Comp* entry);
    void ShowExtension(bool on);
    // a click on one of the fold-out's entries (left: select it)
    void EntryClick(Comp* entry);
    // the group's selection mark follows the editor's selection
    void MarkSelected(bool on);
    const std::vector<Comp*>& Entries() const { return m_Entries; }

private:
    std::vector<Comp*> m_Entries;
};

// the click handler of a fold-out entry
class CompClick : public engine::Behaviour, public engine::IPointerHandler {
public:
    CompManager* m_Group = nullptr;
    Comp* m_Comp = nullptr;
    void OnClick() override;
};
