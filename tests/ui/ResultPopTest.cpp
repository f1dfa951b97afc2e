// The result popup after a real clear of a stage: what it settles and stores, the reveal and
// its skip, and the ways out (map, next stage, replay, back key).
#include "core/GameData.h"
#include "engine/Transform.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/popups/CameraShake.h"
#include "ui/popups/GameResultPop.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "ui/screens/StageData.h"
#include "ui/screens/StageItemManager.h"

namespace {

// remembers the frame of every clip played
class ResultAudio : public engine::NullAudioBackend {
public:
    // Notes the clip first, then passes the call on, so the caller still gets the null backend's
    // own return value.
    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        plays.push_back({clip, engine::Time::frameCount});
        return NullAudioBackend::Play(clip, volume, pitch, loop);
    }
    // Each comparison adds 0 or 1, so the sum is the number of times that clip was played.
    size_t Count(const std::string& clip) const {
        size_t n = 0;
        for (auto& p : plays) n += p.first == clip;
        return n;
    }
    // Clip name and frame number, in order of play. It is never cleared, so a count covers
    // everything since SetUp put this backend in.
    std::vector<std::pair<std::string, int64_t>> plays;
};

class ResultPopFixture : public StageHudFixture {
protected:
    // The recording backend replaces the base fixture's one after start-up, so sounds played while
    // the game loads are not counted.
    void SetUp() override {
        StageHudFixture::SetUp();
        list = StageItemManager::Instance;
        ASSERT_TRUE(list);
        ASSERT_TRUE(pm->popup_list[18]);
        pop = pm->popup_list[18]->GetComponent<GameResultPop>();
        ASSERT_TRUE(pop);
        sounds = std::make_shared<ResultAudio>();
        engine::Audio::SetBackend(sounds);
    }
    // The best stars are kept in two places, the stage's own record and the best-star count, and
    // both have to agree before a clear is settled against them. The record is edited as a copy,
    // so it takes SSD_Save to put it back.
    void StoreRecord(int stage, int bestScore, int bestStars) {
        SSD r = gm->m_GameData.SSD_GetData(stage);
        r.BestScore = bestScore;
        r.BestStartCnt = bestStars;
        gm->m_GameData.SSD_Save(stage, r);
        gm->m_GameData.SetBestStarCount(stage, bestStars, true);
    }
    // a score worth the given stars on the stage being played
    int ScoreFor(int stars) {
        // Ten points above the threshold of the stage in play, so the stage must have been started
        // before this is called. One star needs no threshold and gets a flat 10.
        if (stars == 3) return (int)mm->m_CSD.scoreStar3 + 10;
        if (stars == 2) return (int)mm->m_CSD.scoreStar2 + 10;
        return 10;
    }
    // stage n played and cleared with the given stars, up to the result popup
    void Clear(int n, int stars) {
        // The order matters: starting the stage provides the star thresholds that ScoreFor reads,
        // and the score has to be set before the state changes to GameClear, because the result is
        // settled from it.
        StartStage(n);
        Play();
        mm->GameScore = ScoreFor(stars);
        mm->SetMatchState(MatchState::GameClear);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(18); }, 200));
    }
    int StarsShown() {
        int n = 0;
        for (auto* s : pop->m_resultstar) n += s->gameObject->activeSelf();
        return n;
    }
    // The path is relative to the root of the popup in slot 18. The result is null when nothing
    // lies at that path.
    engine::GameObject* Find(const std::string& path) {
        auto* t = pm->popup_list[18]->transform()->Find(path);
        return t ? t->gameObject : nullptr;
    }
    void TapCard() { Tap(Find("Body/Background")); }

    StageItemManager* list = nullptr;
    GameResultPop* pop = nullptr;
    std::shared_ptr<ResultAudio> sounds;
};

