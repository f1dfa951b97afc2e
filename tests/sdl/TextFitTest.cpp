// Every text the game shows fits its label's box, in each of the seven languages with texts
// of their own, measured with the real fonts: every label that shows a text row (shown or
// not), and every label on the screens and popups of a stage from its goal popup to the
// result popup, with the numbers and words they carry there.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cctype>
#include <sstream>

#include "core/FontManager.h"
#include "core/TableDataManager.h"
#include "engine/Graphics.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/widgets/UILocalize.h"

using namespace engine;

namespace {

using Lang = TableDataManager::Language;

std::string PathOf(Transform* t) {
    std::string p = t->gameObject->name;
    for (Transform* u = t->parent(); u; u = u->parent()) p = u->gameObject->name + "/" + p;
    return p;
}

// a word, not only digits and signs: such a label needs a box to be held to
bool HasWord(const std::string& text) {
    for (unsigned char c : TextLayout::StripMarkup(text))
        if (c >= 0x80 || std::isalpha(c)) return true;
    return false;
}

class TextFitTest : public StageHudFixture, public ::testing::WithParamInterface<Lang> {
protected:
    void SetUp() override {
        StageHudFixture::SetUp();
        if (!TTF_WasInit()) TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::kCanvasWidth, Screen::kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdlRenderer);
        renderer = std::make_shared<sdl::SdlRenderer>(sdlRenderer);
        Graphics::SetRenderer(renderer);
        TableDataManager::Instance()->currentLanguage = GetParam();
        FontManager::FontSettingAll();
        for (auto* loc : GameObject::FindObjectsOfType<UILocalize>(true)) loc->Refresh();
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
        StageHudFixture::TearDown();
    }
    // what is wrong with the label's text in its box, or ""
    static std::string Misfit(UILabel* l) {
        if (l->text().empty()) return "";
        if (l->missingGlyphs() > 0) return "glyphs missing";
        Vector2 p = l->printedSize();
        auto size = [&] {
            std::ostringstream s;
            s << p.x << " x " << p.y << " in " << l->width() << " x " << l->height();
            return s.str();
        };
        switch (l->overflow()) {
            case UILabelOverflow::ResizeFreely: return HasWord(l->text()) ? "no box (" + size() + ")" : "";
            case UILabelOverflow::ResizeHeight: return p.x > l->width() + 0.5f ? size() : "";
            default: return p.x > l->width() + 0.5f || p.y > l->height() + 0.5f ? size() : "";
        }
    }
    void Check(UILabel* l, const std::string& where) {
        std::string why = Misfit(l);
        if (!why.empty()) bad.insert(where + " " + PathOf(l->transform()) + " \"" + l->text() + "\": " + why);
    }
    // every label that shows a text row, whether its object is on or not
    void CheckRows() {
        for (auto* loc : GameObject::FindObjectsOfType<UILocalize>(true)) {
            loc->Refresh();
            if (auto* l = loc->GetComponent<UILabel>()) Check(l, "row " + std::to_string(loc->key));
        }
    }
    // every label on screen now
    void CheckShown(const std::string& where) {
        for (auto* l : GameObject::FindObjectsOfType<UILabel>()) Check(l, where);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::shared_ptr<sdl::SdlRenderer> renderer;
    std::set<std::string> bad;
};

TEST_P(TextFitTest, EveryTextFitsItsBox) {
    CheckRows();
    CheckShown("map");
    StartStage(1);
    CheckShown("goal popup");
    Play();
    hud->MoveLimitSetting(5);
    hud->ScoreUpdate(mm->m_CSD.scoreStar3 * 2);
    Step(30);
    CheckShown("stage");
    hud->ButtonClick(hud->m_EndButton);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(4); }, 600));
    Step(30);
    CheckShown("continue popup");
    Tap(pm->popup_list[4]->transform()->Find("Body/EndButton")->gameObject);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(14); }, 100));
    Step(30);
    CheckShown("game over");
    Tap(pm->popup_list[14]->transform()->Find("ExitButton")->gameObject);
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen() && gm->GetGameState() == GAMESTATE::WorldMap; }, 300));
    StartStage(1);
    Play();
    mm->GameScore = (int)mm->m_CSD.scoreStar3 + 10;
    mm->SetMatchState(MatchState::GameClear);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(18); }, 600));
    Step(300);
    CheckShown("result popup");
    std::string all;
    for (auto& b : bad) all += "\n  " + b;
    EXPECT_TRUE(bad.empty()) << bad.size() << " overflowing in " << TableDataManager::LanguageCode(GetParam()) << ":"
                             << all;
}

INSTANTIATE_TEST_SUITE_P(SevenLanguages, TextFitTest,
                         ::testing::Values(Lang::KO, Lang::EN, Lang::JA, Lang::ZH_TW, Lang::ZH_CN, Lang::DE, Lang::FR),
                         [](const auto& info) { return std::string(TableDataManager::LanguageCode(info.param)); });

}  // namespace
