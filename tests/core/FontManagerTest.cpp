// The font and the Han glyph forms a label takes in each language, when it is switched on and
// when the language changes under labels that are already built.
#include "core/FontManager.h"
#include "core/TableDataManager.h"
#include "engine/UILabel.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Lang = TableDataManager::Language;
constexpr const char* kJua = "Font/BMJUA_TTF";
constexpr const char* kJanda = "Font/JandaManateeSolid";

class FontManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tables = TableDataManager::Instance();
    }
    engine::UILabel* Label(const char* font, bool active = true) {
        auto* go = Make("Label");
        go->SetActive(false);
        auto* l = go->AddComponent<engine::UILabel>();
        l->SetFont(font);
        go->AddComponent<FontManager>();
        go->SetActive(active);
        return l;
    }
    TableDataManager* tables = nullptr;
};

struct FontCase {
    Lang lang;
    const char* startFont;
    const char* font;  // after the label is switched on
    const char* han;   // the language handed to the text back end
};

TEST_F(FontManagerTest, EachLanguageGivesItsFontAndHanForms) {
    const FontCase cases[] = {
        {Lang::KO, kJanda, kJua, "ko"},       {Lang::EN, kJua, kJanda, "en"},
        {Lang::JA, kJua, kJanda, "ja"},       {Lang::ZH_TW, kJua, kJanda, "zh_TW"},
        {Lang::ZH_CN, kJua, kJanda, "zh_CN"}, {Lang::DE, kJua, kJanda, "de"},
        {Lang::FR, kJua, kJanda, "fr"},
        // the four that read English keep whatever font the label had
        {Lang::HI, kJua, kJua, "hi"},         {Lang::AR, kJanda, kJanda, "ar"},
        {Lang::RU, kJua, kJua, "ru"},         {Lang::PL, kJanda, kJanda, "pl"},
    };
    for (const auto& c : cases) {
        tables->currentLanguage = c.lang;
        auto* l = Label(c.startFont);
        EXPECT_EQ(l->font(), c.font) << TableDataManager::LanguageCode(c.lang);
        EXPECT_EQ(l->style().language, c.han) << TableDataManager::LanguageCode(c.lang);
    }
    EXPECT_EQ(FontManager::Fonts.at("BM JUA_TTF"), kJua);
    EXPECT_EQ(FontManager::Fonts.at("Janda Manatee Solid"), kJanda);
}

TEST_F(FontManagerTest, ALanguageChangeReachesShownHiddenAndUnmanagedLabels) {
    tables->currentLanguage = Lang::KO;
    auto* shown = Label(kJua);
    auto* hidden = Label(kJua, false);
    auto* bare = Make("Bare")->AddComponent<engine::UILabel>();  // built without a FontManager
    bare->SetFont(kJua);

    tables->currentLanguage = Lang::ZH_CN;
    FontManager::FontSettingAll();
    for (auto* l : {shown, hidden, bare}) {
        EXPECT_EQ(l->font(), kJanda) << l->gameObject->name;
        EXPECT_EQ(l->style().language, "zh_CN") << l->gameObject->name;
    }
    EXPECT_TRUE(bare->GetComponent<FontManager>()) << "it follows later changes too";

    // switched on again in a language without a font of its own: nothing changes the face
    tables->currentLanguage = Lang::RU;
    hidden->gameObject->SetActive(true);
    EXPECT_EQ(hidden->font(), kJanda);
    tables->currentLanguage = Lang::KO;
    hidden->gameObject->SetActive(false);
    hidden->gameObject->SetActive(true);
    EXPECT_EQ(hidden->font(), kJua);
}

}  // namespace
