/*
 * Puts the current language and its font on labels. Apply does the work for one label: a label's
 * own component calls it on enable, and FontSettingAll runs it over each label it finds. AttachAll
 * only adds missing components and leaves the font to their OnEnable.
 */
#include "core/FontManager.h"

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"

std::map<std::string, std::string> FontManager::Fonts;

void FontManager::FontSetting() { Apply(GetComponent<engine::UILabel>()); }

void FontManager::Apply(engine::UILabel* label) {
    auto* tables = TableDataManager::Instance();
    if (!label || !tables) return;
    auto lang = tables->currentLanguage;
    // the Han forms follow the language even where the font stays
    label->SetLanguage(TableDataManager::LanguageCode(lang));
    const auto* font = TableDataManager::FontOf(lang);
    if (!font) return;
    auto it = Fonts.find(font->name);
    if (it == Fonts.end()) it = Fonts.emplace(font->name, font->asset).first;
    // A label that already carries the asset is left alone, so repeated enables do not set it
    // again.
    if (label->font() == it->second) return;
    label->SetFont(it->second);
}

void FontManager::AttachAll(engine::Transform* root) {
    if (!root) return;
    for (auto* l : root->gameObject->GetComponentsInChildren<engine::UILabel>(true))
        if (!l->GetComponent<FontManager>()) l->gameObject->AddComponent<FontManager>();
}

void FontManager::FontSettingAll() {
    for (auto* l : engine::GameObject::FindObjectsOfType<engine::UILabel>(true)) {
        if (!l->GetComponent<FontManager>()) l->gameObject->AddComponent<FontManager>();
        Apply(l);
    }
}