// One clear of stage 1: the record before it, the stars earned now, and what must be paid. Only
// stars above the earlier best pay. Going from one star to three pays rows 9 and 10, 40 + 60 = 100
// gold, and puts 2 x 100 coins in the bank.
struct SettleCase {
    const char* name;
    int beforeStars, beforeScore, stars;
    int gold;          // star gold paid (rows 8, 9, 10: 30, 40, 60)
    // Each new star adds 100 coins up to a limit of 3000, so 2950 with three new stars ends at
    // 3000 and not at 3250.
    int bankBefore, bankAfter;
};

class ResultSettleTest : public ResultPopFixture, public ::testing::WithParamInterface<SettleCase> {};

// Seeds an earlier record, clears the stage, and checks the totals as soon as the popup is up,
// before any star has been revealed. What is paid must not depend on the reveal being watched. The
// popup is then shown a second time to prove that settling is tied to the clear and not to the
// showing.
TEST_P(ResultSettleTest, SettlesAndStoresTheClearAtOnce) {
    const SettleCase& c = GetParam();
    StoreRecord(1, c.beforeScore, c.beforeStars);
    gm->m_GameData.bankCoin = c.bankBefore;
    gm->m_GameData.MyStar = 4;
    gm->m_GameData.GainedStarPerWeek = 1;
    // The stored values are seeded with the same numbers as the ones in memory, because the checks
    // below read the stored ones.
    Keys::MyStar.Set(4);
    Keys::GainedStarPerWeek.Set(1);
    // the digits of the cloud save's best stars are written by a cloud restore only
    Keys::BestStartData.Set("21");
    gm->m_GameData.BestStartData = "21";
    // Taken before the clear, so the payment can be checked as a difference whatever gold the save
    // started with.
    int gold = gm->m_GameData.MyGold;
    Clear(1, c.stars);
    int score = mm->GameScore;

    EXPECT_EQ(pop->starcnt, c.stars);
    EXPECT_EQ(pop->totalrewardgold, c.gold);
    SSD r = gm->m_GameData.SSD_GetData(1);
    EXPECT_EQ(r.BestStartCnt, std::max(c.beforeStars, c.stars)) << "best stars kept";
    EXPECT_EQ(r.BestScore, std::max(c.beforeScore, score)) << "best score only when higher";
    EXPECT_EQ(gm->m_GameData.GetBestStarCount(1), std::max(c.beforeStars, c.stars));
    // Held at zero for a worse result: two stars before and one now gives max(0, -1) = 0, so the
    // star totals stay as they were.
    int more = std::max(0, c.stars - c.beforeStars);
    EXPECT_EQ(gm->m_GameData.MyGold, gold + c.gold);
    EXPECT_EQ(Keys::MyGold.Get(), gold + c.gold);
    EXPECT_EQ(Keys::MyStar.Get(), 4 + more);
    EXPECT_EQ(Keys::GainedStarPerWeek.Get(), 1 + more);
    EXPECT_EQ(gm->m_GameData.bankCoin, c.bankAfter);
    EXPECT_EQ(Keys::BANKCOIN.Get(), c.bankAfter);
    EXPECT_EQ(list->rewardstar, std::max(c.beforeStars, c.stars));
    EXPECT_TRUE(gm->newstageclear);
    EXPECT_EQ(Keys::CurrentStage.Get(), 1);
    EXPECT_EQ(Keys::BestStartData.Get(), "21");
    EXPECT_EQ(gm->m_GameData.BestStartData, "21");

    // shown again for the same clear, nothing is paid twice
    pm->Popup_Pop();
    Step(5);
    // The match state and score are untouched since the clear, so this second showing sees the
    // same play again.
    pm->Popup_Push(18);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(18); }, 100));
    EXPECT_EQ(gm->m_GameData.MyGold, gold + c.gold);
    EXPECT_EQ(Keys::MyStar.Get(), 4 + more);
    EXPECT_EQ(Keys::BANKCOIN.Get(), c.bankAfter);
    EXPECT_EQ(pop->totalrewardgold, c.gold) << "the popup still shows this play's gold";
}

