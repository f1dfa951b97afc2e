#include "ui/widgets/UILocalize.h"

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
