/*
 * Fills the map's HUD from the game data and answers its buttons. Gold is saved first and animated
 * afterwards: GoldSetting raises the balance, blocks input and shows the coin flight, AddMyGold
 * begins the count-up, and moneyadd gives input back at the end. AdsRewardResult settles a
 * free-coin reward by starting the cool-down, then either pays gold through that same path or
 * opens a popup. GameManager's m_isTouch is the shared input lock, so each path that clears it
 * needs a matching release.
 */
#include "ui/screens/WorldMapUI.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/NoticePop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/DirectPlayUI.h"
#include "ui/screens/StageItemManager.h"
#include "ui/widgets/ButtonAniManager.h"
#include "ui/widgets/WidgetAnimator.h"

WorldMapUI* WorldMapUI::instance = nullptr;
WorldMapUI::Hooks WorldMapUI::hooks;

namespace {
GameManager* GM() { return GameManager::Instance; }
bool InputAllowed() { return GM() && GM()->m_isTouch; }
// Without a loaded table this yields empty text, so captions go blank instead of failing.
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
void Effect(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}
}  // namespace

void WorldMapUI::Awake() { instance = this; }

void WorldMapUI::OnDestroy() {
    // A newer HUD may already have registered itself in Awake; only the current owner clears the
    // pointer.
    if (instance == this) instance = nullptr;
}

// Larger amounts take larger steps, which keeps the count-up short at one step per frame: 99 by 20
// takes 5 frames, 5000 by 200 takes 25, and 49999 by 1000 takes 50.
int WorldMapUI::CountUpStep(int amount) {
    if (amount < 100) return 20;
    if (amount < 500) return 50;
    if (amount <= 5000) return 200;
    if (amount <= 49999) return 1000;
    if (amount < 500000) return 10000;
    return 50000;
}

std::string WorldMapUI::FormatN0(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: for 12345 that is at i
        // = 2, giving 12,345. The i > 0 test prevents a leading comma on 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string WorldMapUI::GiftBoxText(int available, int threshold) {
    // The bracketed hex code is label colour markup and [-] ends it, so only the available count
    // turns grey: 7 of 10 becomes "[c3c3c3]7[-]/10".
    if (available < threshold) return "[c3c3c3]" + std::to_string(available) + "[-]/" + std::to_string(threshold);
    return std::to_string(available) + "/" + std::to_string(threshold);
}

std::string WorldMapUI::BankText(int coins) {
    if (coins < kBankCap) return "[c3c3c3]" + std::to_string(coins) + "[-]/" + std::to_string(kBankCap);
    return std::to_string(coins) + "/" + std::to_string(kBankCap);
}

// Gold, star and bank captions are not set here; they change only through their own refresh
// methods.
void WorldMapUI::WorldmapStart() {
    if (auto* list = StageItemManager::Instance) list->StageSartSetting(list->rewardstar);
    if (GM()) SetAdsRewardImage(GM()->m_GameData.FreeRewardnowindex);
    LocalizeUILabels();
    DoBankCoinAnim();
}

void WorldMapUI::LocalizeUILabels() {
    if (dailyRewardLabel) dailyRewardLabel->SetText(Row(361));
    if (limitedText) limitedText->SetText(Row(374));
    if (saleLabel) saleLabel->SetText("60% " + Row(375));
}

void WorldMapUI::GoldRefresh() {
    if (MyGold && GM()) MyGold->SetText(FormatN0(GM()->m_GameData.MyGold));
}

void WorldMapUI::GiftBoxStarRefresh() {
    if (!giftBoxStar || !GM()) return;
    const GameData& d = GM()->m_GameData;
    giftBoxStar->SetText(GiftBoxText(d.CalculateStar(), d.GiftBoxStarLevel()));
}

void WorldMapUI::BankCoinRefresh() {
    if (bankCoinLabel && GM()) bankCoinLabel->SetText(BankText(GM()->m_GameData.bankCoin));
}

