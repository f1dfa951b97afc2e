/*
 * Shows which language is in use and switches it: a choice goes to the table manager, the texts
 * are relabelled, and Init runs again to move the mark.
 */
#include "ui/popups/LanguagePop.h"

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/widgets/UILocalize.h"

void LanguagePop::Init() {
    auto* tables = TableDataManager::Instance();
    nowLanguageindex = tables ? (int)tables->currentLanguage : 0;
    for (auto* mark : languagelist)
        if (mark) mark->SetActive(false);
    // Languages without a button hold null here, so a current language that has none leaves every
    // mark hidden.
    if (nowLanguageindex >= 0 && nowLanguageindex < (int)languagelist.size() && languagelist[nowLanguageindex])
        languagelist[nowLanguageindex]->SetActive(true);
    if (titletxt) titletxt->SetText(UILocalize::Text(184));
    if (MenuLinks::Get().localizeUILabels) MenuLinks::Get().localizeUILabels();
}

void LanguagePop::Choose(const std::string& code) {
    if (auto* tables = TableDataManager::Instance()) tables->LocalTextSetting(code);
    UILocalize::RelabelAll();
    Init();
}

void LanguagePop::ExitClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}
