#include "engine/SpringPanel.h"
#include "engine/UILabel.h"
#include "tests/ui/StageListFixture.h"
#include "ui/screens/GoldBox.h"
#include "ui/screens/OpenGoldBox.h"

namespace {

class StageAfterClearTest : public StageListFixture {
protected:
    void SetUp() override {
        StageListFixture::SetUp();
    }
    void Hooks() {
        list()->hooks.popupPush = [this](int index) { pushed.push_back({index, engine::Time::frameCount}); };
        list()->hooks.setGiftGold = [this](int gold) { giftGold = gold; };
    }
    // the map starts again after the result popup: stars, box, marker
    void MapStart() { list()->StageSartSetting(list()->rewardstar); }
    int popups9() const {
        int n = 0;
        for (auto& p : pushed) n += p.first == 9;
        return n;
    }
    std::vector<std::pair<int, int64_t>> pushed;
    int giftGold = 0;
};

}  // namespace

// A first clear of stage 10 (a gold-box stage) with two stars, back to the map: the stars
// light 0.3 s apart, the box pays and opens, the marker walks on to stage 11, which opens.
TEST_F(StageAfterClearTest, AFirstClearLightsStarsOpensTheBoxAndMovesOn) {
    Save(9);
    BootToMap();
    Hooks();
    int gold = gm()->m_GameData.MyGold;
    StageItem* ten = Button(10);
    ASSERT_TRUE(ten && ten->m_GoldBox->gameObject->activeSelf());
    EXPECT_TRUE(Button(11)->m_Cover->activeSelf());
    Cleared(10, 2, true, false);
    int64_t t0 = engine::Time::frameCount;
    MapStart();
    EXPECT_EQ(list()->rewardstar, 0);
    EXPECT_FALSE(gm()->m_isTouch) << "input waits for the reveal";
    EXPECT_EQ(StarsShown(ten), 1);
    Step(17);
    EXPECT_EQ(StarsShown(ten), 1);
    Step(1);
    EXPECT_EQ(StarsShown(ten), 2);
    auto stars = audio->FramesOf("star_c");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0], t0);
    EXPECT_EQ(stars[1] - stars[0], 18) << "0.3 s apart";

    // 0.3 s after the last star the box opens: paid at once, lifted out of the clipping
    ASSERT_TRUE(StepUntil([&] { return ten->m_GoldBox->isOpening(); }, 30));
    EXPECT_EQ(gm()->m_GameData.MyGold, gold + 100);
    EXPECT_EQ(Keys::MyGold.Get(), gold + 100);
    EXPECT_EQ(giftGold, 100);
    EXPECT_TRUE(ten->StageData->isGoldBoxOpen);
    EXPECT_EQ(ten->m_GoldBox->transform()->parent(), list()->transform()->parent());
    EXPECT_FALSE(gm()->m_isTouch);

    // the marker moves on 0.5 s later; the counters and the stored progress with it
    ASSERT_TRUE(StepUntil([&] { return list()->TotalnowStage == 10; }, 60));
    EXPECT_EQ(list()->CurrentStage, 10);
    EXPECT_EQ(Keys::CurrentStage.Get(), 10);
    EXPECT_FALSE(gm()->newstageclear);
    EXPECT_TRUE(list()->m_StageDatas[10]->StageOpne);
    EXPECT_FALSE(Button(11)->m_Cover->activeSelf()) << "stage 11 is open";
    Step(8);
    EXPECT_EQ(list()->m_MyCharacter->transform()->parent(), Button(11)->transform());
    EXPECT_EQ(audio->FramesOf("5m").size(), 1u);

    // the opened box stands out for a second, asks for the gift popup once and goes home
    auto* open = ten->m_GoldBox->OpenGoldBox->GetComponent<OpenGoldBox>();
    ASSERT_TRUE(StepUntil([&] { return open->isShowing(); }, 60));
    EXPECT_EQ(audio->FramesOf("buy").size(), 1u);
    EXPECT_FALSE(ten->m_GoldBox->gameObject->activeSelf()) << "the closed box is gone";
    ASSERT_TRUE(StepUntil([&] { return popups9() == 1; }, 90));
    Step(120);
    EXPECT_EQ(popups9(), 1) << "the gift popup is asked for once per box";
    EXPECT_FALSE(open->gameObject->activeSelf());
    EXPECT_EQ(open->transform()->parent(), ten->m_GoldBox->transform());
    // both boxes are back in their places on the button, ready for the stage it shows next
    EXPECT_EQ(ten->m_GoldBox->transform()->parent(), ten->transform());
    EXPECT_EQ(ten->m_GoldBox->transform()->localPosition, engine::Vector3(42, 40, 0));
    EXPECT_EQ(open->transform()->localPosition, engine::Vector3(0, 4, 0));
    EXPECT_TRUE(gm()->m_isTouch);
    EXPECT_EQ(DirectPlayUI::instance->nextLevelLabel->text(), "11");
    EXPECT_EQ(DirectPlayUI::instance->GetDirectPlayStage(), 11);

    // a replay of stage 10 for three stars: one more star, no more gold, the marker stays
    Cleared(10, 3, false, false);
    MapStart();
    Step(60);
    EXPECT_EQ(StarsShown(ten), 3);
    EXPECT_EQ(audio->FramesOf("star_c").size(), 3u);
    EXPECT_EQ(gm()->m_GameData.MyGold, gold + 100);
    EXPECT_EQ(popups9(), 1);
    EXPECT_EQ(list()->TotalnowStage, 10);
    EXPECT_TRUE(gm()->m_isTouch);

    // the same or fewer stars only refresh the record
    Cleared(10, 1, false, false);
    MapStart();
    Step(30);
    EXPECT_EQ(audio->FramesOf("star_c").size(), 3u);
    EXPECT_EQ(list()->m_StageDatas[9]->StarCount, 3);
}

