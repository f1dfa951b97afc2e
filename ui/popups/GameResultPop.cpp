/*
 * Shows the result of a cleared stage, but books it first: Init resets the popup and calls Settle,
 * which stores records, gold, stars and bank coins before a star appears. The reveal is then only
 * a show, a chain of coroutines from Co_ResultStar through ShowStar and Co_StarClip to
 * LastStarCheck, which leads on to the buttons. A first background tap skips the stars, a second
 * the wait after them. The gift box, bank and extra-gold handlers wait for nextButtonActivated,
 * and PlayExit for gameResultComplete.
 */
#include "ui/popups/GameResultPop.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/Stage.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/CameraShake.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RewardBankCoin.h"
#include "ui/screens/StageItem.h"
#include "ui/screens/StageItemManager.h"

using namespace engine;

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
void PlaySound(const std::string& clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetText(UILabel* l, const std::string& s) {
    if (l) l->SetText(s);
}
}  // namespace

int GameResultPop::StarGold(int k) {
    auto* t = TableDataManager::Instance();
    if (!t) return 0;
    // The gold for stars 1 to 3 stands in the price table under indexes 8 to 10; a missing row
    // pays 0.
    for (const auto& row : t->m_buyprice)
        if (row.index == 7 + k) return row.buyprice;
    return 0;
}

std::string GameResultPop::GreyedCount(int have, int need) {
    // The tags grey only the first number: 2 of 5 gives [c3c3c3]2[-]/5, while 5 of 5 gives a plain
    // 5/5.
    if (have < need) return "[c3c3c3]" + std::to_string(have) + "[-]/" + std::to_string(need);
    return std::to_string(have) + "/" + std::to_string(need);
}

void GameResultPop::Init() {
    // Has to come before Settle, which adds to totalrewardgold instead of setting it.
    nowgold = addgold = nowcnt = bgclickcnt = totalrewardgold = 0;
    playbuttondisplaychk = resultskipchk = nextButtonActivated = nextlevelclickchk = gameResultComplete = false;
    m_LastStarDone = m_Skipped = false;
    if (auto* gm = GameManager::Instance) gm->m_restatchk = false;
    Show(restart, false);
    Show(nextlevel, false);
    if (nextlabel) nextlabel->gameObject->SetActive(false);
    if (body) body->localScale = {1, 1, 1};
    if (rewardgold) rewardgold->transform()->localScale = {1, 1, 1};

    auto* list = StageItemManager::Instance;
    SetText(titletxt, "Level " + std::to_string((list ? list->nowplaystage : 0) + 1));
    SetText(rewardgold, "+0");
    for (auto* s : m_resultstar)
        if (s) s->gameObject->SetActive(false);
    for (auto* c : rewardBankCoins)
        if (c) c->gameObject->SetActive(false);
    StopBursts(effectstar);
    StopBursts(coinEffect);

    // The texts below need its results: nowscore, totalrewardgold and m_BankShown.
    Settle();
    SetText(myscore, Text(57) + " " + std::to_string(nowscore));
    SetText(adRewardGold, "+" + std::to_string(5 * totalrewardgold));
    BankCoinRefresh();
    // BankCoinRefresh has just written the credited balance; the label goes back to the one
    // m_BankShown holds, so that arriving coins can count it up.
    ShowBank(m_BankShown);
    GiftBoxStarRefresh();

    Show(giftBoxAdCover, true);
    // Both offers start covered; Co_ButtonDisplay uncovers them if an ad is ready.
    Show(AdCoverObj, true);
    m_StarRoutine = StartCoroutine(Co_ResultStar());
    auto* gm = GameManager::Instance;
    if (!(gm && gm->m_GameData.AdsFreeChk) && link.showBanner) link.showBanner("Result");
}

