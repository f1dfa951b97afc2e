/*
 * Fills a scrolling page with the terms or the privacy text each time it is enabled. OnEnable
 * takes the current language, PageText finds the text in a JSON resource, and the scroll view then
 * goes back to its top.
 */
#include "ui/popups/LegalPage.h"

#include <nlohmann/json.hpp>

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "ui/popups/Child_Pop.h"
#include "ui/widgets/UILocalize.h"

std::string LegalPage::PageText(Kind kind, const std::string& languageCode) {
    auto text = engine::Resources::LoadText("Text/legal.json");
    if (!text) {
        engine::Log::Error("LegalPage: Text/legal.json is missing");
        return "";
    }
    // With exceptions off, broken JSON gives a discarded value, which is tested before a key is
    // looked up.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    const char* key = kind == Kind::Terms ? "terms" : "privacy";
    if (j.is_discarded() || !j.contains(key) || !j[key].is_object()) {
        engine::Log::Error("LegalPage: Text/legal.json has no " + std::string(key));
        return "";
    }
    const auto& page = j[key];
    // An entry that is neither string nor array also falls through to English.
    for (const std::string& code : {languageCode, std::string("en")}) {
        auto it = page.find(code);
        if (it == page.end()) continue;
        if (it->is_string()) return it->get<std::string>();
        // a paragraph per entry
        if (it->is_array()) {
            std::string out;
            for (auto& p : *it) {
                if (!p.is_string()) continue;
                if (!out.empty()) out += "\n\n";
                out += p.get<std::string>();
            }
            return out;
        }
    }
    return "";
}

void LegalPage::OnEnable() {
    auto* tables = TableDataManager::Instance();
    std::string code = tables ? TableDataManager::LanguageCode(tables->currentLanguage) : "en";
    if (title) title->SetText(UILocalize::Text(kind == Kind::Terms ? kTermsTitleRow : kPrivacyTitleRow));
    if (body) body->SetText(PageText(kind, code));
    if (scroll) {
        scroll->DisableSpring();
        scroll->ResetMomentum();
        // MoveRelative takes an offset: with home at 0 and the view at 300, the move is -300.
        scroll->MoveRelative(scrollHome - scroll->transform()->localPosition);
    }
}

void LegalPage::ExitClick() {
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
