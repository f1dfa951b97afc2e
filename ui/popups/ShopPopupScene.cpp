#include "ui/popups/ShopPopupScene.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIDragScrollView.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "services/store/InAppPurchaser.h"
#include "ui/popups/AD_Free.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/Restore.h"
#include "ui/popups/ShopItem.h"
#include "ui/popups/ShopPop.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/widgets/AnimatorControllers.h"
#include "ui/widgets/UILocalize.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;
using PopupScene::kGold;
using PopupScene::kPlum;
using PopupScene::Label;
using PopupScene::Press;

namespace ShopPopupScene {

namespace {

UISprite* Sprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth, bool sliced = false) {
    return PopupScene::Sprite(parent, name, sprite, w, h, pos, depth, sliced);
}

UILabel* Outlined(UILabel* l) {
    l->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    return l;
}

// a badge in a row's upper left corner
UILabel* Badge(Transform* row, const std::string& name, const std::string& sprite, GameObject** obj, UISprite** spr) {
    auto* b = Sprite(row, name, sprite, 160, 44, {-185, 50, 0}, 6, true);
    if (obj) *obj = b->gameObject;
    if (spr) *spr = b;
    auto* l = Outlined(Label(b->transform(), "Text", 22, {0, 2, 0}, 7, Color::white()));
    l->ShrinkInto(136, 30);
    b->gameObject->SetActive(false);
    return l;
}

ShopPop* s_Shop = nullptr;  // the popup's component (awake only once first shown)

constexpr float kRowW = 540, kRowH = 124, kCellH = 136;

// one row: its card, a picture, the price button
Transform* RowCard(Transform* grid, const std::string& name, UIScrollView* sv) {
    auto* card = Sprite(grid, name, "ui_panel", kRowW, kRowH, {}, 2, true);
    card->gameObject->AddComponent<BoxCollider2D>()->size = {kRowW, kRowH};
    card->gameObject->AddComponent<UIDragScrollView>()->scrollView = sv;
    return card->transform();
}

UILabel* PriceButton(Transform* row, ShopPop* pop, std::function<void()> fn, UISprite** face = nullptr) {
    auto* f = Press(Sprite(row, "Buy", "ui_button_green", 170, 80, {170, 0, 0}, 4, true), pop, std::move(fn));
    if (face) *face = f;
    auto* l = Outlined(Label(f->transform(), "paylabel", 28, {0, 4, 0}, 5, Color::white()));
    l->ShrinkInto(146, 48);
    return l;
}

ShopItem* OfferRow(Transform* grid, UIScrollView* sv, ShopPop* pop, int itemindex, const std::string& picture) {
    Transform* row = RowCard(grid, "Offer" + std::to_string(itemindex), sv);
    auto* item = row->gameObject->AddComponent<ShopItem>();
    item->itemindex = itemindex;
    item->isLimitedItem = itemindex == 2;
    item->goldicon = Sprite(row, "goldicon", picture, 96, 96, {-200, -4, 0}, 3);
    item->goldlabel = Outlined(Label(row, "goldlabel", 40, {-30, 0, 0}, 4, kGold));
    // the sale look: the old amount struck through over the new one
    GameObject* sale = UITools::AddChild(row, "shopsale");
    item->shopsale = sale;
    item->beforesalegold = Label(sale->transform(), "beforesalegold", 24, {-30, 26, 0}, 4, Color::FromHex("8a6fa8"));
    item->salegold = Outlined(Label(sale->transform(), "salegold", 40, {-30, -12, 0}, 4, kGold));
    auto* tag = Sprite(sale->transform(), "saletag", "ui_sale", 64, 64, {-140, 34, 0}, 5);
    item->saleprecent = Outlined(Label(tag->transform(), "saleprecent", 18, {0, -2, 0}, 6, Color::white()));
    sale->SetActive(false);
    // a package's contents: its coins and one count per booster
    GameObject* pack = UITools::AddChild(row, "packageInfo");
    item->packageInfo = pack;
    Sprite(pack->transform(), "coin", "ui_coin", 30, 30, {-100, 26, 0}, 4);
    item->packGold = Outlined(Label(pack->transform(), "packGold", 28, {-40, 26, 0}, 4, kGold));
    UILabel** counts[4] = {&item->packItem1, &item->packItem2, &item->packItem3, &item->packItem4};
    for (int i = 0; i < 4; ++i) {
        float x = -120 + 48.f * i;
        Sprite(pack->transform(), "b" + std::to_string(i), "c_item_0" + std::to_string(i + 1), 36, 36, {x, -22, 0}, 4);
        *counts[i] = Outlined(Label(pack->transform(), "n" + std::to_string(i), 20, {x + 16, -36, 0}, 5, Color::white()));
    }
    pack->SetActive(false);
    item->limitedText = Badge(row, "limited", "ui_badge", &item->limited, nullptr);
    item->mostPopularText = Badge(row, "mostpopular", "ui_ribbon", nullptr, &item->mostpopular);
    item->bestValueText = Badge(row, "bestvalue", "ui_ribbon_blue", nullptr, &item->bestvalue);
    item->paylabel = PriceButton(row, pop, [pop, item] { pop->TakeOffer(item); });
    return item;
}

void BuildShop(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 2, "ShopPop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<ShopPop>();
    s_Shop = pop;
    Sprite(t, "Frame", "ui_popup", 600, 1060, {0, -10, 0}, 0, true);
    pop->titletxt = Outlined(Label(t, "Title", 40, {0, 488, 0}, 5, Color::white()));
    Sprite(t, "Ribbon", "ui_ribbon", 460, 112, {0, 480, 0}, 4, true);
    pop->titletxt->ShrinkInto(310, 56);
    Press(Sprite(t, "Close", "ui_close", 80, 80, {270, 480, 0}, 8), pop, [pop] { pop->ExitClick(); });

    // the player's gold and boosters
    Sprite(t, "Wallet", "ui_panel", 540, 84, {0, 380, 0}, 1, true);
    pop->buycoin = Sprite(t, "buycoin", "ui_coin", 52, 52, {-230, 380, 0}, 2);
    pop->m_nowgold = Outlined(Label(t, "m_nowgold", 30, {-120, 380, 0}, 3, kGold));
    for (int i = 0; i < 4; ++i) {
        float x = 40 + 62.f * i;
        Sprite(t, "Booster" + std::to_string(i), "c_item_0" + std::to_string(i + 1), 48, 48, {x, 384, 0}, 2);
        pop->itemCounts.push_back(Outlined(Label(t, "count" + std::to_string(i), 22, {x + 18, 360, 0}, 3, Color::white())));
    }
    // the super sale's countdown, shown while it runs
    pop->saletime = Outlined(Label(t, "saletime", 26, {20, 318, 0}, 3, Color::FromHex("ff5a7a")));
    Sprite(pop->saletime->transform(), "clock", "ui_timer", 34, 34, {-110, 0, 0}, 2);
    pop->saletime->gameObject->SetActive(false);

    // the offer list
    auto* clip = UITools::AddPanel(t, "ScrollView", PopupScene::SlotDepth(2) + 1);
    clip->clipping = UIClipping::SoftClip;
    clip->SetBaseClipRegion(0, -95, 560, 790);
    auto* sv = clip->gameObject->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    sv->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;
    pop->m_scrollView = sv;
    GameObject* gridGo = UITools::AddChild(clip->transform(), "Grid");
    gridGo->transform()->localPosition = {0, 230, 0};
    auto* grid = gridGo->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->maxPerLine = 0;
    grid->cellWidth = kRowW;
    grid->cellHeight = kCellH;
    grid->hideInactive = true;
    pop->m_Grid = pop->m_grid = grid;
    Transform* gt = gridGo->transform();

    // grid child 0: the free video (table row 0, no store product)
    {
        Transform* row = RowCard(gt, "FreeVideo", sv);
        auto* item = row->gameObject->AddComponent<ShopItem>();
        item->itemindex = 0;
        item->isNoShopItem = true;
        pop->freecoineffect = Sprite(row, "freecoineffect", "fx_shine", 130, 130, {-200, 0, 0}, 3);
        pop->freecoineffect->SetColor({1, 0.95f, 0.6f, 0.9f});
        auto* face = Sprite(row, "freecoin", "ui_icon_video", 84, 84, {-200, 0, 0}, 4);
        pop->freecoinAnimator = face->gameObject->AddComponent<WidgetAnimator>();
        pop->freecoinAnimator->controller = AnimatorControllers::FreeCoin();
        Press(face, pop, [pop] { pop->freecoinclick(); });
        pop->freecoin = face;
        auto* name = Outlined(Label(row, "name", 32, {-20, 16, 0}, 4, Color::white()));
        name->gameObject->AddComponent<UILocalize>()->key = 197;
        name->ShrinkInto(230, 44);
        pop->freecointime = Label(row, "freecointime", 26, {-20, -26, 0}, 4, kPlum);
        pop->freecointime->gameObject->SetActive(false);
        Press(Sprite(row, "List", "ui_icon_info", 80, 80, {190, 0, 0}, 4), pop, [pop] { pop->freecoinlistclick(); });
        pop->shopItems.push_back(item);
    }
    // grid child 1: remove ads
    {
        Transform* row = RowCard(gt, "Restore", sv);
        auto* r = row->gameObject->AddComponent<Restore>();
        Sprite(row, "icon", "ui_icon_video", 80, 80, {-200, 0, 0}, 3);
        Sprite(row, "off", "ui_off", 70, 70, {-200, 0, 0}, 4);
        auto* name = Outlined(Label(row, "name", 32, {-30, 0, 0}, 4, Color::white()));
        name->gameObject->AddComponent<UILocalize>()->key = 2;
        name->ShrinkInto(200, 44);
        UISprite* face = nullptr;
        r->pricetxt = PriceButton(row, pop, [pop] { pop->TakeRestore(); }, &face);
        r->m_restorebg = Sprite(row, "owned", "ui_tick", 76, 76, {170, 0, 0}, 6)->gameObject;
        r->m_restorebg->SetActive(false);
        pop->m_Restore = r;
    }
    // the limited pack, the six coin packs, the three packages
    pop->shopItems.push_back(OfferRow(gt, sv, pop, 2, "gold_03"));
    for (int k = 3; k <= 8; ++k) pop->shopItems.push_back(OfferRow(gt, sv, pop, k, "gold_0" + std::to_string(k - 2)));
    for (int k = 9; k <= 11; ++k) pop->shopItems.push_back(OfferRow(gt, sv, pop, k, "shop_box_" + std::to_string(k - 8)));
}

// the common frame of the offer popups: a card, a ribbon title and a close cross
Transform* Frame(GameObject* g, float w, float h, float titleY, UILabel** title) {
    Transform* t = g->transform();
    Sprite(t, "Frame", "ui_popup", w, h, {0, -10, 0}, 0, true);
    *title = PopupScene::Ribbon(t, titleY, std::min(w - 60, 460.f));
    return t;
}

void BuildAdFree(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 7, "AD_Free", PopupScene::Closer::Child);
    auto* pop = g->AddComponent<AD_Free>();
    Transform* t = Frame(g, 520, 600, 270, &pop->title);
    Sprite(t, "Card", "ui_panel", 440, 260, {0, 50, 0}, 1, true);
    Sprite(t, "icon", "ui_icon_video", 130, 130, {0, 100, 0}, 2);
    Sprite(t, "off", "ui_off", 110, 110, {0, 100, 0}, 3);
    pop->Ad_Free_info = Label(t, "Ad_Free_info", 28, {0, -10, 0}, 3, kPlum, 400);
    auto* buy = PopupScene::Button(t, "Buy", "ui_button_green", 260, {0, -200, 0}, -1, pop, [pop] { pop->BuyClick(); });
    pop->btn_label = buy->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
    PopupScene::CloseCross(t, {225, 255, 0}, pop, [pop] { pop->EXitClick(); });
}

}  // namespace

