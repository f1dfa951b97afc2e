#include "ui/popups/RankPop.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "platform/GameService.h"
#include "platform/LocalNotifications.h"
#include "services/gameservices/GPGS_Manager.h"
#include "tests/ui/PopupTest.h"
#include "ui/popups/RankItem.h"

namespace {

// The ranking popup over the game service stand-in, with a few made-up players.
class RankPopTest : public PopupTest {
protected:
    // The service must be in place before PopupTest::SetUp, which loads the scene and runs
    // start-up. The popup can be looked up only afterwards, because that call also sets pm.
    void SetUp() override {
        GameService::Options o;
        o.delay = 0.2;
        o.fakePlayers = 6;
        service = std::make_shared<GameService>("", o);
        GameService::SetInstance(service);
        LocalNotifications::SetService(nullptr);
        PopupTest::SetUp();
        pop = pm->popup_list[47]->GetComponent<RankPop>();
        ASSERT_TRUE(pop);
    }
    void TearDown() override {
        PopupTest::TearDown();
        GameService::SetInstance(nullptr);
    }
    // Thirty frames are half a second at 60 a second, enough for the 0.2 s answer to arrive.
    void SignIn() {
        GPGS_Manager::Instance->LoginGPGS();
        Step(30);
        ASSERT_TRUE(gm->m_GameData.LoginChk);
    }
    bool Shown() { return pop->content->activeSelf(); }

    std::shared_ptr<GameService> service;
    RankPop* pop = nullptr;
};

TEST_F(RankPopTest, RowsWithMedalsTheOwnRowAndTheGrowingFrame) {
    SignIn();
    gm->GPGS_LeaderBoardUpdate(1, 33);
    Step(30);
    // A rate of 100 brings the height to 1000, the first hundred past 960, which the height check
    // below relies on.
    pop->increasingRate = 100;
    pm->Popup_Push(47);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(47); }, 30));
    EXPECT_TRUE(pop->exit->activeSelf());  // the way out is there from the start
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(pop->loading->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Shown(); }, 300));
    EXPECT_FLOAT_EQ(pop->backgroundImage->height(), 1000);  // the last step passes 960
    EXPECT_FALSE(pop->loading->activeSelf());
    auto& rows = GPGS_Manager::Instance->userRankDatas;
    ASSERT_EQ(pop->rankItems.size(), rows.size());
    // Four rows or more make the loop meet both kinds: three with a medal and at least one with a
    // plain rank number.
    ASSERT_GE(rows.size(), 4u);
    for (size_t i = 0; i < pop->rankItems.size(); ++i) {
        RankItem* item = pop->rankItems[i];
        bool medal = i < 3;
        EXPECT_EQ(item->medalSprite->gameObject->activeSelf(), medal) << i;
        EXPECT_EQ(item->userRank->gameObject->activeSelf(), !medal) << i;
        if (medal) EXPECT_EQ(item->medalSprite->spriteName(), RankItem::MedalFor((int)i + 1));
        EXPECT_EQ(item->userName->text(), rows[i].UserName);
        EXPECT_EQ(item->userScore->text(), "Score : " + std::to_string(rows[i].UserScore));
    }
    EXPECT_EQ(pop->localUserName->text(), "You");
    EXPECT_EQ(pop->localUserScore->text(), "33");
}

TEST_F(RankPopTest, SignedOutItSignsInFirst) {
    pm->Popup_Push(47);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(47); }, 30));
    // The flag is up while the popup waits for the sign-in and must be down again once the list is
    // shown.
    EXPECT_TRUE(gm->RankingLoginCheck);
    ASSERT_TRUE(StepUntil([&] { return Shown(); }, 400));
    EXPECT_FALSE(gm->RankingLoginCheck);
    EXPECT_FALSE(pop->rankItems.empty());
    EXPECT_EQ(pop->localUserScore->text(), "0");  // no score of the player's own this week
    EXPECT_EQ(pop->localUserRank->text(), "");
}

TEST_F(RankPopTest, ClosingMidLoadStopsItAndReopeningStartsFromAnEmptyList) {
    SignIn();
    pm->Popup_Push(47);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(47); }, 30));
    ASSERT_TRUE(StepUntil([&] { return Shown(); }, 300));
    size_t first = pop->rankItems.size();
    ASSERT_GT(first, 0u);
    // The popup shares this service object, so the change takes effect on the next load. With no
    // profiles coming, any row seen after reopening would have to be a leftover from the first
    // load.
    service->options.profilesNeverAnswer = true;
    pm->Popup_Pop();
    Step(5);
    pm->Popup_Push(47);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(47); }, 30));
    Step(2);
    EXPECT_TRUE(pop->rankItems.empty());  // the old rows went back before the new ones came
    pop->BackButtonClick();  // while the profiles are still awaited
    // Ten seconds leave room for a late answer to wrongly fill or show the closed popup.
    Step(600);
    EXPECT_FALSE(pm->IsShowing(47));
    EXPECT_TRUE(pop->rankItems.empty());
    EXPECT_FALSE(Shown());
}

}  // namespace