// Records, star gold, star totals, bank coins and the next stage, stored at once. A clear is
// settled once however often the popup is shown for it.
void GameResultPop::Settle() {
    auto* gm = GameManager::Instance;
    auto* list = StageItemManager::Instance;
    const Stage* stage = link.stage ? link.stage() : nullptr;
    // nowplaystage counts from 0 and the stage number from 1, hence the added one.
    int index = link.stageIndex ? link.stageIndex() : (list ? list->nowplaystage + 1 : 0);
    nowscore = link.score ? link.score() : 0;
    starcnt = 1;
    if (stage && nowscore >= stage->scoreStar2) ++starcnt;
    // The third star needs both thresholds. With 1000 and 2000, a score of 1500 gives two stars
    // and 2000 gives three; a score below both still gives one.
    if (stage && nowscore >= stage->scoreStar2 && nowscore >= stage->scoreStar3) ++starcnt;
    // Without a usable stage number there is no record to compare with, so score and stars are
    // shown but nothing is paid.
    if (!gm || index < 1 || index > 10000) return;
    GameData& gd = gm->m_GameData;

    SSD record = gd.SSD_GetData(index);
    // The same stage with the same clear count means the popup is open again for a clear already
    // stored; a changed count is taken as a new clear.
    bool settled = m_SettledStage == index && m_SettledClear == record.TotalClearCnt;
    // The state before this clear tells which stars are new; without the hook the loaded record
    // stands in for it.
    SSD before = link.beforeRecord ? link.beforeRecord() : record;
    bestscore = before.BestScore;
    beforestarcnt = before.BestStartCnt;
    // A star pays only if the earlier best did not include it: with a best of 1, the entries are
    // 0, StarGold(2) and StarGold(3). Entries past starcnt may be filled too, so the sums stop at
    // starcnt.
    for (int k = 1; k <= 3; ++k) rewardstarlist[k - 1] = beforestarcnt < k ? StarGold(k) : 0;
    for (int k = 1; k <= starcnt; ++k) totalrewardgold += rewardstarlist[k - 1];
    record.BestScore = std::max(record.BestScore, nowscore);
    record.BestStartCnt = std::max(record.BestStartCnt, starcnt);
    bestStarCnt = record.BestStartCnt;
    if (list) list->rewardstar = bestStarCnt;
    m_BankShown = gd.bankCoin;
    // The figures for display are ready at this point and are worked out on each showing. What
    // follows pays and stores, so it must run once per clear.
    if (settled) return;
    m_SettledStage = index;
    m_SettledClear = record.TotalClearCnt;

    gd.SSD_Save(index, record);
    gd.SetBestStarCount(index, record.BestStartCnt, true);
    if (nowscore > gd.MyBestScore && link.leaderboard) link.leaderboard(0, nowscore);

    gd.MyGold += totalrewardgold;
    Keys::MyGold.Set(gd.MyGold);
    if (starcnt > beforestarcnt) {
        // Only the gain over the old best counts: going from 1 star to 3 adds 2 to the overall and
        // the weekly total.
        int more = starcnt - beforestarcnt;
        gd.MyStar += more;
        gd.GainedStarPerWeek += more;
        Keys::MyStar.Set(gd.MyStar);
        Keys::GainedStarPerWeek.Set(gd.GainedStarPerWeek);
        if (link.achievement) link.achievement(2, gd.MyStar);
        if (link.leaderboard) {
            link.leaderboard(3, gd.MyStar);
            link.leaderboard(1, gd.GainedStarPerWeek);
        }
    }
    // each paying star sends a coin to the bank; credited here so a skip loses none
    int paying = 0;
    for (int k = 1; k <= starcnt; ++k) paying += rewardstarlist[k - 1] > 0;
    // The balance before the credit is kept for the label, which CoinArrived raises step by step.
    m_BankShown = gd.bankCoin;
    // Close to the cap, less than the full amount is credited.
    gd.bankCoin = std::min(gd.bankCoin + kBankPerStar * paying, kBankMax);
    Keys::BANKCOIN.Set(gd.bankCoin);

    // Replays of older stages end here without touching the stored progress.
    if (list && list->isNewStage()) {
        gm->newstageclear = true;
        // The truck is granted now, while m_TruckReward only remembers to present it after the
        // reveal.
        if (index == gm->m_rewardtrucklevel && link.grantRewardTruck) m_TruckReward = link.grantRewardTruck();
        if (link.leaderboard) link.leaderboard(2, list->TotalnowStage + 1);
        if (link.achievement) link.achievement(0, list->TotalnowStage + 1);
        // the last stage is stored like any other clear
        Keys::CurrentStage.Set(std::min(list->CurrentStage + 1, list->LastStage));
    }
}

