/*
 * Checks the world map's stage list against known progress written to the preferences. Each test
 * saves a number of cleared stages first and boots the map afterwards, because the list takes its
 * numbers from that store while loading. From there it compares the list's records, the built
 * buttons and the marker with what the number implies, or taps a button and watches a hook for the
 * stage that starts. Rows are built only around the visible part and reused while scrolling, so
 * Button(n) can be null and a button's stage is read from its data.
 */
#include <map>
#include <set>

#include "core/TableDataManager.h"
#include "ui/popups/Popup_Manager.h"

#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "tests/ui/StageListFixture.h"
#include "ui/screens/GoldBox.h"

using engine::Vector3;

namespace {
class StageListTest : public StageListFixture {};
}  // namespace

// What the map reads from a stored progress, damaged values included.
TEST_F(StageListTest, ProgressNumbersComeFromTheSaveData) {
    struct Case {
        int stored;
        int cleared;  // what the list counts
    };
    // A stored count is held to 0..300: 999 reads as 300 and -3 as 0. 299 leaves just the last
    // stage to play, 300 leaves none.
    const Case cases[] = {{0, 0}, {3, 3}, {14, 14}, {150, 150}, {283, 283}, {299, 299}, {300, 300}, {999, 300}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        // A new store per case, set before Save(): stars written for an earlier case would
        // otherwise still be there, for instance when the case with -3 follows the one with 999.
        prefs = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(prefs);
        // best stars only where a stage was cleared, as a real save holds them
        std::map<int, int> stars;
        if (c.cleared >= 1) stars[1] = 3;
        if (c.cleared >= 2) stars[2] = 1;
        Save(c.stored, stars);
        Keys::CurrenPart.Set(2);
        BootToMap();
        auto* l = list();
        EXPECT_EQ(l->TotalnowStage, c.cleared);
        EXPECT_EQ(l->CurrentStage, c.cleared);
        EXPECT_EQ(l->CurrentPart, 2);
        EXPECT_EQ(l->LastStage, 300);
        EXPECT_EQ(l->isLastStage(), c.cleared == 300);
        // what the popups and the save data read of the list
        ASSERT_TRUE(Popup_Manager::instance);
        EXPECT_EQ(Popup_Manager::instance->hooks.totalNowStage(), c.cleared);
        EXPECT_EQ(Popup_Manager::instance->hooks.currentPart(), 2);
        EXPECT_EQ(GameData::hooks.mapCurrentStage(), c.cleared);
        ASSERT_EQ(l->m_StageDatas.size(), 300u);
        std::map<int, int> boxes;  // stage -> gold of its first row in "2_goldbox"
        for (const auto& row : TableDataManager::Instance()->m_GoldBoxStage) boxes.emplace(row.stage, row.gold);
        ASSERT_EQ(boxes.size(), 30u);
        int open = 0;
        for (int i = 0; i < 300; ++i) {
            const StageData& r = *l->m_StageDatas[i];
            EXPECT_EQ(r.StageNum, i + 1);
            open += r.StageOpne;
            // Index i is stage i + 1, so i <= cleared covers the cleared stages and the next one:
            // 14 cleared opens stages 1 to 15.
            EXPECT_EQ(r.StageOpne, i <= c.cleared) << "stage " << i + 1;
            EXPECT_EQ(r.isGoldBox, boxes.count(i + 1) > 0) << "stage " << i + 1;
            EXPECT_EQ(r.Gold, r.isGoldBox ? boxes[i + 1] : 0);
            // A box is open once its own stage is cleared, not when that stage is merely next;
            // hence < here, where the check for open stages has <=.
            EXPECT_EQ(r.isGoldBoxOpen, r.isGoldBox && i < c.cleared) << "stage " << i + 1;
        }
        EXPECT_EQ(open, std::min(c.cleared + 1, 300));
        EXPECT_EQ(l->m_StageDatas[0]->StarCount, c.cleared >= 1 ? 3 : 0);
        EXPECT_EQ(l->m_StageDatas[1]->StarCount, c.cleared >= 2 ? 1 : 0);
        EXPECT_EQ(l->GetGainedStarCount(), (c.cleared >= 1 ? 3 : 0) + (c.cleared >= 2 ? 1 : 0));
        // the map opens on the progress: the marker on the next stage (the last one when all
        // are cleared) and that button in view
        int next = std::min(c.cleared + 1, 300);
        StageItem* b = Button(next);
        ASSERT_TRUE(b);
        EXPECT_EQ(l->m_MyCharacter->transform()->parent(), b->transform());
        EXPECT_TRUE(InView(b)) << b->transform()->position().y;
        EXPECT_EQ(DirectPlayUI::instance->GetDirectPlayStage(), next);
        // a stage started from the map is the one played
        gm()->GameStart(next);
        Step(2);
        // nowplaystage counts from 0: starting stage 15 gives 14. With all 300 cleared, stage 300
        // is played again, so it is 299 and no longer a new stage.
        EXPECT_EQ(l->nowplaystage, next - 1);
        EXPECT_EQ(l->isNewStage(), c.cleared < 300);
    }
}

