/*
 * Runs the coin shop while it is on screen: Init fills the rows from the shop table and the store,
 * the buttons start purchases or the reward video, and the grant methods add gold and boosters to
 * GameData and save them. A purchase or video answers through a callback, so a grant comes later
 * than the click that asked for it. The gold total is raised and stored at once; the climbing
 * number on the label is only show, driven by nowMoney, addmoney and m_CountingUp. Init has to run
 * for each showing, because it clears the list of buttons that have already bought.
 */
#include "ui/popups/ShopPop.h"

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
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "services/store/InAppPurchaser.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/Restore.h"
#include "ui/popups/RewardGrant.h"
#include "ui/popups/ShopItem.h"
#include "ui/popups/ShopLinks.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/widgets/WidgetAnimator.h"

ShopPop* ShopPop::instance = nullptr;

namespace {
GameManager* GM() { return GameManager::Instance; }
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Widgets come here and are switched through their gameObject, while a plain GameObject pointer
// picks the overload above. Both skip null, so a row may lack some of its parts.
template <class W>
void Show(W* w, bool on) {
    if (w) w->gameObject->SetActive(on);
}
void Text(engine::UILabel* l, const std::string& s) {
    if (l) l->SetText(s);
}
std::string N0(long long v) { return WorldMapUI::FormatN0(v); }
constexpr int kFreeRewardListPopup = 34;
}  // namespace

void ShopPop::Awake() { instance = this; }

void ShopPop::OnDestroy() {
    // Clears the pointer only if it is still this shop, so a newer instance that has taken it over
    // keeps it.
    if (instance == this) instance = nullptr;
}

// the shop covers the banner slot; the top banner comes back when it goes
void ShopPop::OnEnable() {
    auto& links = ShopLinks::Get();
    if (links.removeAllBanners) links.removeAllBanners();
}

void ShopPop::OnDisable() {
    auto* gm = GM();
    auto& links = ShopLinks::Get();
    if (gm && !gm->m_GameData.AdsFreeChk && links.showBanner) links.showBanner("Top");
    // a count-up cut short still leaves the true total on the label
    if (m_CountingUp) {
        m_CountingUp = false;
        // With nothing left to add, a later AddMyGold without a new grant has no remainder to
        // count again.
        addmoney = 0;
        if (m_nowgold && gm) {
            m_nowgold->SetText(N0(gm->m_GameData.MyGold));
            m_nowgold->SetFontSize(30);
            m_nowgold->SetColor(orgColor);
        }
    }
}

void ShopPop::Init() {
    auto& links = ShopLinks::Get();
    if (links.logAdLocation) links.logAdLocation(0, "Shop_Validate");
    // Each showing starts with every button free to buy once more.
    m_Taken.clear();
    FreeCoinSetting();
    FillRows();
    if (m_grid) m_grid->Reposition();
    // The rows are placed first, so the scroll reset works on their final positions.
    if (m_scrollView) m_scrollView->ResetPosition();
    Text(titletxt, Row(129));
    if (m_nowgold && GM()) m_nowgold->SetText(N0(GM()->m_GameData.MyGold));
    ItemCountRefresh();
    auto* time = TimeManager::Instance();
    Show(saletime, time && time->supersaletimechk);
    Popup_Manager::INSTANCE()->shopActive = true;
}

void ShopPop::FreeCoinSetting() {
    bool ready = ShopLinks::Get().RewardReady();
    auto* time = TimeManager::Instance();
    bool cooling = time && time->freecoinchk;
    // The button is lively only when both conditions hold; the two animator flags below are kept
    // as opposites of each other.
    bool idle = ready && !cooling;
    if (freecoinAnimator) {
        freecoinAnimator->SetBool("IDLE_ANI", idle);
        freecoinAnimator->SetBool("IDLE_STOP", !idle);
    }
    Show(freecoineffect, idle);
    // With no video ready the countdown label is left as it was, neither shown nor hidden.
    if (ready) Show(freecointime, cooling);
}

void ShopPop::ItemCountRefresh() {
    auto* gm = GM();
    if (!gm) return;
    // A saved list shorter than the row of labels reads as 0 for the missing boosters.
    const auto& cnt = gm->m_GameData.MyItemCnt;
    for (size_t i = 0; i < itemCounts.size(); ++i)
        Text(itemCounts[i], std::to_string(i < cnt.size() ? cnt[i] : 0));
}