void Build(Popup_Manager* pm) {
    GameObject::Create("InAppPurchaser")->AddComponent<InAppPurchaser>();
    BuildShop(pm);
    BuildAdFree(pm);
}

void Bind(Popup_Manager* pm) {
    auto* iap = InAppPurchaser::Instance;
    auto* shop = s_Shop;
    if (!shop) return;
    if (pm) pm->hooks.shopCountUp = [shop] { shop->AddMyGold(); };
    if (iap) {
        auto& h = iap->hooks;
        h.shopActive = [] {
            auto* p = Popup_Manager::instance;
            return p && p->shopActive && p->IsShowing(2);
        };
        h.shopGoldSetting = [shop](int gold) { shop->GoldSetting(gold); };
        h.shopCashItemSetting = [shop](int a, int b, int c, int d) { shop->CashItemSetting(a, b, c, d); };
        h.shopLimitedCoinCheck = [shop] { shop->LimitedCoinCheck(); };
        h.shopRestoreSetting = [shop] { shop->RestoreSetting(); };
        h.closeAdFreeIfActive = [] {
            auto* p = Popup_Manager::instance;
            if (p && p->IsShowing(7)) p->Popup_Pop();
        };
        h.hideLimitedIcon = [] {
            if (auto* map = WorldMapUI::instance; map && map->limitedIcon) map->limitedIcon->SetActive(false);
        };
        h.goldChanged = [] {
            if (auto* map = WorldMapUI::instance) map->GoldRefresh();
        };
        h.mapGoldSetting = [](int gold) {
            if (auto* map = WorldMapUI::instance) map->GoldSetting(gold);
        };
        h.mapBankCoinRefresh = [] {
            if (auto* map = WorldMapUI::instance) {
                map->BankCoinRefresh();
                map->DoBankCoinAnim();
            }
        };
    }
    // the one-second refresh of the sale and free-video timers
    if (auto* time = TimeManager::Instance()) {
        time->saleLabels = [shop](const std::optional<std::string>& text) {
            auto* map = WorldMapUI::instance;
            if (text) {
                if (map) map->saletimedisplay(*text);
                shop->saletimedisplay(*text);
            }
        };
        time->freeCoinLabels = [shop](const std::optional<std::string>& text) {
            if (!text) return;
            if (auto* map = WorldMapUI::instance) map->freecointimedisplay(*text);
            shop->freecointimedisplay(*text);
        };
        time->showFreeCoinButtons = [shop] {
            if (auto* map = WorldMapUI::instance) map->freecoindisplay();
            if (shop->gameObject->activeInHierarchy()) shop->FreeCoinSetting();
        };
    }
}

}  // namespace ShopPopupScene