// A gold box pays once whichever way the player comes back to the map, and after a restart
// a cleared stage's box counts as collected.
TEST_F(StageAfterClearTest, AGoldBoxPaysOnceOnEveryPath) {
    struct Case {
        bool firstViaNext, againViaNext;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstViaNext * 10 + c.againViaNext);
        Restart();
        prefs = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(prefs);
        Save(19);
        Keys::MyGold.Set(500);
        BootToMap();
        Hooks();
        pushed.clear();
        Cleared(20, 1, true, c.firstViaNext);
        MapStart();
        Step(200);
        EXPECT_EQ(Keys::MyGold.Get(), 600);  // stage 20's box holds 100
        EXPECT_EQ(list()->TotalnowStage, 20);
        EXPECT_TRUE(list()->m_StageDatas[19]->isGoldBoxOpen);
        EXPECT_FALSE(StageItem::isNextPlayButtonClick);
        Cleared(20, 3, false, c.againViaNext);
        MapStart();
        Step(200);
        EXPECT_EQ(Keys::MyGold.Get(), 600);
        EXPECT_EQ(gm()->m_GameData.MyGold, 600);
        EXPECT_EQ(popups9(), c.firstViaNext ? 0 : 1) << "the next-stage path leaves the map at once";
        EXPECT_EQ(list()->m_StageDatas[19]->StarCount, 3);
        EXPECT_EQ(StarsShown(Button(20)), 3);
        EXPECT_FALSE(Button(20)->m_GoldBox->gameObject->activeSelf());
        EXPECT_TRUE(gm()->m_isTouch);

        Restart();
        BootToMap();
        EXPECT_EQ(list()->TotalnowStage, 20);
        EXPECT_TRUE(list()->m_StageDatas[19]->isGoldBoxOpen);
        EXPECT_FALSE(Button(20)->m_GoldBox->gameObject->activeSelf());
        EXPECT_EQ(StarsShown(Button(20)), 3);
    }
}

// The next-stage path runs at once: stars, counters and the open stage on the same frame.
TEST_F(StageAfterClearTest, TheNextStagePathRunsAtOnce) {
    Save(6);
    BootToMap();
    Cleared(7, 2, true, true);
    MapStart();
    EXPECT_EQ(StarsShown(Button(7)), 2);
    EXPECT_EQ(list()->TotalnowStage, 7);
    EXPECT_TRUE(list()->m_StageDatas[7]->StageOpne);
    EXPECT_FALSE(StageItem::isNextPlayButtonClick);
    EXPECT_TRUE(audio->FramesOf("star_c").empty());
}