void ShopPop::FillRows() {
    auto* t = TableDataManager::Instance();
    auto* time = TimeManager::Instance();
    bool sale = time && time->supersaletimechk;
    if (t) {
        // Rows are matched by their index field, not by position. The inner bound is written j + 1
        // < size so that an empty table gives no pass, where size - 1 would wrap around to a huge
        // unsigned number.
        const auto& rows = t->m_ShopList;
        for (size_t i = 0; i < shopItems.size(); ++i) {
            ShopItem* item = shopItems[i];
            if (!item) continue;
            // the table's last row is the coin bank's offer, never a shop row
            for (size_t j = 0; j + 1 < rows.size(); ++j)
                if (rows[j].index == item->itemindex) FillRow(item, rows[j], i == 0, sale);
        }
    }
    if (m_Restore) {
        m_Restore->itemindex = 1;
        std::string price;
        if (t)
            for (const auto& r : t->m_ShopList)
                if (r.index == 1) price = r.price;
        // The store's local price wins; the text "null" is its sign for having none, and then the
        // table's price is shown.
        std::string store = InAppPurchaser::LocalePrice(ProductKind::free_ads);
        Text(m_Restore->pricetxt, store != "null" ? store : price);
        RestoreSetting();
    }
    // Comes after the rows are filled, so a limited pack that was already bought is hidden again
    // each time the shop opens.
    LimitedCoinCheck();
}

void ShopPop::FillRow(ShopItem* item, const ShopList& row, bool first, bool sale) {
    // The free row and the limited pack keep their normal look during a sale. goldlabel and
    // shopsale occupy the same part of the card, so exactly one of them is switched on here.
    bool saleLook = sale && !item->isNoShopItem && !item->isLimitedItem;
    Show(item->shopsale, saleLook);
    Show(item->goldlabel, !saleLook);
    Show(item->packageInfo, false);
    Show(item->limited, false);
    Show(item->mostpopular, false);
    Show(item->bestvalue, false);
    Text(item->paylabel, row.price);
    // The free video has a price text at most; the amounts, badges and store price below are for
    // offers.
    if (first) return;
    int k = item->itemindex;
    if (k >= 3 && k <= 8 && sale) {
        if (!item->isNoShopItem) {
            Text(item->beforesalegold, N0(row.gold));
            Text(item->salegold, N0(row.salegold));
            // The bonus is the extra gold as a share of the normal amount: gold 1000 and salegold
            // 1500 give 500 * 100 / 1000, shown as "+50%". The test on gold avoids a division by
            // zero.
            if (row.gold > 0) Text(item->saleprecent, "+" + std::to_string((row.salegold - row.gold) * 100 / row.gold) + "%");
        }
    } else if (row.gold != 0 && !item->isNoShopItem) {
        Text(item->goldlabel, N0(row.gold));
    }
    // Packages list their contents instead of one amount, so this block undoes the sale or gold
    // label chosen above and must stay after it.
    if (k >= 9 && k <= 11) {
        Show(item->packageInfo, true);
        Show(item->shopsale, false);
        Show(item->goldlabel, false);
        Text(item->packGold, std::to_string(row.gold));
        Text(item->packItem1, std::to_string(row.item1));
        Text(item->packItem2, std::to_string(row.item2));
        Text(item->packItem3, std::to_string(row.item3));
        Text(item->packItem4, std::to_string(row.item4));
    }
    if (k == 2) {
        Show(item->limited, true);
        Text(item->limitedText, Row(374));
    }
    if (k == 3 || k == 9) {
        Show(item->mostpopular, true);
        Text(item->mostPopularText, Row(372));
    }
    if (k == 4 || k == 11) {
        Show(item->bestvalue, true);
        Text(item->bestValueText, Row(373));
    }
    if (k >= 2) {
        // Product kinds start at the limited pack, so index 2 is kind 0 and index 11 is kind 9.
        // TakeOffer uses the same shift, which keeps the price shown and the product bought in
        // step.
        std::string store = InAppPurchaser::LocalePrice((ProductKind)(k - 2));
        if (store != "null") Text(item->paylabel, store);
    }
}

void ShopPop::LimitedCoinCheck() {
    auto* gm = GM();
    if (!gm || !gm->m_GameData.limitedCoinBuyCheck || shopItems.size() < 2 || !shopItems[1]) return;
    // the same row object every time: the limited pack, wherever the grid now keeps it
    ShopItem* limited = shopItems[1];
    // The row goes to the end of the grid and is hidden before Reposition, so the remaining offers
    // close up. Running this again changes nothing more.
    limited->transform()->SetAsLastSibling();
    limited->gameObject->SetActive(false);
    if (m_grid) m_grid->Reposition();
}