// The gold column adds up the rows of the new stars: none to three is 30 + 40 + 60 = 130, two to
// three is 60 alone, and no improvement is 0. The last argument makes the test names; gtest wants
// them unique and made of letters and digits, which the case names are.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultSettleTest,
    ::testing::Values(SettleCase{"FirstClearThreeStars", 0, 0, 3, 130, 0, 300},
                      SettleCase{"OneStarStageNowThree", 1, 50, 3, 100, 0, 200},
                      SettleCase{"TwoStarStageNowThree", 2, 50, 3, 60, 100, 200},
                      SettleCase{"ThreeStarsAgainPaysNothing", 3, 999999, 3, 0, 0, 0},
                      SettleCase{"FewerStarsThanBefore", 2, 999999, 1, 0, 0, 0},
                      SettleCase{"FirstClearOneStar", 0, 0, 1, 30, 0, 100},
                      SettleCase{"BankStopsAt3000", 0, 0, 3, 130, 2950, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

using ResultPopTest = ResultPopFixture;

// the shipped data has the first stages only, so the list ends at stage 2 here
TEST_F(ResultPopTest, TheLastStageIsStoredLikeAnyOtherClear) {
    // The list is set to end at stage 2 with stage 1 as the last one cleared, so clearing stage 2
    // is both new progress and the end of the list.
    list->LastStage = 2;
    list->TotalnowStage = list->CurrentStage = 1;
    Clear(2, 2);
    EXPECT_TRUE(gm->newstageclear);
    EXPECT_EQ(Keys::CurrentStage.Get(), 2);
    EXPECT_EQ(gm->m_GameData.SSD_GetData(2).BestStartCnt, 2);
}

// A tap during the first star's wait shows this play's stars and gold and nothing more; the
// back key waits until the result is complete, then leaves to the map, which shows the stars
// and opens stage 2.
TEST_F(ResultPopTest, SkipThenBackKeyToTheMap) {
    // Two stars on a fresh stage pay 30 + 40 = 70 gold and 2 x 100 bank coins, which are the
    // numbers the labels must jump to.
    Clear(1, 2);
    // Ten frames in, the first star has not appeared yet, so the tap interrupts the reveal before
    // it has shown anything.
    Step(10);
    TapCard();
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(pop->rewardgold->text(), "+70");
    EXPECT_EQ(pop->bgclickcnt, 1);
    EXPECT_EQ(pop->bankCoinLabel->text(), "[c3c3c3]200[-]/3000") << "the skipped coins are in the bank";
    Step(60);  // past the routine that would have shown a star
    EXPECT_EQ(StarsShown(), 2) << "no star past this play's";
    EXPECT_EQ(pop->rewardgold->text(), "+70");
    // The skip plays this clip itself, so the interrupted routine must not play it again. The same
    // count is taken once more when the result is complete.
    EXPECT_EQ(sounds->Count("highscore"), 1u);
    EXPECT_FALSE(pop->uiCamera->IsShaking());
    EXPECT_EQ(pop->uiCamera->cam->transform()->localPosition.x, 0) << "the shake ends where it began";

    BackKey();
    EXPECT_TRUE(pm->IsShowing(18)) << "not before the result is complete";
    // The second tap on the card is counted as well. The result then has to complete within 150
    // frames.
    TapCard();
    EXPECT_EQ(pop->bgclickcnt, 2);
    ASSERT_TRUE(StepUntil([&] { return pop->gameResultComplete; }, 150));
    EXPECT_TRUE(Find("Body/NextButton")->activeSelf());
    EXPECT_TRUE(Find("Body/RestartButton")->activeSelf());
    EXPECT_EQ(sounds->Count("highscore"), 1u) << "the last-star check runs once";

    BackKey();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 200));
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    // The popup closes before the map has taken in the clear, so the new progress needs a wait of
    // its own.
    ASSERT_TRUE(StepUntil([&] { return list->TotalnowStage == 1; }, 300));
    // The list counts from 0: entry 0 is stage 1 with its two stars, and entry 1 is stage 2, which
    // this clear opens.
    EXPECT_EQ(list->m_StageDatas[0]->StarCount, 2);
    EXPECT_TRUE(list->m_StageDatas[1]->StageOpne);
    EXPECT_EQ(Keys::CurrentStage.Get(), 1);
}