void GameResultPop::BankCoinRefresh() {
    auto* gm = GameManager::Instance;
    int bank = gm ? gm->m_GameData.bankCoin : 0;
    SetText(bankCoinLabel, GreyedCount(bank, kBankMax));
    bool full = bank >= kBankMax;
    // The background stays grey and the sale badge hidden until the bank is full.
    if (bankCoinBackground) bankCoinBackground->SetColor(full ? Color::white() : Color::FromHex("9a9a9a"));
    Show(bankCoinSaleRate, full);
}

void GameResultPop::GiftBoxStarRefresh() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    SetText(giftBoxStarLabel, GreyedCount(gm->m_GameData.CalculateStar(), gm->m_GameData.GiftBoxStarLevel()));
}

void GameResultPop::ShowBank(int coins) { SetText(bankCoinLabel, GreyedCount(coins, kBankMax)); }

void GameResultPop::CoinArrived() {
    auto* gm = GameManager::Instance;
    // Raises the shown balance by one coin's worth, but not past the credited one, which the cap
    // may have cut short.
    m_BankShown = std::min(m_BankShown + kBankPerStar, gm ? gm->m_GameData.bankCoin : kBankMax);
    ShowBank(m_BankShown);
    PlaySound("coin");
    for (auto* sparkle : coinEffect)
        if (sparkle) {
            sparkle->gameObject->SetActive(true);
            sparkle->Play();
        }
    if (bankCoinBackground) {
        Transform* b = bankCoinBackground->transform();
        b->localScale = {1.2f, 1.2f, 1};
        Invoke("BankPunch", 0.1f, [b] { b->localScale = {1, 1, 1}; });
    }
}

// ---------------------------------------------------------------- the reveal

Routine GameResultPop::Co_ResultStar() {
    co_await WaitForSeconds{0.8f};
    // a skip in the first 0.8 s has shown every star already
    if (!resultskipchk && nowcnt < starcnt) ShowStar();
}

// Reveals the star at nowcnt and then moves nowcnt on, so starEffect finds the same star at nowcnt
// - 1. It stops at the stars earned or at the last star sprite, whichever comes first.
void GameResultPop::ShowStar() {
    if (nowcnt >= starcnt || nowcnt >= (int)m_resultstar.size()) return;
    addgold = rewardstarlist[(size_t)nowcnt];
    if (auto* s = m_resultstar[(size_t)nowcnt]) s->gameObject->SetActive(true);
    // Only a star that pays gold sends a coin, by the same rule Settle uses to credit the bank.
    if (addgold > 0 && nowcnt < (int)rewardBankCoins.size() && rewardBankCoins[(size_t)nowcnt])
        rewardBankCoins[(size_t)nowcnt]->Init();
    if (uiCamera) uiCamera->ShakeCameraPosition(0.1f, 10);
    nowcnt += 1;
    m_StarRoutine = StartCoroutine(Co_StarClip());
}

// the star clip: the burst and the gold a moment in, the next star at its end
Routine GameResultPop::Co_StarClip() {
    co_await WaitForSeconds{0.15f};
    starEffect();
    GoldPlusAni();
    co_await WaitForSeconds{0.35f};
    NextSartAni();
}

