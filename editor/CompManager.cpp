/*
 * Gathers the entries under the fold-out into the group's own list and, by kind, into static lists
 * that all groups share and the look-ups search. Awake has to run before Start, which counts the
 * entries found. Clicks on the button and on fold-out entries meet in SetShowComp, which changes
 * the button's sprite and passes the entry on to the EditorManager.
 */
#include "editor/CompManager.h"

#include <algorithm>

#include "editor/EditorManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UISprite.h"

namespace {
// Compares pointers and never reads the entry, so one that is already destroyed can still be
// removed.
template <class T>
void Erase(std::vector<T*>& list, const Comp* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
// single left clicks only: double and middle clicks do nothing
bool LeftSingle() { return engine::Input::pointerButton() == 0 && engine::Input::pointerClicks() == 1; }
bool RightSingle() { return engine::Input::pointerButton() == 1 && engine::Input::pointerClicks() == 1; }
}  // namespace

// Both type and colour must match; null comes back when no loaded entry has the pair, so callers
// have to check.
ItemComp* CompManager::GetItemComp(ItemType type, ColorType color) {
    for (auto* c : m_ListItemComp)
        if (c->m_ItemType == type && c->m_ColorType == color) return c;
    return nullptr;
}

PanelComp* CompManager::GetPanelComp(PanelType type, int defence, int /*value*/) {
    for (auto* c : m_ListPanelComp)
        if (c->m_PanelType == type && c->Defence == defence) return c;
    return nullptr;
}

EtcComp* CompManager::GetEtcComp(EtcType type) {
    for (auto* c : m_ListEtcComp)
        if (c->m_EtcType == type) return c;
    return nullptr;
}

DropComp* CompManager::GetDropComp(DROP_DIR dir) {
    for (auto* c : m_ListDropComp)
        if (c->m_DropDir == dir) return c;
    return nullptr;
}

// Empties the shared lists for all groups at once. The entries themselves and each group's
// m_Entries stay.
void CompManager::Destory_Comp() {
    m_ListItemComp.clear();
    m_ListPanelComp.clear();
    m_ListEtcComp.clear();
    m_ListDropComp.clear();
}

void CompManager::Awake() {
    // A fold-out assigned beforehand wins over the child found by name; with neither, the group
    // stays without entries.
    if (!m_Extension)
        if (auto* t = transform()->Find("Extension")) m_Extension = t->gameObject;
    m_Entries.clear();
    if (!m_Extension) return;
    for (auto* child : m_Extension->transform()->children()) {
        auto* c = child->gameObject->GetComponent<Comp>();
        if (!c) continue;
        c->Setting();
        m_Entries.push_back(c);
        // The object's real class picks the list, not m_CompType; a plain Comp is kept in
        // m_Entries alone.
        if (auto* i = dynamic_cast<ItemComp*>(c)) m_ListItemComp.push_back(i);
        else if (auto* p = dynamic_cast<PanelComp*>(c)) m_ListPanelComp.push_back(p);
        else if (auto* d = dynamic_cast<DropComp*>(c)) m_ListDropComp.push_back(d);
        else if (auto* e = dynamic_cast<EtcComp*>(c)) m_ListEtcComp.push_back(e);
    }
}

void CompManager::Start() {
    Ext_Cnt = (int)m_Entries.size();
    // A ShowComp set before Start is kept, and its sprite is then not applied here.
    if (!m_Entries.empty() && !ShowComp) {
        // the group shows its first entry; the editor's selection is made by the scene
        ShowComp = m_Entries.front();
        if (auto* img = GetComponent<engine::UISprite>()) img->SetSpriteName(ShowComp->m_Sprite);
    }
    ShowExtension(false);
}

void CompManager::OnDestroy() {
    // The shared lists are static and outlive the group, so entries left in them would become
    // dangling pointers for the next look-up.
    for (Comp* c : m_Entries) {
        Erase(m_ListItemComp, c);
        Erase(m_ListPanelComp, c);
        Erase(m_ListEtcComp, c);
        Erase(m_ListDropComp, c);
    }
}

void CompManager::SetShowComp(Comp* entry) {
    if (!entry) return;
    ShowComp = entry;
    if (auto* img = GetComponent<engine::UISprite>()) img->SetSpriteName(entry->m_Sprite);
    if (auto* em = EditorManager::Instance) em->SelectComp(entry);
}

void CompManager::ShowExtension(bool on) {
    m_ShowExtention = on;
    if (m_Extension) m_Extension->SetActive(on);
}

void CompManager::MarkSelected(bool on) {
    if (m_ToggleImage) m_ToggleImage->gameObject->SetActive(on);
}

void CompManager::OnClick() {
    if (LeftSingle()) {
        // Passes the shown entry to the editor again, since another group's entry may be the
        // selected one by now.
        if (ShowComp) SetShowComp(ShowComp);
        ShowExtension(false);
    } else if (RightSingle()) {
        if (Ext_Cnt >= 2) ShowExtension(!m_ShowExtention);
    }
}

void CompManager::EntryClick(Comp* entry) {
    // Other clicks are ignored entirely, so the fold-out stays open after them.
    if (!LeftSingle()) return;
    SetShowComp(entry);
    ShowExtension(false);
}

void CompClick::OnClick() {
    // With m_Comp unset, a left click selects nothing but still closes the fold-out.
    if (m_Group) m_Group->EntryClick(m_Comp);
}