TEST_F(StageListTest, EachButtonShowsItsStageNumberCoverStarsAndBox) {
    Save(14, {{1, 3}, {2, 1}, {5, 2}, {10, 3}, {14, 1}});
    BootToMap();
    std::set<int> seen;
    for (auto* row : list()->m_NewStageItemLiens) {
        // Inactive rows are spares waiting for reuse, and their buttons need not match a visible
        // stage.
        if (!row->gameObject->activeSelf()) continue;
        for (int col = 0; col < 4; ++col) {
            StageItem* b = row->Items[col];
            ASSERT_TRUE(b->StageData);
            int n = b->StageData->StageNum;
            seen.insert(n);
            SCOPED_TRACE(n);
            EXPECT_EQ((n - 1) % 4, col) << "four to a row, in order";
            EXPECT_EQ(b->m_StageNum->text(), std::to_string(n));
            EXPECT_EQ(b->m_Cover->activeSelf(), n > 15);
            int best = n == 1 ? 3 : n == 2 ? 1 : n == 5 ? 2 : n == 10 ? 3 : n == 14 ? 1 : 0;
            EXPECT_EQ(StarsShown(b), best);
            for (int i = 0; i < best; ++i) EXPECT_TRUE(b->m_Stars[i]->activeSelf()) << "stars light from the first";
            // Stage 10 is already cleared and its box is gone; 20 is the first that can still show
            // one.
            EXPECT_EQ(b->m_GoldBox->gameObject->activeSelf(), n % 10 == 0 && n > 14);
            if (b->m_GoldBox->gameObject->activeSelf()) {
                Vector3 at = b->m_GoldBox->transform()->position() - b->transform()->position();
                EXPECT_NEAR(at.x, 42, 1e-3) << "the box sits at the button's upper right";
                EXPECT_NEAR(at.y, 40, 1e-3);
            }
        }
    }
    // rows stand one pitch apart, later stages lower down
    for (int n : {5, 9, 13, 17}) {
        // A pair is compared only when both rows are built. Stages 15 and 20 lie in the rows of 13
        // and 17, so the check at the end makes sure that at least that pair was compared.
        if (!seen.count(n) || !seen.count(n + 4)) continue;
        EXPECT_NEAR(Button(n)->transform()->position().y - Button(n + 4)->transform()->position().y, 160, 1e-3);
    }
    EXPECT_TRUE(seen.count(15) && seen.count(20)) << "the next stage and the rows around it are built";
}

