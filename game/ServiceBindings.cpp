/*
 * Creates the ad manager and analytics objects, then fills the callback slots of the popups, shop,
 * world map, menu, stage and native bridge with small functions that forward to them. The
 * callbacks look their service up again when they run and do nothing if it is null; only the
 * continue reward and the stage's screen view capture a pointer at bind time. Build comes before
 * Bind, since the ad manager's own reward hooks are filled only on a manager that Bind finds.
 * Rewards flow the other way: the ad manager calls those hooks, or a stored callback, to pay the
 * popup that asked.
 */
#include "game/ServiceBindings.h"

#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "match/stage/MatchManager.h"
#include "platform/AttributionSdk.h"
#include "services/Native_Brige.h"
#include "services/ads/UnifiedAdManager.h"
#include "services/gameservices/GPGS_Manager.h"
#include "services/analytics/FirebaseManager.h"
#include "ui/popups/GameContinuePop.h"
#include "ui/popups/GameOverPop.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/MissionPop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/ShopLinks.h"
#include "ui/popups/ShopPop.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/screens/UI_ThreeMatch.h"

using engine::GameObject;

namespace {

UnifiedAdManager* Ads() { return UnifiedAdManager::Instance(); }
FirebaseManager* Analytics() { return FirebaseManager::Instance; }

// With no ad manager this answers false, so a button sees a missing service as a video that is not
// ready.
bool RewardReady() { return UnifiedAdManager::instance && UnifiedAdManager::instance->RewardAdReady(); }

// a button that wants the reward for itself stores it right before the video
void ShowRewarded(const std::string& placement, std::function<void()> reward) {
    auto* ads = Ads();
    if (!ads) return;
    // Stored before the video is asked for, so the callback is in place whenever the result comes.
    // An empty function also replaces whatever an earlier button left here.
    ads->adRewardResult = std::move(reward);
    ads->ShowRewardVideo(placement);
}

void ShowBannerNamed(const std::string& slot) {
    auto* ads = Ads();
    if (!ads) return;
    // The names are matched exactly, case included. Any other string, the empty one too, goes
    // through as -1.
    if (slot == "Top") ads->ShowBanner(BannerType::Top);
    else if (slot == "Result") ads->ShowBanner(BannerType::Result);
    else if (slot == "Bottom") ads->ShowBanner(BannerType::Bottom);
    else ads->ShowBanner(-1);
}

void LogAdLocation(int stage, const std::string& location) {
    if (auto* f = Analytics()) f->LogEvent_AdLocation(stage, location);
}

}  // namespace

void ServiceBindings::Build() {
    // one ad manager for the run: a scene loaded again keeps it (its SDK state lives on)
    if (!UnifiedAdManager::instance) GameObject::Create("Ad")->AddComponent<UnifiedAdManager>();
    GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
}