// Clearing stage 300 shows its stars and is counted like any other clear: the marker stays
// on it, and a restart shows it cleared with its stars and its box collected.
TEST_F(StageAfterClearTest, ClearingTheLastStageIsKeptAcrossARestart) {
    Save(299);
    BootToMap();
    Hooks();
    EXPECT_EQ(list()->MarkerStage(), 300);
    Cleared(300, 2, true, false);
    MapStart();
    Step(200);
    EXPECT_EQ(StarsShown(Button(300)), 2);
    EXPECT_EQ(list()->TotalnowStage, 300);
    EXPECT_TRUE(list()->isLastStage());
    EXPECT_FALSE(list()->isNewStage()) << "a replay of stage 300 is no first clear";
    EXPECT_EQ(Keys::CurrentStage.Get(), 300);
    EXPECT_EQ(list()->m_MyCharacter->transform()->parent(), Button(300)->transform());
    EXPECT_EQ(DirectPlayUI::instance->GetDirectPlayStage(), 300);
    EXPECT_TRUE(gm()->m_isTouch);

    Restart();
    BootToMap();
    EXPECT_EQ(list()->TotalnowStage, 300);
    EXPECT_EQ(list()->m_StageDatas[299]->StarCount, 2);
    EXPECT_TRUE(list()->m_StageDatas[299]->isGoldBoxOpen);
    EXPECT_EQ(StarsShown(Button(300)), 2);
    EXPECT_TRUE(list()->m_MyCharacter->activeInHierarchy()) << "the marker stands on stage 300";
}

// One story page per 300 stars: labels count toward the next page; a page newly earned
// slides in slowly and loses its lock when the strip comes to rest, later visits jump there.
TEST_F(StageAfterClearTest, StoryPagesOpenWithTheStarsGained) {
    Save(100, {}, 299);
    BootToMap();
    auto* dock = DirectPlayUI::instance;
    auto x = [&] { return dock->storyScrollPanel->transform()->localPosition.x; };
    dock->SetPanelElementsByData();
    ASSERT_EQ(dock->lockStarLabel.size(), 3u);
    EXPECT_EQ(dock->lockStarLabel[0]->text(), "299/300");
    EXPECT_EQ(dock->lockStarLabel[2]->text(), "299/900");
    Step(3);
    EXPECT_EQ(x(), 0);
    EXPECT_TRUE(dock->lockObjects[1]->activeSelf());
    EXPECT_EQ(gm()->m_GameData.UnlockedStoryIndex, 0);

    gm()->m_GameData.MyStar = 300;
    dock->SetPanelElementsByData();
    EXPECT_EQ(Keys::UnlockedStoryIndex.Get(), 1);
    auto* spring = dock->storyScrollPanel->GetComponent<engine::SpringPanel>();
    EXPECT_EQ(spring->strength, 5);
    Step(10);
    EXPECT_LT(x(), -10);
    EXPECT_GT(x(), -740);
    EXPECT_TRUE(dock->lockObjects[1]->activeSelf()) << "the lock waits for the strip";
    ASSERT_TRUE(StepUntil([&] { return !spring->enabled(); }, 600));
    EXPECT_EQ(x(), -740);
    EXPECT_EQ(dock->storyScrollPanel->GetComponent<engine::UIPanel>()->clipOffset.x, 740);
    EXPECT_FALSE(dock->lockObjects[1]->activeSelf());
    EXPECT_TRUE(dock->lockObjects[2]->activeSelf());

    // the next visit: straight there
    dock->RepositionStoryScroll(0, 1000);
    Step();
    dock->SetPanelElementsByData();
    EXPECT_EQ(spring->strength, 1000);
    Step();
    EXPECT_EQ(x(), -740);
    EXPECT_EQ(Keys::UnlockedStoryIndex.Get(), 1);
}
