// The stage tutorial drawn by the SDL software renderer: a swap page with its finger and a
// booster page, in English and in German (Japanese for the booster). With QUILLABY_SHOT_DIR set
// the pictures are kept there (docs/screenshots/tutorial_*.png).
#include "engine/UILabel.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/sdl/StageShotFixture.h"
#include "ui/screens/TutorialManager.h"

namespace {

int Brightness(ShotPixels::RGB c) { return c.r + c.g + c.b; }

class TutorialShot : public StageShotFixture {
protected:
    void BeforeLoad() override { keepTutorials = true; }
    // the mean brightness of a box (canvas units)
    static int Mean(const ShotPixels& s, float cx, float cy, float w, float h) {
        long sum = 0, n = 0;
        for (float y = cy - h / 2; y < cy + h / 2; y += 2)
            for (float x = cx - w / 2; x < cx + w / 2; x += 2) sum += Brightness(s.At(x, y)), ++n;
        return n ? (int)(sum / n) : 0;
    }
    void SwapPage(const std::string& png) {
        StartStage(1);
        Play();
        auto* tm = TutorialManager::Instance;
        ASSERT_TRUE(tm && tm->isDirty);
        Step(90);  // the stage-start arrows have gone; the finger is on its way from the red to the blue
        ShotPixels shot(Shot(png, 1));
        ASSERT_TRUE(shot.ok());
        // the lined-up reds are lit, a cell beside them is dimmed
        engine::Rect lit = tm->BoardHoleRect(2, 4, {});
        engine::Rect dim = tm->BoardHoleRect(2, 6, {});
        EXPECT_GT(Mean(shot, lit.center().x, lit.center().y, 40, 40), Mean(shot, dim.center().x, dim.center().y, 40, 40) * 3 / 2);
        // the finger sits between the two swap cells
        auto p0 = tm->TouchPoints()[0], p1 = tm->TouchPoints()[1];
        auto f = tm->Finger->transform()->localPosition;
        EXPECT_LE(f.y, p0.y);
        EXPECT_GT(f.y, p1.y - 1);
        // the talk box is up, its white face around the text
        EXPECT_GT(shot.Count(0, -400, 300, 40, ShotPixels::White), 2000);
    }
    void BoosterPage(const std::string& png) {
        StartStage(11);
        Play();
        auto* tm = TutorialManager::Instance;
        ASSERT_TRUE(tm && tm->isDirty);
        Step(90);
        ShotPixels shot(Shot(png, 1));
        ASSERT_TRUE(shot.ok());
        auto* hammer = hud->transform()->Find("Bottom_Anchor/CashItem1");
        auto* thunder = hud->transform()->Find("Bottom_Anchor/CashItem3");
        ASSERT_TRUE(hammer && thunder);
        auto h = hammer->position(), t = thunder->position();
        EXPECT_GT(Mean(shot, h.x, h.y, 60, 60), Mean(shot, t.x, t.y, 60, 60) * 3 / 2);
        // the arrow bobs above the hammer, pointing down at it
        EXPECT_TRUE(tm->Arrow->activeSelf());
        EXPECT_GT(tm->Arrow->transform()->localPosition.y, h.y + 50);
    }
};

class TutorialShotEnglish : public TutorialShot {};
class TutorialShotGerman : public TutorialShot {
    int StartLanguage() const override { return 8; }
};
class TutorialShotJapanese : public TutorialShot {
    int StartLanguage() const override { return 2; }
};

TEST_F(TutorialShotEnglish, SwapPage) { SwapPage("tutorial_swap_en.png"); }
TEST_F(TutorialShotGerman, SwapPage) { SwapPage("tutorial_swap_de.png"); }
TEST_F(TutorialShotEnglish, BoosterPage) { BoosterPage("tutorial_booster_en.png"); }
TEST_F(TutorialShotJapanese, BoosterPage) { BoosterPage("tutorial_booster_ja.png"); }

}  // namespace