// Links one clip to the next. A clip lasts 0.5 s and the first starts after 0.8 s, so three stars
// appear at about 0.8, 1.3 and 1.8 s.
void GameResultPop::NextSartAni() {
    if (!resultskipchk && !m_Skipped && nowcnt < starcnt) ShowStar();
}

void GameResultPop::starEffect() {
    if (resultskipchk || m_Skipped) return;
    if (nowcnt > 0 && nowcnt <= (int)effectstar.size())
        if (auto* burst = effectstar[(size_t)nowcnt - 1]) {
            burst->gameObject->SetActive(true);
            burst->Play();
        }
    if (nowcnt >= 1 && nowcnt <= 3) PlaySound("star" + std::to_string(nowcnt));
    Pulse();
    // Asked for each star, but it acts only when nowcnt has reached starcnt.
    LastStarCheck();
}

void GameResultPop::GoldPlusAni() {
    if (resultskipchk || m_Skipped) return;
    m_GoldRoutine = StartCoroutine(Co_GoldPlus());
}

Routine GameResultPop::Co_GoldPlus() {
    nowgold += addgold;
    // Copied so that this star's amount outlasts the wait, whatever ShowStar puts into addgold
    // meanwhile.
    int gold = addgold;
    co_await WaitForSeconds{0.2f};
    if (gold > 0 && rewardgold) rewardgold->transform()->localScale = {1.4f, 1.4f, 1};
    SetText(rewardgold, "+" + std::to_string(nowgold));
    PlaySound("coin");
    co_await WaitForSeconds{0.5f};
    if (rewardgold) rewardgold->transform()->localScale = {1, 1, 1};
}

void GameResultPop::StopBursts(const std::vector<engine::ParticleSystem*>& list) {
    for (auto* p : list)
        if (p) {
            p->Stop(true, true);
            p->gameObject->SetActive(false);
        }
}

void GameResultPop::Pulse() {
    if (!body) return;
    body->localScale = {1.05f, 1.05f, 1};
    Invoke("Vib_End", 0.1f, [this] { body->localScale = {1, 1, 1}; });
}

// runs once per opening, by the last star or by a skip
void GameResultPop::LastStarCheck() {
    if (nowcnt != starcnt || m_LastStarDone) return;
    m_LastStarDone = true;
    // Moves the tap count on, so the next tap cuts the wait and does not try to skip stars that
    // are all shown.
    if (bgclickcnt == 0) bgclickcnt = 1;
    // With the buttons already out, neither the sound nor the report of the score follows.
    if (resultskipchk) return;
    StartCoroutine(Co_BestScore());
    if (link.achievement) link.achievement(4, nowscore);
}

Routine GameResultPop::Co_BestScore() {
    co_await WaitForSeconds{0.5f};
    PlaySound("highscore");
    // A second tap sets the count to 2 and calls AfterPresentation itself, so this routine must
    // not do it again.
    if (bgclickcnt < 2) AfterPresentation();
}

void GameResultPop::AfterPresentation() {
    if (!m_TruckReward) {
        playbuttondisplay();
        return;
    }
    // Cleared first, so a later call goes on to the buttons and does not present the truck again.
    m_TruckReward = false;
    StartCoroutine(Co_TruckReward());
}

// the truck won at this clear is presented; its popup's close brings the buttons
Routine GameResultPop::Co_TruckReward() {
    co_await WaitForSeconds{0.9f};
    Popup_Manager::INSTANCE()->Popup_Push(24);
}

void GameResultPop::playbuttondisplay() {
    // The first flag says the buttons are on their way, the second that they are out; either one
    // makes a repeated call harmless.
    if (playbuttondisplaychk || resultskipchk) return;
    playbuttondisplaychk = true;
    m_ButtonRoutine = StartCoroutine(Co_ButtonDisplay());
}