void WorldMapUI::DoBankCoinAnim() {
    bool full = GM() && GM()->m_GameData.bankCoin == kBankCap;
    if (bankCoinAnim) bankCoinAnim->SetActive(full);
    if (bankLightRotation) bankLightRotation->SetActive(full);
    if (bankCoinIcon) {
        bankCoinIcon->SetSpriteName(full ? "ui_coinbank_box_notice" : "ui_coinbank_box");
        // The two pictures differ in height, so the size must change together with the sprite
        // name.
        bankCoinIcon->SetDimensions(114, full ? 110.f : 83.f);
    }
}

void WorldMapUI::SetAdsRewardImage(int index) {
    if (index < 0) return;
    // Pictures repeat every ten steps, so index 14 shows the same booster as 4. Slots 4, 5 and 8
    // show a booster without an amount; the others show gold with the table row's reward, or +0
    // when that row is missing.
    int k = index % 10;
    const char* booster = k == 4 ? "c_item_01" : k == 5 ? "c_item_02" : k == 8 ? "c_item_03" : nullptr;
    if (booster) {
        if (rewardSprite) rewardSprite->SetSpriteName(booster);
        if (rewardText) rewardText->gameObject->SetActive(false);
        return;
    }
    auto* t = TableDataManager::Instance();
    int reward = t && k < (int)t->m_FreeRewardlist.size() ? t->m_FreeRewardlist[(size_t)k].reward : 0;
    if (rewardText) {
        rewardText->gameObject->SetActive(true);
        rewardText->SetText("+" + std::to_string(reward));
    }
    if (rewardSprite) rewardSprite->SetSpriteName("gold_05");
}

void WorldMapUI::FreeCoinSetting() {
    // An unset hook counts as no video loaded.
    bool loaded = hooks.rewardAdReady && hooks.rewardAdReady();
    auto* time = TimeManager::Instance();
    bool cooling = time && time->freecoinchk;
    if (loaded && !cooling) {
        freecoindisplay();
        return;
    }
    if (freecoinAnimator) {
        freecoinAnimator->SetBool("IDLE_STOP", true);
        freecoinAnimator->SetBool("IDLE_ANI", false);
    }
    // Reaching this line with a loaded video means the cool-down is running, so its timer is
    // shown. With no video the label keeps its current visibility.
    if (loaded && freecointime) freecointime->gameObject->SetActive(true);
}

void WorldMapUI::freecoindisplay() {
    if (freecoinAnimator) {
        // IDLE_ANI and IDLE_STOP are always written as an opposite pair; setting just one would
        // leave the animator with both or neither.
        freecoinAnimator->SetBool("IDLE_ANI", true);
        freecoinAnimator->SetBool("IDLE_STOP", false);
    }
    if (freecointime) freecointime->gameObject->SetActive(false);
}

void WorldMapUI::VideoRewardResultSetting() {
    if (auto* time = TimeManager::Instance()) time->freecoinchk = true;
    if (freecoinAnimator) {
        freecoinAnimator->SetBool("IDLE_STOP", true);
        freecoinAnimator->SetBool("IDLE_ANI", false);
    }
    if (freecointime) freecointime->gameObject->SetActive(true);
}

void WorldMapUI::freecoinclick() {
    if (!InputAllowed()) return;
    bool loaded = hooks.rewardAdReady && hooks.rewardAdReady();
    auto* time = TimeManager::Instance();
    bool cooling = time && time->freecoinchk;
    if (loaded && !cooling) {
        // The stored reward action is dropped before the new video is requested; clearing it
        // afterwards could remove one that the request had set.
        if (hooks.clearRewardCallback) hooks.clearRewardCallback();
        if (hooks.showRewardVideo) hooks.showRewardVideo("WorldMap");
        return;
    }
    if (loaded) return;  // cooling down
    auto* pm = Popup_Manager::INSTANCE();
    // The size test has to come before the index, since the popup list may be shorter than 34
    // entries.
    if (pm->popup_list.size() > 33 && pm->popup_list[33])
        if (auto* notice = pm->popup_list[33]->GetComponent<NoticePop>()) notice->notice_setting(Row(199), nullptr, "notice");
    pm->popup_index = 33;
    pm->Popup_Push(33);
}