// Played out: stars one by one, the gold counts up to this play's gold, then the buttons.
TEST_F(ResultPopTest, TheRevealCountsUpAndNextStartsStageTwo) {
    // Lets the reveal run without a tap. The coins are stored at once while the label starts at 0
    // and rises by 100 with each coin that lands, so the stored value and the shown one differ
    // until the end.
    Clear(1, 3);
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_EQ(Keys::BANKCOIN.Get(), 300) << "stored before the coins fly";
    EXPECT_EQ(pop->bankCoinLabel->text(), "[c3c3c3]0[-]/3000");
    ASSERT_TRUE(StepUntil([&] { return StarsShown() == 1; }, 80));
    ASSERT_TRUE(pop->uiCamera);
    EXPECT_TRUE(pop->uiCamera->IsShaking()) << "each star shakes the popup layer's camera";
    ASSERT_TRUE(StepUntil([&] { return pop->effectstar[0]->IsAlive(); }, 30)) << "the first star's burst";
    // The second star's burst must still be quiet, which shows that the effects start one by one
    // and not together.
    EXPECT_FALSE(pop->effectstar[1]->IsAlive());
    ASSERT_TRUE(StepUntil([&] { return pop->bankCoinLabel->text() == "[c3c3c3]100[-]/3000"; }, 120))
        << "the first coin lands";
    ASSERT_TRUE(StepUntil([&] { return pop->nextButtonActivated; }, 400));
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(pop->rewardgold->text(), "+130");
    // The buttons can be up while coins are still flying, so the full label is awaited separately.
    ASSERT_TRUE(StepUntil([&] { return pop->bankCoinLabel->text() == "[c3c3c3]300[-]/3000"; }, 120));
    // Two more seconds would be enough to show a fourth coin, if one had been sent.
    Step(120);
    EXPECT_EQ(pop->bankCoinLabel->text(), "[c3c3c3]300[-]/3000") << "three coins, no more";
    EXPECT_EQ(sounds->Count("star1"), 1u);
    EXPECT_EQ(sounds->Count("star3"), 1u);
    EXPECT_EQ(sounds->Count("highscore"), 1u);

    Tap(Find("Body/NextButton"));
    Tap(Find("Body/NextButton"));  // acts once
    ASSERT_TRUE(StepUntil([&] { return mm->m_StageIndex == 2 && pm->IsShowing(6); }, 400));
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::ThreeMatch);
    // Stage 2 has been started but not cleared, so progress still stands at 1.
    EXPECT_EQ(list->TotalnowStage, 1);
    EXPECT_EQ(list->m_StageDatas[0]->StarCount, 3);
}

TEST_F(ResultPopTest, ReplayStartsTheStageAgain) {
    Clear(1, 1);
    // Two taps on the card cut the reveal short, so the restart button becomes usable sooner than
    // by watching it out.
    TapCard();
    TapCard();
    ASSERT_TRUE(StepUntil([&] { return pop->nextButtonActivated; }, 150));
    Tap(Find("Body/RestartButton"));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(6); }, 400));
    EXPECT_EQ(mm->m_StageIndex, 1);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::ThreeMatch);
}