Routine GameResultPop::Co_ButtonDisplay() {
    co_await WaitForSeconds{0.8f};
    if (resultskipchk) co_return;
    Show(restart, true);
    Show(nextlevel, true);
    if (nextlabel) nextlabel->gameObject->SetActive(true);
    bool ready = link.rewardedReady && link.rewardedReady();
    // The extra-gold offer needs both a ready ad and gold to multiply, the gift box only the ad.
    Show(AdCoverObj, !ready || totalrewardgold == 0);
    if (ready) Show(giftBoxAdCover, false);
    // Ends the reveal for good, as its steps test this flag, and lets the offers answer. PlayExit
    // has to wait another 0.6 s for gameResultComplete.
    resultskipchk = true;
    nextButtonActivated = true;
    co_await WaitForSeconds{0.6f};
    gameResultComplete = true;
    if (link.adddisplaysetting) link.adddisplaysetting();
}

void GameResultPop::BgClickEventback() {
    if (bgclickcnt == 0) {
        bgclickcnt = 1;
        // Stops the steps that test it, while the two stored routines are stopped by hand. No gold
        // is lost, since Settle has paid it already.
        m_Skipped = true;
        StopCoroutine(m_StarRoutine);
        StopCoroutine(m_GoldRoutine);
        for (int i = 0; i < starcnt && i < (int)m_resultstar.size(); ++i)
            if (auto* s = m_resultstar[(size_t)i]) s->gameObject->SetActive(true);
        for (auto* c : rewardBankCoins)
            if (c) c->gameObject->SetActive(false);
        // The flying coins are hidden, so the label takes the credited balance at once instead of
        // counting up to it.
        if (auto* gm = GameManager::Instance) ShowBank(gm->m_GameData.bankCoin);
        nowgold = totalrewardgold;
        SetText(rewardgold, "+" + std::to_string(nowgold));
        if (rewardgold) rewardgold->transform()->localScale = {1, 1, 1};
        // LastStarCheck goes on only when nowcnt equals starcnt, so this must come before the
        // call.
        nowcnt = starcnt;
        LastStarCheck();
        for (auto* burst : effectstar)
            if (burst) burst->Stop(true, true);
        Pulse();
    } else if (bgclickcnt == 1) {
        // Set before the call, so that a Co_BestScore still waiting finds 2 and leaves the next
        // step alone.
        bgclickcnt = 2;
        AfterPresentation();
    }
}

// ---------------------------------------------------------------- buttons

// the popup going away reports that gold was shown, for the extra-gold offer's analytics
void GameResultPop::OnDisable() {
    // nowgold keeps its value until the next Init, so it still tells here whether gold was shown.
    if (nowgold > 0 && link.adLocation) link.adLocation(link.stageIndex ? link.stageIndex() : 0, "AdditionalCoin_Validate");
}

void GameResultPop::OnAdditionalCoinButtonClick() {
    if (!nextButtonActivated || !link.showRewarded || totalrewardgold == 0) return;
    if (AdCoverObj && AdCoverObj->activeSelf()) return;
    link.showRewarded("AdditionalCoin", [this] {
        Show(AdCoverObj, true);  // the offer is used up
        nowgold = 5 * totalrewardgold;
        // nowgold already holds the full sum, so Co_GoldPlus must add nothing and only redraws the
        // label.
        addgold = 0;
        m_GoldRoutine = StartCoroutine(Co_GoldPlus());
        if (auto* gm = GameManager::Instance) {
            // Settle has paid one share, so four more make up the fivefold sum: 30 earned and 120
            // added give the 150 on the label.
            gm->m_GameData.MyGold += 4 * totalrewardgold;
            Keys::MyGold.Set(gm->m_GameData.MyGold);
        }
    });
}