TEST_F(StageListTest, OnlyAnOpenStageStartsAndOnlyWhileInputIsAllowed) {
    Save(5);
    BootToMap();
    int started = 0;
    gm()->hooks.startGame = [&](int stage) { started = stage; };
    auto clicks = [&] { return audio->FramesOf("play_click").size(); };
    size_t before = clicks();

    Tap(Button(7)->gameObject);  // locked
    Step(3);
    EXPECT_EQ(gm()->GetGameState(), GAMESTATE::WorldMap);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(clicks(), before);

    // Stage 3 is cleared and open, so this flag alone must stop the tap.
    gm()->m_isTouch = false;  // a sequence holds input back
    Tap(Button(3)->gameObject);
    Step(3);
    EXPECT_EQ(gm()->GetGameState(), GAMESTATE::WorldMap);
    EXPECT_EQ(started, 0);
    gm()->m_isTouch = true;

    Tap(Button(6)->gameObject);  // the next new stage
    Step(2);
    EXPECT_EQ(gm()->GetGameState(), GAMESTATE::ThreeMatch);
    EXPECT_EQ(started, 6);
    EXPECT_EQ(list()->nowplaystage, 5);
    // One click in all, so the tap on stage 3 was silent too.
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(StageListTest, ThePlayButtonStartsTheNextStage) {
    Save(41);
    BootToMap();
    int started = 0;
    gm()->hooks.startGame = [&](int stage) { started = stage; };
    DirectPlayUI::instance->SetPanelElementsByData();
    EXPECT_EQ(DirectPlayUI::instance->nextLevelLabel->text(), "42");
    Tap(DirectPlayUI::instance->playButton->gameObject);
    Step(2);
    EXPECT_EQ(started, 42);
    EXPECT_EQ(gm()->GetGameState(), GAMESTATE::ThreeMatch);
}

// Scrolling the whole list with the wheel and back: every built button stands where its
// stage belongs, and the marker is shown exactly when the row of its stage is built, on
// that stage's button.
TEST_F(StageListTest, TheListScrollsOverReusedRowsAndTheMarkerKeepsToItsStage) {
    Save(14);
    BootToMap();
    auto panelY = [&] { return list()->m_SpringPnael->transform()->position().y; };
    auto row = [](int n) { return (n - 1) / 4; };
    // stage 15's place on the scrolled content fixes every other stage's
    float c = Button(15)->transform()->position().y - panelY() + 160.f * row(15);
    int checks = 0;
    // A failed ASSERT leaves this lambda but not the test, and skips the ++checks at its end, so
    // checks counts only the passes that ran through.
    auto check = [&] {
        std::set<int> built;
        for (auto* r : list()->m_NewStageItemLiens) {
            if (!r->gameObject->activeSelf()) continue;
            for (int col = 0; col < 4; ++col) {
                StageItem* b = r->Items[col];
                int n = b->StageData->StageNum;
                built.insert(n);
                Vector3 p = b->transform()->position();
                ASSERT_NEAR(p.x, -240 + 160 * col, 1e-3) << "stage " << n;
                ASSERT_NEAR(p.y - panelY(), c - 160.f * row(n), 0.01) << "stage " << n;
            }
        }
        // every row whose place lies inside the clip region is built
        engine::Rect clip = ListClip();
        for (int r = 0; r < 75; ++r) {
            float y = panelY() + c - 160.f * r;
            // 80 is half the pitch: a row has to be built only if its whole 160-unit band lies
            // inside the clip region, so a row cut by the edge may or may not be there.
            if (y < clip.yMax() - 80 && y > clip.y + 80) {
                ASSERT_TRUE(built.count(4 * r + 1)) << "row " << r;
            }
        }
        StageItem* home = Button(15);
        ASSERT_EQ(list()->m_MyCharacter->activeSelf(), home != nullptr);
        if (home) {
            ASSERT_EQ(list()->m_MyCharacter->transform()->parent(), home->transform());
        }
        ++checks;
    };
    engine::ScriptedInput::MoveTo(engine::ScriptedInput::ScreenPointOf(Button(15)->gameObject));
    bool sawLast = false, markerGone = false;
    for (int i = 0; i < 120 && !sawLast; ++i) {
        engine::ScriptedInput::Scroll(-2);
        // Checked on every frame, not just once per notch, so a row that is reused too early or
        // too late while the list moves is caught.
        for (int f = 0; f < 4; ++f) {
            Step();
            check();
        }
        markerGone |= !list()->m_MyCharacter->activeSelf();
        sawLast = Button(300) != nullptr;
    }
    EXPECT_TRUE(sawLast) << "the wheel reaches the end of the list";
    EXPECT_TRUE(markerGone);
    Step(120);
    check();
    EXPECT_TRUE(InView(Button(300)));
    // Button(1) exists as soon as its row is built, possibly before it is in view, so the list
    // gets 120 more frames to come to rest before InView() is asked.
    for (int i = 0; i < 200 && !Button(1); ++i) {
        engine::ScriptedInput::Scroll(3);
        for (int f = 0; f < 4; ++f) {
            Step();
            check();
        }
    }
    Step(120);
    check();
    EXPECT_TRUE(InView(Button(1)));
    EXPECT_TRUE(list()->m_MyCharacter->activeSelf()) << "back on stage 15";
    EXPECT_GT(checks, 100);
}
