// The title, the map, a stage mid-play, the clear celebration and the result popup drawn by
// the SDL software renderer in each language with texts of its own. Each picture is checked
// where it must show something: the result's panel and its three stars, the title's text
// inside its ribbon's label box, the combo word, the celebration's clear text, truck and
// character. With
// QUILLABY_SHOT_DIR set the pictures are kept there (docs/screenshots/<language>_*.png).
#include "core/TableDataManager.h"
#include "match/board/Board.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/sdl/StageShotFixture.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/StageClearPop.h"

using namespace engine;

namespace {

using Lang = TableDataManager::Language;

class LanguageScreenshotTest : public StageShotFixture, public ::testing::WithParamInterface<Lang> {
protected:
    int StartLanguage() const override { return (int)GetParam(); }
    std::string Shot(const std::string& what, int frames = 1) {
        return StageShotFixture::Shot(std::string(TableDataManager::LanguageCode(GetParam())) + "_" + what + ".png", frames);
    }
};

TEST_P(LanguageScreenshotTest, TitleMapStageClearAndResult) {
    ASSERT_EQ(TableDataManager::Instance()->currentLanguage, GetParam());
    gm->SetGameState(GAMESTATE::Main);
    Shot("title", 20);
    gm->SetGameState(GAMESTATE::WorldMap);
    Shot("map", 30);

    StartStage(1);
    Play();
    hud->MoveLimitSetting(12);
    hud->ScoreUpdate(mm->m_CSD.scoreStar2);
    hud->ComboText(5);
    hud->ScoreText(60, mm->GetBoard(2, 5)->transform()->position(), ColorType::RED);
    {
        ShotPixels mid(Shot("stage_midplay", 20));
        ASSERT_TRUE(mid.ok());
        // the combo word in gold over the board
        EXPECT_GT(mid.Count(0, 160, 500, 120, ShotPixels::Gold), 300);
    }
    Step(90);

    mm->GameScore = (int)mm->m_CSD.scoreStar3 + 10;
    mm->SetMatchState(MatchState::GameClear);
    auto* clear = pm->popup_list[16]->GetComponent<StageClearPop>();
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(16); }, 200));
    ASSERT_TRUE(StepUntil([&] { return clear->cleartxt->activeSelf(); }, 200));
    {
        ShotPixels party(Shot("clear_celebration", 20));
        ASSERT_TRUE(party.ok());
        // "Stage Clear!" in gold inside its box, the truck parked under it, the character above
        EXPECT_GT(party.Count(0, -60, 580, 96, ShotPixels::Gold), 400);
        EXPECT_GT(party.Count(0, -250, 260, 160, [](auto c) { return c.r + c.g + c.b > 300; }), 4000);
        EXPECT_GT(party.Count(0, 170, 200, 200, [](auto c) { return c.r > 150 && c.g > 80 && c.b < 120; }), 2000);
    }

    auto* result = pm->popup_list[18]->GetComponent<GameResultPop>();
    ASSERT_TRUE(StepUntil([&] { return result->gameResultComplete; }, 900));
    ShotPixels pic(Shot("result_popup", 30));
    ASSERT_TRUE(pic.ok());
    // the panel's cream card, the three stars in gold, the title's white text inside its box
    EXPECT_TRUE(ShotPixels::Light(pic.At(-240, 48)));
    EXPECT_TRUE(ShotPixels::Light(pic.At(240, 48)));
    for (float x : {-150.f, 0.f, 150.f}) EXPECT_TRUE(ShotPixels::Gold(pic.At(x, x == 0 ? 215 : 195))) << x;
    EXPECT_GT(pic.Count(0, 348, 310, 56, ShotPixels::White), 150);
    EXPECT_LT(pic.Count(-175, 348, 40, 40, ShotPixels::White) + pic.Count(175, 348, 40, 40, ShotPixels::White), 10)
        << "the title stays in its box";
}

INSTANTIATE_TEST_SUITE_P(SevenLanguages, LanguageScreenshotTest,
                         ::testing::Values(Lang::KO, Lang::EN, Lang::JA, Lang::ZH_TW, Lang::ZH_CN, Lang::DE, Lang::FR),
                         [](const auto& info) { return std::string(TableDataManager::LanguageCode(info.param)); });

}  // namespace