void ShopPop::RestoreSetting() {
    auto* gm = GM();
    if (m_Restore) Show(m_Restore->m_restorebg, gm && gm->m_GameData.AdsFreeChk);
}

void ShopPop::TakeOffer(ShopItem* item) {
    if (!item || !ButtonsLive() || item->itemindex < 2) return;
    // A button that has bought stays dead until Init clears the list. A failed or cancelled
    // purchase is not entered, so it can be tried again.
    if (std::find(m_Taken.begin(), m_Taken.end(), item) != m_Taken.end()) return;
    auto* iap = InAppPurchaser::Instance;
    // One purchase at a time: clicks are dropped while the store is still busy with an earlier
    // one.
    if (!iap || iap->PurchaseOpen()) return;
    iap->BuyProductID(InAppPurchaser::GetProductId(item->itemindex - 2), [this, item](bool bought) {
        if (bought) m_Taken.push_back(item);
    });
}

void ShopPop::TakeRestore() {
    auto* gm = GM();
    // Once ads are removed there is nothing left to buy here.
    if (!ButtonsLive() || !m_Restore || (gm && gm->m_GameData.AdsFreeChk)) return;
    if (std::find(m_Taken.begin(), m_Taken.end(), m_Restore) != m_Taken.end()) return;
    auto* iap = InAppPurchaser::Instance;
    if (!iap || iap->PurchaseOpen()) return;
    iap->BuyProductID(InAppPurchaser::kProductIDConsumable_free, [this](bool bought) {
        if (bought) m_Taken.push_back(m_Restore);
    });
}

// ---------------------------------------------------------------- grants

void ShopPop::GoldSetting(int rewardmoney) {
    auto* gm = GM();
    if (!gm) return;
    GameData& d = gm->m_GameData;
    nowMoney = d.MyGold;
    d.MyGold += rewardmoney;
    // The new total is saved before the animation starts, so closing the shop during the count
    // loses no gold.
    Keys::MyGold.Set(d.MyGold);
    addmoney = rewardmoney;
    if (auto* map = WorldMapUI::instance; map && GameManager::EqualCurrentGameState(GAMESTATE::WorldMap))
        map->GoldRefresh();
    AddMyGold();
}

void ShopPop::AddMyGold() {
    Show(buycoin, false);
    if (m_nowgold) {
        // During a running count the saved colour is kept, so a second grant cannot overwrite the
        // colour that will be restored at the end.
        if (!m_CountingUp) orgColor = m_nowgold->color();
        m_nowgold->SetFontSize(40);
    }
    // Works back from the total, which already holds the grant: a total of 600 with addmoney 100
    // starts the label at 500. Callers must therefore raise MyGold and set addmoney first.
    nowMoney = (GM() ? GM()->m_GameData.MyGold : 0) - addmoney;
    if (auto* s = SoundManager::Instance()) s->PlayEffect("coin");
    movegab = WorldMapUI::CountUpStep(addmoney);
    // An earlier count is stopped, since two routines would both change nowMoney and addmoney.
    StopAllCoroutines();
    m_CountingUp = true;
    StartCoroutine(moneyadd(movegab));
}

// The last step may overshoot: from 500 with 100 to add and a step of 30, the label runs 530, 560,
// 590, 620. The true total is then written over it, 600 here, so the step need not divide the
// reward.
engine::Routine ShopPop::moneyadd(int step) {
    while (addmoney > 0) {
        nowMoney += step;
        addmoney -= step;
        if (m_nowgold) m_nowgold->SetText(std::to_string(nowMoney));
        co_await engine::NextFrame{};
    }
    if (m_nowgold && GM()) {
        m_nowgold->SetText(N0(GM()->m_GameData.MyGold));
        m_nowgold->SetFontSize(30);
        m_nowgold->SetColor(orgColor);
    }
    m_CountingUp = false;
}

void ShopPop::CashItemSetting(int item1, int item2, int item3, int item4) {
    auto* gm = GM();
    if (!gm) return;
    auto& cnt = gm->m_GameData.MyItemCnt;
    // A shorter saved list is filled up with zeros before the indexed additions; existing counts
    // stay.
    if (cnt.size() < (size_t)GameData::kBoosters) cnt.resize(GameData::kBoosters, 0);
    const int add[GameData::kBoosters] = {item1, item2, item3, item4};
    for (int i = 0; i < GameData::kBoosters; ++i) {
        cnt[(size_t)i] += add[i];
        Keys::MyItem(i).Set(cnt[(size_t)i]);
    }
    ItemCountRefresh();
}

