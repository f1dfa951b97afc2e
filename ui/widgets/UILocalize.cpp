#include "ui/widgets/UILocalize.h"

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"

void UILocalize::Refresh() {
    auto* label = GetComponent<engine::UILabel>();
    auto* tables = TableDataManager::Instance();
    if (label && tables) label->SetText(tables->GetLocalizeText(key));
}