void WorldMapUI::AdsRewardResult() {
    auto* gm = GM();
    if (!gm) return;
    gm->m_adsRewardchk = false;
    auto* t = TableDataManager::Instance();
    if (!t || t->m_FreeRewardlist.empty()) return;
    GameData& d = gm->m_GameData;
    // the stored index is checked on load; it still wraps by the table, so the row shown is
    // the row paid
    int n = (int)t->m_FreeRewardlist.size();
    // The double modulo also brings a negative index into range: with 10 rows, -1 becomes 9 and 23
    // becomes 3.
    d.FreeRewardnowindex = ((d.FreeRewardnowindex % n) + n) % n;
    const FreeReward& row = t->m_FreeRewardlist[(size_t)d.FreeRewardnowindex];
    auto* time = TimeManager::Instance();
    if (time) {
        // The cool-down's end is an absolute tick time, with the row's seconds converted to ticks.
        // It is set before the reward type is looked at, so both branches start the wait, and it
        // is saved at the end.
        time->m_freecointime = engine::Clock::NowTicks() + (int64_t)row.cooltime * engine::Clock::kTicksPerSecond;
        auto text = time->RefreshTimer(time->m_freecointime, 3);
        if (text) {
            freecointimedisplay(*text);
            if (time->freeCoinLabels) time->freeCoinLabels(text);
        }
    }
    if (row.type == 1) {
        // This type pays nothing here and leaves the index on the current row; the flag is raised
        // before popup 0 opens.
        gm->m_adsRewardchk = true;
        Popup_Manager::INSTANCE()->Popup_Push(0);
    } else {
        GoldSetting(row.reward);
        // The picture moves on to the next reward, then the index advances with a wrap and is
        // saved. With 10 rows, index 9 shows picture 0 and stores 0.
        SetAdsRewardImage(d.FreeRewardnowindex + 1);
        d.FreeRewardnowindex = (d.FreeRewardnowindex + 1) % n;
        Keys::FreeRewardnowindex.Set(d.FreeRewardnowindex);
    }
    if (time) Keys::FreeCoinTime.Set(time->m_freecointime);
}

void WorldMapUI::GoldSetting(int amount) {
    auto* gm = GM();
    if (!gm) return;
    GameData& d = gm->m_GameData;
    nowMoney = d.MyGold;
    // The balance is changed and saved before any animation, so an interrupted coin flight cannot
    // lose the gold.
    d.MyGold += amount;
    Keys::MyGold.Set(d.MyGold);
    addmoney = amount;
    if (GameManager::EqualCurrentGameState(GAMESTATE::WorldMap)) {
        // Input stays blocked until moneyadd finishes or ReleaseCoinFlight cuts the animation
        // short. In other game states nothing is animated and input is left alone.
        gm->m_isTouch = false;
        if (dailyrewardgold) dailyrewardgold->gameObject->SetActive(true);
    }
}

void WorldMapUI::AddMyGold() {
    if (dailyrewardgold) dailyrewardgold->gameObject->SetActive(false);
    if (MyGold) {
        orgColor = MyGold->color();
        MyGold->SetFontSize(40);
    }
    // GoldSetting has already added the amount, so it is subtracted again to find where the count
    // starts: a balance of 1120 after a gain of 120 counts up from 1000.
    nowMoney = (GM() ? GM()->m_GameData.MyGold : 0) - addmoney;
    Effect("coin");
    movegab = CountUpStep(addmoney);
    m_CountingUp = true;
    StartCoroutine(moneyadd(movegab));
}