// Each block tests its target and skips it when absent, so a null stageRoot loses only the three
// stage popups and the stage's screen view. Slots are assigned, not added to, so binding again
// replaces the earlier callbacks.
void ServiceBindings::Bind(UI_ThreeMatch* stageRoot) {
    auto* ads = Ads();
    auto* pm = Popup_Manager::instance;
    const StagePopupScene::Built* popups = stageRoot ? &stageRoot->m_StagePopups : nullptr;

    // the goal popup's extra moves
    if (MissionPop* mp = popups ? popups->mission : nullptr) {
        mp->rewardAdReady = RewardReady;
        mp->showRewardVideo = ShowRewarded;
    }
    // the continue offer: paid by the ad manager itself (no callback), then closed
    GameContinuePop* cp = popups ? popups->cont : nullptr;
    // cp is declared outside this test because the continue reward hook further down captures it
    // too.
    if (cp) {
        cp->rewardAdReady = RewardReady;
        cp->showRewardVideo = [](const std::string& placement, std::function<void()>) {
            if (auto* a = Ads()) {
                // The callback passed in has no name and is dropped. Clearing the stored one keeps
                // a reward left by an earlier button from being taken for this video; the bonus
                // comes through hooks.continueReward.
                a->adRewardResult = nullptr;
                a->ShowRewardVideo(placement);
            }
        };
        cp->logUseGold = [](int stage, const std::string& type, int price) {
            if (auto* f = Analytics()) f->LogEvent_UseGold(stage, type, price);
        };
    }
    if (GameOverPop* op = popups ? popups->over : nullptr) {
        op->showInterstitial = [] {
            if (auto* a = Ads()) a->ShowInterstitial();
        };
        op->addisplaychk = [] { return Popup_Manager::instance && Popup_Manager::instance->addisplaychk(); };
        op->adddisplaysetting = [] {
            if (auto* p = Popup_Manager::instance) p->adddisplaysetting();
        };
    }
    // the result popup: extra gold and gift box by video, its banners
    if (pm && pm->popup_list.size() > 18 && pm->popup_list[18])
        if (auto* rp = pm->popup_list[18]->GetComponent<GameResultPop>()) {
            // Reached only when the list has at least 19 entries and entry 18 carries a
            // GameResultPop. The reference makes the assignments land in the popup itself.
            auto& l = rp->link;
            l.rewardedReady = RewardReady;
            l.showRewarded = ShowRewarded;
            l.showBanner = ShowBannerNamed;
            l.removeBanners = [] {
                if (auto* a = Ads()) a->DestroyAllBanner();
            };
            l.adLocation = LogAdLocation;
        }
    if (auto* time = TimeManager::Instance()) time->isRewardAdReady = RewardReady;
    // the side menu, options, pause, quit and time-machine popups
    auto& menu = MenuLinks::Get();
    menu.showBanner = [](int slot) {
        if (auto* a = Ads()) a->ShowBanner(slot);
    };
    menu.hideAllBanners = [] {
        if (auto* a = Ads()) a->DestroyAllBanner();
    };
    menu.showInterstitial = [] {
        if (auto* a = Ads()) a->ShowInterstitial();
    };
    menu.addisplaychk = [] { return Popup_Manager::instance && Popup_Manager::instance->addisplaychk(); };
    menu.adddisplaysetting = [] {
        if (auto* p = Popup_Manager::instance) p->adddisplaysetting();
    };
    // a cloud load that finds the ads bought off takes the banners down
    if (auto* gpgs = GPGS_Manager::Instance)
        gpgs->hooks.destroyAllBanners = [] {
            if (auto* a = Ads()) a->DestroyAllBanner();
        };
    menu.logEventGDPR = [](const std::string& country) {
        if (auto* f = Analytics()) f->LogEvent_GDPR(1, country);
    };

    // who takes a reward
    if (ads) {
        // The ad manager outlives a scene, so its hooks are emptied first: none from the previous
        // scene can stay behind.
        ads->hooks = {};
        // The popup is closed before the bonus is paid. cp is a plain pointer copied at bind time
        // and is null when there was no stage root, hence the test inside.
        ads->hooks.continueReward = [cp] {
            if (auto* p = Popup_Manager::instance) p->Popup_Pop();
            if (cp && cp->continueBonus) cp->continueBonus(cp->continueType);
        };
        ads->hooks.shopActive = [] {
            // The size test must come before the index: entry 2 exists only from three entries on.
            auto* p = Popup_Manager::instance;
            return p && p->popup_list.size() > 2 && p->popup_list[2] && p->popup_list[2]->activeSelf();
        };
        ads->hooks.shopReward = [] {
            if (auto* shop = ShopPop::instance) {
                shop->VideoRewardResultSetting();
                shop->AdsRewardResult();
            }
        };
        ads->hooks.worldMapReward = [] {
            if (auto* map = WorldMapUI::instance) {
                map->VideoRewardResultSetting();
                map->AdsRewardResult();
            }
        };
        ads->hooks.freeCoinSetting = [] {
            if (auto* map = WorldMapUI::instance) map->FreeCoinSetting();
            // The map only has to exist to be refreshed, while the shop must also be showing.
            if (auto* shop = ShopPop::instance; shop && shop->gameObject->activeInHierarchy()) shop->FreeCoinSetting();
        };
    }

    // the world map's HUD, the coin shop and the reward and offer popups
    auto& map = WorldMapUI::hooks;
    map.rewardAdReady = RewardReady;
    // Takes no reward of its own and leaves the stored callback as it is; clearRewardCallback
    // below is how the map empties it.
    map.showRewardVideo = [](const std::string& placement) {
        if (auto* a = Ads()) a->ShowRewardVideo(placement);
    };
    map.clearRewardCallback = [] {
        if (auto* a = Ads()) a->adRewardResult = nullptr;
    };
    map.removeAllBanners = [] {
        if (auto* a = Ads()) a->DestroyAllBanner();
    };
    map.showBanner = ShowBannerNamed;
    map.logScreenView = [](const std::string& screen) {
        // The map has no stage number, so -1 goes where the stage screen passes its index.
        if (auto* f = Analytics()) f->LogScreen(screen, -1);
    };
    auto& shop = ShopLinks::Get();
    shop.rewardAdReady = RewardReady;
    shop.showRewardVideo = ShowRewarded;
    // Copies the function set on the map just above, so this line has to stay after that
    // assignment.
    shop.removeAllBanners = map.removeAllBanners;
    shop.showBanner = ShowBannerNamed;
    shop.logAdLocation = LogAdLocation;
    shop.logUseGold = [](int stage, const std::string& type, int gold) {
        if (auto* f = Analytics()) f->LogEvent_UseGold(stage, type, gold);
    };
    shop.showInterstitial = [] {
        if (auto* a = Ads()) a->ShowInterstitial();
    };
    shop.cashItemUpdate = [](int booster) {
        if (auto* hud = UI_ThreeMatch::Instance) hud->CashItemUpdate(booster);
    };

    // the stage's analytics and attribution events
    if (auto* mm = MatchManager::Instance) {
        mm->hooks.analytics = [](const std::string& event, const std::vector<int64_t>& values) {
            if (auto* f = Analytics()) f->LogByName(event, values);
        };
        mm->hooks.adjustStageEvent = [](int stage) {
            auto* tables = TableDataManager::Instance();
            if (!tables) return;
            // The first row with this stage and a filled token wins, and one event is sent at
            // most. A row for the stage with an empty token is passed over and the search goes on.
            for (const auto& row : tables->adjustStageDataList)
                if (row.stage == stage && !row.token.empty()) {
                    AttributionSdk::TrackEvent(row.token);
                    return;
                }
        };
    }
    if (stageRoot)
        stageRoot->link.screenView = [stageRoot](const std::string&) {
            // The hook is stored inside stageRoot, the object it points to. The screen name passed
            // in is ignored for a fixed one, and the stage index is read at call time, 0 if no
            // getter is set.
            auto& l = stageRoot->link;
            if (auto* f = Analytics()) f->LogScreen("ThreeMatch Screen ", l.stageIndex ? l.stageIndex() : 0);
        };

    Native_Brige::onResume = [] {
        if (auto* p = Popup_Manager::instance) p->ResumeCheck();
    };
}