void GameResultPop::OnClickGiftBoxWithStar() {
    auto* gm = GameManager::Instance;
    if (!nextButtonActivated || !gm) return;
    int price = gm->m_GameData.GiftBoxStarLevel();
    if (price < 0 || gm->m_GameData.CalculateStar() < price) return;
    if (link.removeBanners) link.removeBanners();
    Popup_Manager::INSTANCE()->Popup_Push(kGiftBoxPopup);
    // The stars are spent when the box is opened, not at the click. The price is copied, so the
    // amount spent is the one that was checked, while GameManager is looked up again.
    auto open = [this, price] {
        auto* g = GameManager::Instance;
        if (!g) return;
        g->m_GameData.usedStar += price;
        Keys::USEDSTAR.Set(g->m_GameData.usedStar);
        g->m_GameData.giftBoxLevel = std::min(g->m_GameData.giftBoxLevel + 1, kGiftBoxTop);
        Keys::GIFTBOXLEVEL.Set(g->m_GameData.giftBoxLevel);
        // Shows the remaining stars against the price of the level just reached.
        GiftBoxStarRefresh();
    };
    if (link.giftBoxOpen) link.giftBoxOpen(open);
}

void GameResultPop::OnClickGiftBoxWithAd() {
    if (!nextButtonActivated || !link.showRewarded) return;
    if (giftBoxAdCover && giftBoxAdCover->activeSelf()) return;
    if (link.removeBanners) link.removeBanners();
    link.showRewarded("GiftBox", [this] {
        // Covered only when the reward callback runs; the test above then refuses another video
        // for the box.
        Show(giftBoxAdCover, true);
        Popup_Manager::INSTANCE()->Popup_Push(kGiftBoxPopup);
    });
}

void GameResultPop::OnClickOpenBank() {
    if (!nextButtonActivated) return;
    if (link.removeBanners) link.removeBanners();
    Popup_Manager::INSTANCE()->Popup_Push(kCoinBankPopup);
}

void GameResultPop::restartclick() {
    if (auto* gm = GameManager::Instance) gm->m_restatchk = true;
    // Ends whatever is left of the reveal, so no star, sound or popup push follows once the close
    // has begun.
    StopAllCoroutines();
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
    if (link.showBanner) link.showBanner("Top");
    PlaySound("play_click");
}

void GameResultPop::nextlevelclick() {
    if (nextlevelclickchk) return;
    // One press only: a second would set the Completer and start the slide again.
    nextlevelclickchk = true;
    PlaySound("play_click");
    StopAllCoroutines();
    auto* closer = GetComponent<Parent_Pop>();
    if (closer) {
        closer->Completer = [] {
            // the map takes the clear in first (stars, box, marker, the next stage opened)
            if (auto* pm = Popup_Manager::instance; pm && pm->hooks.stageStartSetting) pm->hooks.stageStartSetting();
            auto* list = StageItemManager::Instance;
            auto* gm = GameManager::Instance;
            if (!list || !gm) return;
            // Tested after the map's update. Position 11 is stage 12: if TotalnowStage is 12 and
            // LastStage at least 13, stage 13 starts at once. After an older stage, or when no
            // further one exists, the player stays on the map.
            if (list->TotalnowStage == list->nowplaystage + 1 && list->LastStage >= list->TotalnowStage + 1) {
                gm->SetGameState(GAMESTATE::ThreeMatch);
                gm->GameStart(list->TotalnowStage + 1);
            }
        };
        closer->MoveToBottom();
    }
    if (link.showBanner) link.showBanner("Top");
    // Tells the two ways out apart: true here, false in PlayExit.
    StageItem::isNextPlayButtonClick = true;
}

void GameResultPop::PlayExit() {
    if (!gameResultComplete) return;
    if (link.removeBanners) link.removeBanners();
    StopAllCoroutines();
    if (link.addisplaychk && link.addisplaychk() && link.adddisplaysetting) link.adddisplaysetting();
    if (auto* closer = GetComponent<Parent_Pop>()) {
        // The map takes in the clear just as after the next button, but no stage is started.
        closer->Completer = [] {
            if (auto* pm = Popup_Manager::instance; pm && pm->hooks.stageStartSetting) pm->hooks.stageStartSetting();
        };
        closer->MoveToBottom();
    }
    StageItem::isNextPlayButtonClick = false;
}