engine::Routine WorldMapUI::moneyadd(int step) {
    // The last step may overshoot: 120 in steps of 50 runs three frames and shows 30 too much
    // until GoldRefresh writes the real balance. An amount of zero skips the loop and goes
    // straight to the cleanup.
    while (addmoney > 0) {
        nowMoney += step;
        addmoney -= step;
        if (MyGold) MyGold->SetText(std::to_string(nowMoney));
        co_await engine::NextFrame{};
    }
    GoldRefresh();
    if (MyGold) {
        MyGold->SetFontSize(30);
        MyGold->SetColor(orgColor);
    }
    m_CountingUp = false;
    if (GM()) GM()->m_isTouch = true;
}

void WorldMapUI::ReleaseCoinFlight() {
    bool flying = dailyrewardgold && dailyrewardgold->gameObject->activeSelf();
    // Returns early when no flight or count is in progress, so an input lock held for another
    // reason is not released by mistake.
    if (!flying && !m_CountingUp) return;
    if (dailyrewardgold) dailyrewardgold->gameObject->SetActive(false);
    // Stopping the coroutine also skips moneyadd's closing steps, so the balance text, font size
    // and input lock are restored here instead.
    StopAllCoroutines();
    addmoney = 0;
    m_CountingUp = false;
    GoldRefresh();
    if (MyGold) MyGold->SetFontSize(30);
    if (GM()) GM()->m_isTouch = true;
}

void WorldMapUI::OnClickGiftBoxWithStar() {
    auto* gm = GM();
    if (!gm) return;
    GameData& d = gm->m_GameData;
    int t = d.GiftBoxStarLevel();
    // a level with no threshold is no box at all (never a negative price)
    if (t < 1 || d.CalculateStar() < t) return;
    if (hooks.removeAllBanners) hooks.removeAllBanners();
    auto* pm = Popup_Manager::INSTANCE();
    // Stars are spent when the popup calls this hook, not on the click. The threshold is captured
    // by value, so the price charged is the one that was checked, even if the level changes in
    // between. The level stops rising at 5. The hook must be in place before the popup is pushed.
    pm->hooks.giftBoxOpened = [this, t] {
        auto* g = GM();
        if (!g) return;
        GameData& data = g->m_GameData;
        data.usedStar += t;
        Keys::USEDSTAR.Set(data.usedStar);
        data.giftBoxLevel = std::min(data.giftBoxLevel + 1, 5);
        Keys::GIFTBOXLEVEL.Set(data.giftBoxLevel);
        GiftBoxStarRefresh();
    };
    pm->Popup_Push(44);
}

void WorldMapUI::OnClickOpenBank() { Popup_Manager::INSTANCE()->Popup_Push(45); }

void WorldMapUI::freecoinlistclick() {
    if (InputAllowed()) Popup_Manager::INSTANCE()->Popup_Push(34);
}

void WorldMapUI::goldplusclick() {
    if (!InputAllowed()) return;
    Effect("button_click");
    Popup_Manager::INSTANCE()->Popup_Push(2);
    if (goldplus)
        if (auto* ani = goldplus->gameObject->GetComponent<ButtonAniManager>()) ani->Init();
}

void WorldMapUI::StageButtonClick() {
    if (!InputAllowed() || !stageBtnSprite) return;
    auto* dock = DirectPlayUI::instance;
    // The sprite name is the toggle's only state: new_picon_45 means the panels are shown. The
    // scroll is repositioned only on showing, to the last unlocked story.
    if (stageBtnSprite->spriteName() == "new_picon_45") {
        stageBtnSprite->SetSpriteName("new_picon_44");
        if (dock) dock->ActivateChildPanels(false);
    } else {
        stageBtnSprite->SetSpriteName("new_picon_45");
        if (dock) {
            dock->ActivateChildPanels(true);
            dock->RepositionStoryScroll(dock->GetLastUnLockedStoryIndex(), 8);
        }
    }
}

void WorldMapUI::saletimedisplay(const std::string& text) {
    if (supersaletime) supersaletime->SetText(text);
}

void WorldMapUI::freecointimedisplay(const std::string& text) {
    if (freecointime) freecointime->SetText(text);
}

void WorldMapUI::SetMoveButton(bool flag) {
    isMoveToFirst = flag;
    if (BottomUIGrid) BottomUIGrid->Reposition();
}