// The price here is 60 stars. What can be spent is MyStar less usedStar, so about 100 stars with
// none used is enough, and the used stars are stored as 60. The level starts at 5 and has to stay
// there after the opening.
TEST_F(ResultPopTest, GiftBoxByStarsSpendsThePriceAndStopsAtLevelFive) {
    gm->m_GameData.MyStar = 100;
    gm->m_GameData.usedStar = 0;
    gm->m_GameData.giftBoxLevel = 5;
    std::function<void()> open;
    Clear(1, 1);
    // The link hands over a callback and the test keeps it, so it decides itself when the gift box
    // counts as opened.
    pop->link.giftBoxOpen = [&](std::function<void()> fn) { open = std::move(fn); };
    pop->OnClickGiftBoxWithStar();
    EXPECT_FALSE(open) << "not before the buttons are up";
    TapCard();
    TapCard();
    ASSERT_TRUE(StepUntil([&] { return pop->nextButtonActivated; }, 150));
    pop->OnClickGiftBoxWithStar();
    ASSERT_TRUE(open);
    open();
    EXPECT_EQ(Keys::USEDSTAR.Get(), 60);
    EXPECT_EQ(Keys::GIFTBOXLEVEL.Get(), 5);
    gm->m_GameData.MyStar = 10;  // 10 - 60 spendable: not enough
    // The callback from the first opening is dropped, otherwise the check below would find the old
    // one and could not tell that no new opening was offered.
    open = nullptr;
    pop->OnClickGiftBoxWithStar();
    EXPECT_FALSE(open);
}

// The video for five times the star gold: nothing before the buttons are up, then the
// player ends with five times this play's gold, once.
TEST_F(ResultPopTest, ExtraGoldVideoPaysFourTimesMoreOnce) {
    // Read before the clear, so the final sum covers both payments: 130 from the clear and 4 x 130
    // = 520 from the video make 650.
    int gold = gm->m_GameData.MyGold;
    Clear(1, 3);
    std::vector<std::string> shown;
    std::function<void()> reward;
    pop->link.rewardedReady = [] { return true; };
    // Keeps the reward callback instead of running it, so the test can look at the popup between
    // the offer and the payment.
    pop->link.showRewarded = [&](const std::string& placement, std::function<void()> fn) {
        shown.push_back(placement);
        reward = std::move(fn);
    };
    EXPECT_EQ(pop->adRewardGold->text(), "+650");
    Tap(Find("Body/AdditionalCoinButton"));
    EXPECT_TRUE(shown.empty()) << "not before the buttons are up";
    TapCard();
    TapCard();
    ASSERT_TRUE(StepUntil([&] { return pop->nextButtonActivated; }, 150));
    EXPECT_FALSE(pop->AdCoverObj->activeSelf()) << "a video is ready and the play paid gold";
    Tap(Find("Body/AdditionalCoinButton"));
    ASSERT_EQ(shown, std::vector<std::string>{"AdditionalCoin"});
    reward();
    // Gives the gold label time to count up from the play's gold to +650.
    Step(60);
    EXPECT_EQ(gm->m_GameData.MyGold, gold + 5 * 130);
    EXPECT_EQ(Keys::MyGold.Get(), gold + 5 * 130);
    EXPECT_EQ(pop->rewardgold->text(), "+650");
    EXPECT_TRUE(pop->AdCoverObj->activeSelf()) << "the offer is used up";
    Tap(Find("Body/AdditionalCoinButton"));
    EXPECT_EQ(shown.size(), 1u);
}

// The grey colour is for a count strictly below the target. At 3000 of 3000 it is already gone,
// and a count above the target, such as 7 of 5, is shown as it is and not cut down.
TEST(ResultLabels, BankAndGiftBoxCountsGreyBelowTheTarget) {
    EXPECT_EQ(GameResultPop::GreyedCount(2999, 3000), "[c3c3c3]2999[-]/3000");
    EXPECT_EQ(GameResultPop::GreyedCount(3000, 3000), "3000/3000");
    EXPECT_EQ(GameResultPop::GreyedCount(4, 5), "[c3c3c3]4[-]/5");
    EXPECT_EQ(GameResultPop::GreyedCount(7, 5), "7/5");
}

}  // namespace
