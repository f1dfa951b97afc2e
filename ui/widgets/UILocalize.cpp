#include "ui/widgets/UILocalize.h"

#include <map>

#include "core/FontManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"

void UILocalize::Refresh() {
    auto* label = GetComponent<engine::UILabel>();
    auto* tables = TableDataManager::Instance();
    // before the start-up has read the text table (the scene switches its objects on as it
    // builds them) there is nothing to show yet; the label is filled when it is shown again
    if (label && tables && !tables->m_LocalizingData.empty()) label->SetText(tables->GetLocalizeText(key));
}

std::string UILocalize::Text(int row) {
    auto* tables = TableDataManager::Instance();
    return tables ? tables->GetLocalizeText(row) : std::string();
}

namespace {
std::map<int, std::function<void()>>& Listeners() {
    static std::map<int, std::function<void()>> listeners;
    return listeners;
}
}  // namespace

void UILocalize::RelabelAll() {
    FontManager::FontSettingAll();  // each label takes the new language's font
    for (auto* l : engine::GameObject::FindObjectsOfType<UILocalize>(true)) l->Refresh();
    auto copy = Listeners();  // a listener may come or go while they run
    for (auto& [id, fn] : copy)
        if (fn) fn();
}

int UILocalize::AddRelabelListener(std::function<void()> fn) {
    static int next = 1;
    Listeners()[next] = std::move(fn);
    return next++;
}

void UILocalize::RemoveRelabelListener(int id) { Listeners().erase(id); }