// ---------------------------------------------------------------- the free video

void ShopPop::freecoinclick() {
    if (!ButtonsLive()) return;
    auto& links = ShopLinks::Get();
    auto* time = TimeManager::Instance();
    // Checks again at the click, as the video or the cool-down may have changed since the button
    // was drawn.
    if (!links.RewardReady() || (time && time->freecoinchk)) return;
    // the ad manager hands the reward to the open shop
    if (links.showRewardVideo) links.showRewardVideo("Shop", nullptr);
}

void ShopPop::freecoinlistclick() {
    if (ButtonsLive()) Popup_Manager::INSTANCE()->Popup_Push(kFreeRewardListPopup);
}

// Puts the button into its resting state directly, without asking whether another video is ready
// as FreeCoinSetting does.
void ShopPop::VideoRewardResultSetting() {
    if (auto* time = TimeManager::Instance()) time->freecoinchk = true;
    if (freecoinAnimator) {
        freecoinAnimator->SetBool("IDLE_STOP", true);
        freecoinAnimator->SetBool("IDLE_ANI", false);
    }
    Show(freecoineffect, false);
    Show(freecointime, true);
}

void ShopPop::AdsRewardResult() {
    auto* gm = GM();
    auto* t = TableDataManager::Instance();
    if (!gm || !t || t->m_FreeRewardlist.empty()) return;
    GameData& d = gm->m_GameData;
    int n = (int)t->m_FreeRewardlist.size();
    // Brings any saved index into the table's range, negative ones too: with 12 rows, 12 becomes 0
    // and -1 becomes 11. A table that has shrunk is covered the same way.
    d.FreeRewardnowindex = ((d.FreeRewardnowindex % n) + n) % n;
    auto* map = WorldMapUI::instance;
    // The map's picture is numbered from 1 and shows the reward being paid now, so this precedes
    // the advance at the end.
    if (map) map->SetAdsRewardImage(d.FreeRewardnowindex + 1);
    const FreeReward& row = t->m_FreeRewardlist[(size_t)d.FreeRewardnowindex];
    // Booster kinds count from 1 in the table and from 0 in RewardGrant, so kind 1 pays booster 0.
    if (row.type == 1) {
        // the table refuses booster rows outside the four boosters
        RewardGrant::Booster(row.kind - 1, 1);
        ItemCountRefresh();
    } else if (row.type == 0) {
        GoldSetting(row.reward);
    }
    if (auto* time = TimeManager::Instance()) {
        // The cool-down is stored as an end time in ticks. The cast widens the product to 64 bits
        // before it can overflow.
        time->m_freecointime = engine::Clock::NowTicks() + (int64_t)row.cooltime * engine::Clock::kTicksPerSecond;
        // Puts the first countdown text up at once instead of waiting for the next timer refresh.
        if (auto text = time->RefreshTimer(time->m_freecointime, 3)) {
            freecointimedisplay(*text);
            if (time->freeCoinLabels) time->freeCoinLabels(text);
        }
        if (map) map->VideoRewardResultSetting();
        Keys::FreeCoinTime.Set(time->m_freecointime);
    }
    // The list goes round: after row 11 of 12 comes row 0. The saved index names the next reward
    // to be paid.
    d.FreeRewardnowindex = (d.FreeRewardnowindex + 1) % n;
    Keys::FreeRewardnowindex.Set(d.FreeRewardnowindex);
}

void ShopPop::freecointimedisplay(const std::string& text) { Text(freecointime, text); }
void ShopPop::saletimedisplay(const std::string& text) { Text(saletime, text); }

// ---------------------------------------------------------------- closing

void ShopPop::ExitClick() {
    if (!ButtonsLive()) return;
    // Closing depends on a Parent_Pop on this same object; without one the click does nothing.
    auto* closer = GetComponent<Parent_Pop>();
    if (!closer) return;
    if (GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch)) {
        // Over a stage the shop hands control back to the game, so the resume flag is raised
        // before the closer runs.
        if (auto* gm = GM()) gm->resumechk = true;
        closer->ComeBackGame();
    } else {
        closer->MoveToBottom();
    }
}
