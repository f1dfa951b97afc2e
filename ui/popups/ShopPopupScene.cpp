/*
 * Builds the widget trees of the shop, reward and offer popups, then joins them to the purchaser,
 * the timers and the popup manager. Build creates the popups under fixed slot numbers and keeps
 * five of their components in file-level pointers. Bind reads those pointers, so it has to come
 * after Build. The builders set layout, starting state and click handlers, while prices and
 * amounts are left to the popup classes. The callbacks and click handlers hold plain pointers, so
 * the popups must live as long as anything can still call them.
 */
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
#include "ui/popups/AttendRewardItem.h"
#include "ui/popups/AttendRewardPop.h"
#include "ui/popups/CoinBankPop.h"
#include "ui/popups/DailyRewardPop.h"
#include "ui/popups/FreeRewardPop.h"
#include "ui/popups/FreeRewarditem.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/GateWayPop.h"
#include "ui/popups/GiftBoxPop.h"
#include "ui/popups/MissionRewardPop.h"
#include "ui/popups/ShopLinks.h"
#include "ui/popups/SpecialItemPop.h"
#include "ui/popups/Specialitem.h"
#include "ui/popups/SuperSale.h"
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

// Passes straight on to the PopupScene helper; its gain is the default for sliced, which lets
// plain pictures leave that argument off.
UISprite* Sprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth, bool sliced = false) {
    return PopupScene::Sprite(parent, name, sprite, w, h, pos, depth, sliced);
}

// Returns the label it was given, so a label can be created, outlined and stored in one
// expression.
UILabel* Outlined(UILabel* l) {
    l->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    return l;
}

// a badge in a row's upper left corner
UILabel* Badge(Transform* row, const std::string& name, const std::string& sprite, GameObject** obj, UISprite** spr) {
    auto* b = Sprite(row, name, sprite, 160, 44, {-185, 50, 0}, 6, true);
    // ShopItem keeps the limited badge as an object and the other two as sprites, so a caller asks
    // for the form it needs and passes null for the other.
    if (obj) *obj = b->gameObject;
    if (spr) *spr = b;
    auto* l = Outlined(Label(b->transform(), "Text", 22, {0, 2, 0}, 7, Color::white()));
    // Bounds the text to 136 by 30 inside the 160 by 44 badge, because the wording comes from the
    // language table and its length varies.
    l->ShrinkInto(136, 30);
    // Badges start hidden; ShopPop::FillRow switches on the ones that suit the row's index.
    b->gameObject->SetActive(false);
    return l;
}

// the popups' components (each awake only once first shown)
ShopPop* s_Shop = nullptr;
// Written by the matching builder and read by Bind. They are kept here because a popup that has
// not been shown has not run Awake, so a pointer set there, such as ShopPop::instance, would still
// be null when Bind runs.
DailyRewardPop* s_Daily = nullptr;
GiftBoxPop* s_GiftBox = nullptr;
CoinBankPop* s_Bank = nullptr;
GateWayPop* s_Gateway = nullptr;

// The cell is 12 taller than the card, which leaves that gap between neighbouring rows.
constexpr float kRowW = 540, kRowH = 124, kCellH = 136;

// one row: its card, a picture, the price button
Transform* RowCard(Transform* grid, const std::string& name, UIScrollView* sv) {
    auto* card = Sprite(grid, name, "ui_panel", kRowW, kRowH, {}, 2, true);
    // The collider covers the whole card, so a drag may begin anywhere on the row and not just on
    // its buttons.
    card->gameObject->AddComponent<BoxCollider2D>()->size = {kRowW, kRowH};
    // Passes drags on the card to the list; without it the list would not follow a finger that
    // lands on a row.
    card->gameObject->AddComponent<UIDragScrollView>()->scrollView = sv;
    return card->transform();
}

// Returns the price label, since that is what the caller fills later. The button's sprite is
// handed out through face only when asked for.
UILabel* PriceButton(Transform* row, ShopPop* pop, std::function<void()> fn, UISprite** face = nullptr) {
    auto* f = Press(Sprite(row, "Buy", "ui_button_green", 170, 80, {170, 0, 0}, 4, true), pop, std::move(fn));
    if (face) *face = f;
    auto* l = Outlined(Label(f->transform(), "paylabel", 28, {0, 4, 0}, 5, Color::white()));
    // Store prices differ in length by currency, so the text is held to 146 by 48 inside the 170
    // by 80 button.
    l->ShrinkInto(146, 48);
    return l;
}

// Builds the gold, sale and package looks together in one row, so every offer has the same parts
// and FillRow only has to choose which of them show.
ShopItem* OfferRow(Transform* grid, UIScrollView* sv, ShopPop* pop, int itemindex, const std::string& picture) {
    Transform* row = RowCard(grid, "Offer" + std::to_string(itemindex), sv);
    auto* item = row->gameObject->AddComponent<ShopItem>();
    // This number ties the row to its table entry, its badges and its store product, so it has to
    // equal the table's index for the offer.
    item->itemindex = itemindex;
    // Index 2 is the limited pack; the flag keeps it out of the sale look.
    item->isLimitedItem = itemindex == 2;
    item->goldicon = Sprite(row, "goldicon", picture, 96, 96, {-200, -4, 0}, 3);
    item->goldlabel = Outlined(Label(row, "goldlabel", 40, {-30, 0, 0}, 4, kGold));
    // the sale look: the old amount struck through over the new one
    GameObject* sale = UITools::AddChild(row, "shopsale");
    // The sale parts hang under one object, so FillRow switches them all with a single call.
    item->shopsale = sale;
    item->beforesalegold = Label(sale->transform(), "beforesalegold", 24, {-30, 26, 0}, 4, Color::FromHex("8a6fa8"));
    item->salegold = Outlined(Label(sale->transform(), "salegold", 40, {-30, -12, 0}, 4, kGold));
    auto* tag = Sprite(sale->transform(), "saletag", "ui_sale", 64, 64, {-140, 34, 0}, 5);
    // The percentage is a child of the tag, so it moves and hides with it.
    item->saleprecent = Outlined(Label(tag->transform(), "saleprecent", 18, {0, -2, 0}, 6, Color::white()));
    sale->SetActive(false);
    // a package's contents: its coins and one count per booster
    GameObject* pack = UITools::AddChild(row, "packageInfo");
    item->packageInfo = pack;
    Sprite(pack->transform(), "coin", "ui_coin", 30, 30, {-100, 26, 0}, 4);
    item->packGold = Outlined(Label(pack->transform(), "packGold", 28, {-40, 26, 0}, 4, kGold));
    // Pointers to the four label fields let one loop fill them in booster order, matching item1 to
    // item4 of the table row.
    UILabel** counts[4] = {&item->packItem1, &item->packItem2, &item->packItem3, &item->packItem4};
    for (int i = 0; i < 4; ++i) {
        // The boosters stand 48 apart, at x -120, -72, -24 and 24, which keeps the last one clear
        // of the price button; that begins at 170 - 85 = 85.
        float x = -120 + 48.f * i;
        Sprite(pack->transform(), "b" + std::to_string(i), "c_item_0" + std::to_string(i + 1), 36, 36, {x, -22, 0}, 4);
        *counts[i] = Outlined(Label(pack->transform(), "n" + std::to_string(i), 20, {x + 16, -36, 0}, 5, Color::white()));
    }
    pack->SetActive(false);
    // The three badges share one place. That works because FillRow gives them to different
    // indexes: limited to 2, most popular to 3 and 9, best value to 4 and 11.
    item->limitedText = Badge(row, "limited", "ui_badge", &item->limited, nullptr);
    item->mostPopularText = Badge(row, "mostpopular", "ui_ribbon", nullptr, &item->mostpopular);
    item->bestValueText = Badge(row, "bestvalue", "ui_ribbon_blue", nullptr, &item->bestvalue);
    // The handler keeps the row itself, so TakeOffer can read its index and remember which button
    // has bought.
    item->paylabel = PriceButton(row, pop, [pop, item] { pop->TakeOffer(item); });
    return item;
}

void BuildShop(Popup_Manager* pm) {
    // Slot 2 is also the number Bind passes to IsShowing when the purchaser asks whether the shop
    // is open, so the two must change together.
    GameObject* g = PopupScene::MakePopup(pm, 2, "ShopPop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<ShopPop>();
    // Kept for Bind, which gives up altogether when there is no shop.
    s_Shop = pop;
    Sprite(t, "Frame", "ui_popup", 600, 1060, {0, -10, 0}, 0, true);
    pop->titletxt = Outlined(Label(t, "Title", 40, {0, 488, 0}, 5, Color::white()));
    // Depth 4 puts the ribbon under the title at depth 5, although it is created after it.
    Sprite(t, "Ribbon", "ui_ribbon", 460, 112, {0, 480, 0}, 4, true);
    pop->titletxt->ShrinkInto(310, 56);
    Press(Sprite(t, "Close", "ui_close", 80, 80, {270, 480, 0}, 8), pop, [pop] { pop->ExitClick(); });

    // the player's gold and boosters
    Sprite(t, "Wallet", "ui_panel", 540, 84, {0, 380, 0}, 1, true);
    pop->buycoin = Sprite(t, "buycoin", "ui_coin", 52, 52, {-230, 380, 0}, 2);
    pop->m_nowgold = Outlined(Label(t, "m_nowgold", 30, {-120, 380, 0}, 3, kGold));
    // One icon and one count per booster, at x 40, 102, 164 and 226. The labels are pushed in
    // booster order because ItemCountRefresh pairs them with MyItemCnt by position.
    for (int i = 0; i < 4; ++i) {
        float x = 40 + 62.f * i;
        Sprite(t, "Booster" + std::to_string(i), "c_item_0" + std::to_string(i + 1), 48, 48, {x, 384, 0}, 2);
        pop->itemCounts.push_back(Outlined(Label(t, "count" + std::to_string(i), 22, {x + 18, 360, 0}, 3, Color::white())));
    }
    // the super sale's countdown, shown while it runs
    pop->saletime = Outlined(Label(t, "saletime", 26, {20, 318, 0}, 3, Color::FromHex("ff5a7a")));
    // The clock is a child of the countdown label, so showing or hiding the label takes care of
    // both.
    Sprite(pop->saletime->transform(), "clock", "ui_timer", 34, 34, {-110, 0, 0}, 2);
    // Hidden until Init finds a sale running.
    pop->saletime->gameObject->SetActive(false);

    // the offer list
    auto* clip = UITools::AddPanel(t, "ScrollView", PopupScene::SlotDepth(2) + 1);
    // Rows that scroll past the list's edge are cut off here, so they do not run over the wallet
    // above or out of the frame.
    clip->clipping = UIClipping::SoftClip;
    // The window is 560 wide for rows of 540, which leaves 10 on either side.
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
    // Cells take the card's own width; the distance between rows comes from the cell height.
    grid->cellWidth = kRowW;
    grid->cellHeight = kCellH;
    // Hidden rows get no cell. LimitedCoinCheck relies on this: after it hides the bought pack,
    // Reposition leaves no hole.
    grid->hideInactive = true;
    // Both fields name the same grid; the shop's own code lays it out through m_grid.
    pop->m_Grid = pop->m_grid = grid;
    Transform* gt = gridGo->transform();

    // grid child 0: the free video (table row 0, no store product)
    {
        Transform* row = RowCard(gt, "FreeVideo", sv);
        auto* item = row->gameObject->AddComponent<ShopItem>();
        // Index 0 has no product behind it, and TakeOffer turns away anything below 2.
        item->itemindex = 0;
        // Keeps the row out of the sale look and stops FillRow from writing a gold amount into it.
        item->isNoShopItem = true;
        // The shine lies at depth 3, behind the video picture at depth 4, and shows only while the
        // button is lively.
        pop->freecoineffect = Sprite(row, "freecoineffect", "fx_shine", 130, 130, {-200, 0, 0}, 3);
        pop->freecoineffect->SetColor({1, 0.95f, 0.6f, 0.9f});
        auto* face = Sprite(row, "freecoin", "ui_icon_video", 84, 84, {-200, 0, 0}, 4);
        // The animator sits on the clickable picture itself; ShopPop drives it with the flags
        // IDLE_ANI and IDLE_STOP.
        pop->freecoinAnimator = face->gameObject->AddComponent<WidgetAnimator>();
        pop->freecoinAnimator->controller = AnimatorControllers::FreeCoin();
        Press(face, pop, [pop] { pop->freecoinclick(); });
        pop->freecoin = face;
        auto* name = Outlined(Label(row, "name", 32, {-20, 16, 0}, 4, Color::white()));
        name->gameObject->AddComponent<UILocalize>()->key = 197;
        name->ShrinkInto(230, 44);
        pop->freecointime = Label(row, "freecointime", 26, {-20, -26, 0}, 4, kPlum);
        // Hidden at first; the shop shows it when a cool-down is running.
        pop->freecointime->gameObject->SetActive(false);
        Press(Sprite(row, "List", "ui_icon_info", 80, 80, {190, 0, 0}, 4), pop, [pop] { pop->freecoinlistclick(); });
        // This has to be the first entry, because FillRows treats position 0 as the free row.
        pop->shopItems.push_back(item);
    }
    // grid child 1: remove ads
    {
        Transform* row = RowCard(gt, "Restore", sv);
        // This row carries a Restore in place of a ShopItem and stays out of shopItems. The
        // limited pack is therefore entry 1 of that list, as LimitedCoinCheck expects, though it
        // is the third row of the grid.
        auto* r = row->gameObject->AddComponent<Restore>();
        Sprite(row, "icon", "ui_icon_video", 80, 80, {-200, 0, 0}, 3);
        Sprite(row, "off", "ui_off", 70, 70, {-200, 0, 0}, 4);
        auto* name = Outlined(Label(row, "name", 32, {-30, 0, 0}, 4, Color::white()));
        name->gameObject->AddComponent<UILocalize>()->key = 2;
        name->ShrinkInto(200, 44);
        UISprite* face = nullptr;
        r->pricetxt = PriceButton(row, pop, [pop] { pop->TakeRestore(); }, &face);
        // The tick lies right over the price button, at depth 6 against 4 and 5, and is shown once
        // ads have been removed.
        r->m_restorebg = Sprite(row, "owned", "ui_tick", 76, 76, {170, 0, 0}, 6)->gameObject;
        r->m_restorebg->SetActive(false);
        pop->m_Restore = r;
    }
    // the limited pack, the six coin packs, the three packages
    pop->shopItems.push_back(OfferRow(gt, sv, pop, 2, "gold_03"));
    // Pictures count from 1 while the indexes start at 3, so index 3 shows gold_01 and index 8
    // shows gold_06.
    for (int k = 3; k <= 8; ++k) pop->shopItems.push_back(OfferRow(gt, sv, pop, k, "gold_0" + std::to_string(k - 2)));
    // The same shift for the packages: index 9 shows shop_box_1 and index 11 shows shop_box_3.
    // Going up in order also keeps list position equal to index minus one for all the offers.
    for (int k = 9; k <= 11; ++k) pop->shopItems.push_back(OfferRow(gt, sv, pop, k, "shop_box_" + std::to_string(k - 8)));
}

// the common frame of the offer popups: a card, a ribbon title and a close cross
Transform* Frame(GameObject* g, float w, float h, float titleY, UILabel** title) {
    // The title's ribbon stays 60 narrower than the card and never exceeds 460: a card of 520
    // gives 460, one of 480 would give 420.
    Transform* t = g->transform();
    Sprite(t, "Frame", "ui_popup", w, h, {0, -10, 0}, 0, true);
    *title = PopupScene::Ribbon(t, titleY, std::min(w - 60, 460.f));
    return t;
}

void BuildAdFree(Popup_Manager* pm) {
    // Slot 7 is checked again in Bind, which closes this popup by that number.
    GameObject* g = PopupScene::MakePopup(pm, 7, "AD_Free", PopupScene::Closer::Child);
    auto* pop = g->AddComponent<AD_Free>();
    Transform* t = Frame(g, 520, 600, 270, &pop->title);
    Sprite(t, "Card", "ui_panel", 440, 260, {0, 50, 0}, 1, true);
    Sprite(t, "icon", "ui_icon_video", 130, 130, {0, 100, 0}, 2);
    Sprite(t, "off", "ui_off", 110, 110, {0, 100, 0}, 3);
    pop->Ad_Free_info = Label(t, "Ad_Free_info", 28, {0, -10, 0}, 3, kPlum, 400);
    auto* buy = PopupScene::Button(t, "Buy", "ui_button_green", 260, {0, -200, 0}, -1, pop, [pop] { pop->BuyClick(); });
    // The button's text belongs to the popup, so its label is looked up and stored. The lookup
    // needs a child named "Label"; the other builders that keep a button's label depend on the
    // same name.
    pop->btn_label = buy->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
    PopupScene::CloseCross(t, {225, 255, 0}, pop, [pop] { pop->EXitClick(); });
}

// ---------------------------------------------------------------- reward popups

void BuildDaily(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 0, "DailyRewardPop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<DailyRewardPop>();
    // Kept so that Bind can point the manager's myInfoSetting hook at this popup.
    s_Daily = pop;
    Sprite(t, "Frame", "ui_popup", 520, 560, {0, -10, 0}, 0, true);
    pop->title = PopupScene::Ribbon(t, 250, 440);
    // The glow is 300 wide behind a card of 280 with the same centre, so only a rim of 10 shows
    // around it.
    Sprite(t, "Glow", "fx_shine", 300, 300, {0, 40, 0}, 1)->SetColor({1, 0.95f, 0.6f, 0.8f});
    auto* card = Sprite(t, "Card", "ui_panel", 280, 280, {0, 40, 0}, 2, true);
    pop->DailyRewardSpr = Sprite(card->transform(), "DailyRewardSpr", "gold_02", 120, 120, {0, 58, 0}, 3);
    pop->DailyRewardTruckSpr = Sprite(card->transform(), "DailyRewardTruckSpr", "0", 160, 120, {0, 58, 0}, 3);
    // The truck picture takes the same spot as the reward picture, so one of them has to start
    // hidden.
    pop->DailyRewardTruckSpr->gameObject->SetActive(false);
    pop->DailyRewardLabel = Outlined(Label(card->transform(), "DailyRewardLabel", 34, {0, -19, 0}, 4, Color::white()));
    // Held to 260 inside the 280 card, whatever text the reward brings.
    pop->DailyRewardLabel->ShrinkInto(260, 44);
    auto* ok = PopupScene::Button(t, "OK", "ui_button_green", 240, {0, -190, 0}, -1, pop, [pop] { pop->OkClick(); });
    pop->button = ok->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
}

void BuildFreeRewardList(Popup_Manager* pm) {
    // Slot 34 is the number the shop's list icon pushes, as kFreeRewardListPopup in ShopPop.cpp.
    GameObject* g = PopupScene::MakePopup(pm, 34, "FreeRewardPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<FreeRewardPop>();
    Sprite(t, "Frame", "ui_popup", 560, 900, {0, -10, 0}, 0, true);
    pop->titletxt = PopupScene::Ribbon(t, 420, 440);
    pop->rewardinfo = Label(t, "rewardinfo", 26, {0, 340, 0}, 3, kPlum, 480);
    // The list has a panel of its own, needed for clipping, with a depth one above the popup's
    // slot so that it draws over the frame.
    auto* clip = UITools::AddPanel(t, "ScrollView", PopupScene::SlotDepth(34) + 1);
    clip->clipping = UIClipping::SoftClip;
    clip->SetBaseClipRegion(0, -20, 500, 620);
    auto* sv = clip->gameObject->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    sv->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;
    pop->m_scrollview = sv;
    GameObject* gridGo = UITools::AddChild(clip->transform(), "Grid");
    // Two columns 240 apart, starting at -120, stand at -120 and 120 and so lie evenly about the
    // middle.
    gridGo->transform()->localPosition = {-120, 230, 0};
    auto* grid = gridGo->AddComponent<UIGrid>();
    grid->maxPerLine = 2;
    grid->cellWidth = 240;
    grid->cellHeight = 116;
    // Cells that are switched off take up no place, so a list shorter than the twelve cells built
    // below closes up.
    grid->hideInactive = true;
    pop->m_Grid = grid;
    for (int i = 0; i < 12; ++i) {
        // The number is padded to two digits, so order by name equals order by number; unpadded,
        // "Item10" would come before "Item2".
        auto* bg = Sprite(gridGo->transform(), "Item" + std::string(i < 10 ? "0" : "") + std::to_string(i), "ui_panel", 224,
                          104, {}, 2, true);
        bg->gameObject->AddComponent<BoxCollider2D>()->size = {224, 104};
        bg->gameObject->AddComponent<UIDragScrollView>()->scrollView = sv;
        auto* item = bg->gameObject->AddComponent<FreeRewarditem>();
        // The mark for the current reward is 8 larger than the cell both ways, so a rim of 4 shows
        // around it. Its depth lies between the card and the contents, which stay readable.
        item->nowreward = Sprite(bg->transform(), "nowreward", "ui_glow", 232, 112, {}, 3, true);
        item->nowreward->SetColor(Color::FromHex("ffd24a"));
        item->listindex = Outlined(Label(bg->transform(), "listindex", 24, {-84, 28, 0}, 5, Color::white()));
        item->rewarditem = Sprite(bg->transform(), "rewarditem", "gold_01", 60, 60, {-20, 0, 0}, 4);
        item->rewarditemcount = Outlined(Label(bg->transform(), "rewarditemcount", 30, {60, 0, 0}, 5, kGold));
    }
    PopupScene::Button(t, "OK", "ui_button_green", 240, {0, -380, 0}, 10, pop, [pop] { pop->OkClick(); });
}

void BuildAttendance(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 43, "AttendRewardPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<AttendRewardPop>();
    Sprite(t, "Frame", "ui_popup", 600, 760, {0, -10, 0}, 0, true);
    pop->titleLabel = PopupScene::Ribbon(t, 340, 460);
    // One cell per day. The first line has x -195, -65, 65 and 195; days five to seven stand at
    // -130, 0 and 130, centred under it.
    for (int d = 0; d < 7; ++d) {
        // four days on the first line, three and the big seventh below
        float x = d < 4 ? -195 + 130.f * d : -130 + 130.f * (d - 4);
        float y = d < 4 ? 170 : -40;
        auto* cell = Sprite(t, "Day" + std::to_string(d + 1), "ui_panel", 120, 180, {x, y, 0}, 1, true);
        Transform* c = cell->transform();
        auto* day = Outlined(Label(c, "day", 24, {0, 64, 0}, 3, Color::white()));
        // Days are shown from 1 while the loop counts from 0.
        day->SetText(std::to_string(d + 1));
        auto* item = cell->gameObject->AddComponent<AttendRewardItem>();
        item->rewardIcon = Sprite(c, "reward", "gold_02", 70, 70, {0, 6, 0}, 2);
        item->rewardCount = Outlined(Label(c, "count", 24, {0, -58, 0}, 3, kGold));
        // The check mark lies over the icon and count at depth 4 and starts hidden, so a fresh
        // cell looks unclaimed.
        item->dailyCheck = Sprite(c, "dailyCheck", "ui_attendpopup_dailychk", 96, 96, {0, 6, 0}, 4);
        item->dailyCheck->gameObject->SetActive(false);
        // Pushed in day order, so entry 0 is day one.
        pop->attendRewards.push_back(item);
    }
    pop->multiRewardAdBtn = Sprite(t, "multiRewardAdBtn", "ui_icon_video", 80, 80, {0, -200, 0}, 5)->gameObject;
    pop->multiRewardAdBtn->SetActive(false);
    PopupScene::Button(t, "OK", "ui_button_green", 240, {0, -300, 0}, 10, pop, [pop] { pop->OkClick(); });
}

void BuildGiftBox(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 44, "GiftBoxPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<GiftBoxPop>();
    // Kept for Bind, which routes the result popup's payment through this box.
    s_GiftBox = pop;
    Sprite(t, "Frame", "ui_popup", 560, 640, {0, -10, 0}, 0, true);
    pop->titleLabel = PopupScene::Ribbon(t, 290, 440);
    // Everything that belongs to the unopened box hangs under one object and the opened view under
    // another, so the popup can swap the two as wholes.
    GameObject* closed = UITools::AddChild(t, "closedContent");
    pop->closedContent = closed;
    // The transform is stored rather than the sprite, which is enough to move, turn or scale the
    // box.
    pop->closedGiftBox = Sprite(closed->transform(), "closedGiftBox", "ui_gift", 220, 220, {0, 60, 0}, 2)->transform();
    auto* open = PopupScene::Button(closed->transform(), "Open", "ui_button_green", 260, {0, -200, 0}, -1, pop,
                                    [pop] { pop->OnClickOpenGiftBox(); });
    pop->getGiftBoxLabel = open->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
    GameObject* opened = UITools::AddChild(t, "openedContent");
    pop->openedContent = opened;
    Transform* o = opened->transform();
    Sprite(o, "openbox", "ui_gift_open", 200, 200, {0, -10, 0}, 1);
    // Counts from 1 to match the numbered fields; the conditional expressions below pick the field
    // to write to. Neither holder is given a position here, and their transforms are kept so that
    // they can be placed later.
    for (int i = 1; i <= 2; ++i) {
        GameObject* holder = UITools::AddChild(o, "item" + std::to_string(i));
        auto* pic = Sprite(holder->transform(), "pic", "gold_01", 110, 110, {0, 0, 0}, 3);
        auto* n = Outlined(Label(holder->transform(), "count", 34, {0, -70, 0}, 4, kGold));
        (i == 1 ? pop->itemTr1 : pop->itemTr2) = holder->transform();
        (i == 1 ? pop->item1 : pop->item2) = pic;
        (i == 1 ? pop->itemCount1 : pop->itemCount2) = n;
    }
    // Double and Take are each 220 wide and centred at -120 and 120, so a gap of 20 remains
    // between them.
    auto* twice = PopupScene::Press(Sprite(o, "Double", "ui_button", 220, 90, {-120, -200, 0}, 6, true), pop,
                                    [pop] { pop->OnClickMultipleReward(); });
    Sprite(twice->transform(), "video", "ui_icon_video", 50, 50, {-60, 2, 0}, 7);
    Outlined(Label(twice->transform(), "x2", 36, {30, 4, 0}, 7, Color::white()))->SetText("x2");
    // The cover is a child of the button at depth 8, above its face at 6 and its icon and text at
    // 7, so it dims all of them together.
    pop->multipleRewardCover = Sprite(twice->transform(), "cover", "ui_dim", 220, 90, {}, 8, true)->gameObject;
    pop->multipleRewardCover->GetComponent<UISprite>()->SetColor({0.3f, 0.2f, 0.4f, 0.6f});
    PopupScene::Button(o, "Take", "ui_button_green", 220, {120, -200, 0}, 145, pop, [pop] { pop->OnClickGetReward(); });
}

void BuildMissionReward(Popup_Manager* pm) {
    // Built with the same kind of closer as the shop, the daily reward and the special items; the
    // remaining popups here use the Child kind.
    GameObject* g = PopupScene::MakePopup(pm, 27, "MissionRewardPop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<MissionRewardPop>();
    Sprite(t, "Frame", "ui_popup", 540, 620, {0, -10, 0}, 0, true);
    pop->titletxt = PopupScene::Ribbon(t, 280, 440);
    Sprite(t, "Card", "ui_panel", 440, 300, {0, 60, 0}, 1, true);
    pop->missiontruck = Sprite(t, "missiontruck", "0", 200, 150, {0, 100, 0}, 2);
    pop->truckgrade = Outlined(Label(t, "truckgrade", 30, {0, 10, 0}, 3, Color::white()));
    Sprite(t, "coin", "ui_coin", 50, 50, {-70, -60, 0}, 2);
    pop->goldtxt = Outlined(Label(t, "goldtxt", 40, {30, -60, 0}, 3, kGold));
    auto* take = PopupScene::Button(t, "Take", "ui_button_green", 240, {0, -220, 0}, -1, pop, [pop] { pop->RewardClick(); });
    // The caption is handed over because it is the popup that fills it in.
    pop->getbutton = take->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
}

// ---------------------------------------------------------------- offers

void BuildCoinBank(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 45, "CoinBankPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<CoinBankPop>();
    // Kept for Bind, so the purchaser can open the bank's box after a purchase.
    s_Bank = pop;
    Sprite(t, "Frame", "ui_popup", 560, 720, {0, -10, 0}, 0, true);
    pop->titleLabel = PopupScene::Ribbon(t, 330, 440);
    Sprite(t, "Wallet", "ui_panel", 300, 64, {0, 230, 0}, 1, true);
    Sprite(t, "coin", "ui_coin", 40, 40, {-110, 230, 0}, 2);
    pop->moneyLabel = Outlined(Label(t, "moneyLabel", 30, {10, 230, 0}, 3, kGold));
    pop->closedContent = Sprite(t, "closedContent", "ui_coinbank_box", 228, 166, {0, 90, 0}, 2)->gameObject;
    pop->openedContent = Sprite(t, "openedContent", "ui_coinbank_box_notice", 228, 220, {0, 100, 0}, 2)->gameObject;
    // The closed and opened pictures overlap, so only the closed one is visible to begin with.
    pop->openedContent->SetActive(false);
    pop->bankCoinLabel = Outlined(Label(t, "bankCoinLabel", 34, {0, -20, 0}, 3, Color::white()));
    pop->description = Label(t, "description", 26, {0, -75, 0}, 3, kPlum, 460);
    auto* buy = PopupScene::Button(t, "Buy", "ui_button_green", 280, {0, -250, 0}, -1, pop, [pop] { pop->BuyClick(); });
    // The button's own caption shows the price to pay; the original price is a separate label
    // above the button.
    pop->discountedPrice = buy->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
    pop->originPrice = Label(t, "originPrice", 28, {0, -175, 0}, 3, Color::FromHex("8a6fa8"));
    // Lies over the Buy button at the same centre and slightly wider, 290 against 280, with a
    // depth above its face and caption. While it is active the button looks locked.
    auto* cover = Sprite(t, "bankCoinCover", "ui_button_grey", 290, 100, {0, -250, 0}, 9, true);
    // The collider catches clicks meant for the button underneath; switching the cover off lets
    // them through again.
    cover->gameObject->AddComponent<BoxCollider2D>()->size = {290, 100};  // the offer waits for a full bank
    Sprite(cover->transform(), "lock", "ui_lock", 56, 56, {0, 4, 0}, 10);
    pop->bankCoinCover = cover->gameObject;
    PopupScene::CloseCross(t, {245, 320, 0}, pop, [pop] { pop->BackButtonClick(); });
}

void BuildGateway(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 11, "GateWayPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<GateWayPop>();
    // Kept for Bind, which uses it to refresh the gold shown here when the manager asks.
    s_Gateway = pop;
    Sprite(t, "Frame", "ui_popup", 520, 620, {0, -10, 0}, 0, true);
    pop->title = PopupScene::Ribbon(t, 280, 440);
    Sprite(t, "lock", "ui_lock", 110, 110, {0, 150, 0}, 2);
    pop->info1 = Label(t, "info1", 28, {0, 60, 0}, 3, kPlum, 440);
    pop->info2 = Label(t, "info2", 28, {0, -10, 0}, 3, kPlum, 440);
    Sprite(t, "mycoin", "ui_coin", 36, 36, {-90, -80, 0}, 2);
    pop->mygold = Outlined(Label(t, "mygold", 28, {0, -80, 0}, 3, kGold));
    pop->NeedStar_label = Label(t, "NeedStar_label", 24, {0, -120, 0}, 3, kPlum);
    auto* open = PopupScene::Button(t, "Unlock", "ui_button_green", 280, {0, -220, 0}, -1, pop, [pop] { pop->UnlockClick(); });
    pop->btn = open->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
    // Moves the caption left of centre, making room for the coin at 40 and the price at 90 on the
    // same 280-wide button.
    pop->btn->transform()->localPosition = {-40, 4, 0};
    Sprite(open->transform(), "coin", "ui_coin", 34, 34, {40, 2, 0}, 8);
    // The price is a child of the button, so the two stay together if the button is moved.
    pop->needgold = Outlined(Label(open->transform(), "needgold", 30, {90, 4, 0}, 8, kGold));
    PopupScene::CloseCross(t, {225, 265, 0}, pop, [pop] { pop->BackButtonClick(); });
}

void BuildSuperSale(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 12, "SuperSale", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<SuperSale>();
    Sprite(t, "Frame", "ui_popup", 520, 600, {0, -10, 0}, 0, true);
    pop->title = PopupScene::Ribbon(t, 270, 440);
    Sprite(t, "sale", "ui_sale", 140, 140, {0, 140, 0}, 2);
    // The old price is greyed and stands above the new one, the same colour as the old amount in
    // the shop's sale rows.
    pop->beforeprice = Label(t, "beforeprice", 28, {0, 40, 0}, 3, Color::FromHex("8a6fa8"));
    pop->saleprice = Label(t, "saleprice", 28, {0, -5, 0}, 3, kPlum);
    pop->goldlabel = Outlined(Label(t, "goldlabel", 44, {0, -50, 0}, 3, kGold));
    pop->info = Label(t, "info", 24, {0, -110, 0}, 3, kPlum, 440);
    auto* ok = PopupScene::Button(t, "OK", "ui_button_green", 260, {0, -210, 0}, -1, pop, [pop] { pop->buybuttonclick(); });
    // This button is the one control built for the popup; there is no close cross.
    pop->Button = ok->transform()->Find("Label")->gameObject->GetComponent<UILabel>();
}

void BuildSpecialItems(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 35, "SpecialItemPop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<SpecialItemPop>();
    Sprite(t, "Frame", "ui_popup", 580, 760, {0, -10, 0}, 0, true);
    pop->titletxt = PopupScene::Ribbon(t, 340, 440);
    PopupScene::CloseCross(t, {255, 330, 0}, pop, [pop] { pop->ExitClick(); });
    GameObject* gridGo = UITools::AddChild(t, "Grid");
    gridGo->transform()->localPosition = {0, 180, 0};
    auto* grid = gridGo->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellWidth = 520;
    grid->cellHeight = 170;
    pop->m_Grid = grid;
    // Three packages with the pictures shop_box_1 to shop_box_3, the same ones the shop shows for
    // indexes 9 to 11. Here the index counts from 0, so package 0 corresponds to shop index 9.
    for (int i = 0; i < 3; ++i) {
        auto* bg = Sprite(gridGo->transform(), "Package" + std::to_string(i), "ui_panel", 500, 150, {}, 1, true);
        Transform* b = bg->transform();
        auto* item = bg->gameObject->AddComponent<Specialitem>();
        item->itemindex = i;
        item->specialkind = Sprite(b, "specialkind", "shop_box_" + std::to_string(i + 1), 100, 100, {-180, 0, 0}, 2);
        item->goldcoin = Sprite(b, "goldcoin", "ui_coin", 36, 36, {-90, 34, 0}, 2);
        // the package's coins, then one count per booster
        item->itemcntlist.push_back(Outlined(Label(b, "gold", 30, {-10, 34, 0}, 3, kGold)));
        // Entry 0 of itemcntlist is already the coin label, so booster k lands at entry k + 1 and
        // the list ends with five labels. Code that fills it must keep to this order.
        for (int k = 0; k < 4; ++k) {
            float x = -90 + 50.f * k;
            Sprite(b, "b" + std::to_string(k), "c_item_0" + std::to_string(k + 1), 40, 40, {x, -24, 0}, 2);
            item->itemcntlist.push_back(Outlined(Label(b, "n" + std::to_string(k), 20, {x + 16, -40, 0}, 3, Color::white())));
        }
        auto* price = Sprite(b, "price", "ui_button_green", 150, 76, {160, 0, 0}, 2, true);
        item->price = Outlined(Label(price->transform(), "label", 26, {0, 4, 0}, 3, Color::white()));
        // Prices vary in length, so the text is held to 130 inside the 150-wide button.
        item->price->ShrinkInto(130, 40);
    }
}

}  // namespace

void Build(Popup_Manager* pm) {
    // The purchaser gets an object of its own rather than a place on a popup, so hiding or closing
    // a popup does not affect it.
    GameObject::Create("InAppPurchaser")->AddComponent<InAppPurchaser>();
    BuildShop(pm);
    BuildAdFree(pm);
    BuildDaily(pm);
    BuildFreeRewardList(pm);
    BuildAttendance(pm);
    BuildGiftBox(pm);
    BuildMissionReward(pm);
    BuildCoinBank(pm);
    BuildGateway(pm);
    BuildSuperSale(pm);
    BuildSpecialItems(pm);
}

// Fills the callbacks through which the manager, purchaser and timers reach the popups. It assigns
// rather than appends, so a second call replaces the earlier bindings. Each target that is null is
// skipped along with its hooks, except the shop, without which nothing is bound.
void Bind(Popup_Manager* pm) {
    auto* iap = InAppPurchaser::Instance;
    auto* shop = s_Shop;
    if (!shop) return;
    if (pm) {
        // AddMyGold only plays the count, so whoever fires this hook must already have raised the
        // total and set the shop's addmoney.
        pm->hooks.shopCountUp = [shop] { shop->AddMyGold(); };
        // Bound only if the popup was built; otherwise the hook keeps whatever it held before.
        if (auto* daily = s_Daily) pm->hooks.myInfoSetting = [daily] { daily->MyInfoSetting(); };
        if (auto* gate = s_Gateway) pm->hooks.gatewayGoldSetting = [gate] { gate->MyGoldSetting(); };
        // the result popup's gift box pays through the box's open action
        if (pm->popup_list.size() > 18 && pm->popup_list[18])
            if (auto* result = pm->popup_list[18]->GetComponent<GameResultPop>()) {
                if (auto* box = s_GiftBox) result->link.giftBoxOpen = [box](std::function<void()> pay) { box->openAction = std::move(pay); };
                // The result popup asks the manager through these links instead of holding a
                // pointer to it.
                result->link.addisplaychk = [pm] { return pm->addisplaychk(); };
                result->link.adddisplaysetting = [pm] { pm->adddisplaysetting(); };
                // Set inside this block because it needs the result popup; without one the
                // purchaser's hook is left as it was.
                if (iap) iap->hooks.resultBankCoinRefresh = [result] { result->BankCoinRefresh(); };
            }
    }
    if (iap) {
        auto& h = iap->hooks;
        // Needs both the manager's flag and slot 2 being on screen, so a flag left standing after
        // the shop has gone does not count as open.
        h.shopActive = [] {
            auto* p = Popup_Manager::instance;
            return p && p->shopActive && p->IsShowing(2);
        };
        // Uses the pointer captured at binding, which is valid even before the shop's first
        // showing, when ShopPop::instance is not yet set.
        h.shopGoldSetting = [shop](int gold) { shop->GoldSetting(gold); };
        h.shopCashItemSetting = [shop](int a, int b, int c, int d) { shop->CashItemSetting(a, b, c, d); };
        h.shopLimitedCoinCheck = [shop] { shop->LimitedCoinCheck(); };
        h.shopRestoreSetting = [shop] { shop->RestoreSetting(); };
        // The check on slot 7 matters because Popup_Pop takes no slot number; without it another
        // popup could be closed instead.
        h.closeAdFreeIfActive = [] {
            auto* p = Popup_Manager::instance;
            if (p && p->IsShowing(7)) p->Popup_Pop();
        };
        // The map is looked up on each call rather than captured, since that screen may not exist
        // when a purchase completes. The other map hooks do the same.
        h.hideLimitedIcon = [] {
            if (auto* map = WorldMapUI::instance; map && map->limitedIcon) map->limitedIcon->SetActive(false);
        };
        // Only redraws the map's total, while mapGoldSetting below hands the map the amount.
        h.goldChanged = [] {
            if (auto* map = WorldMapUI::instance) map->GoldRefresh();
        };
        h.mapGoldSetting = [](int gold) {
            if (auto* map = WorldMapUI::instance) map->GoldSetting(gold);
        };
        // Acts only while the bank is visible; a purchase that completes after it was closed
        // leaves the popup untouched.
        if (auto* bank = s_Bank) h.openCoinbankBox = [bank](bool open, int granted) {
            if (bank->gameObject->activeInHierarchy()) bank->OpenCoinbankBox(open, granted);
        };
        // RefreshStageBoosters checks for itself that a stage is the current screen, so the hook
        // can fire anywhere.
        h.boostersChanged = [] { ShopLinks::Get().RefreshStageBoosters(); };
        h.mapBankCoinRefresh = [] {
            if (auto* map = WorldMapUI::instance) {
                map->BankCoinRefresh();
                map->DoBankCoinAnim();
            }
        };
    }
    // the one-second refresh of the sale and free-video timers
    if (auto* time = TimeManager::Instance()) {
        // The text is optional: without one the labels keep their last content. The shop is
        // updated even while hidden, so its label is current when it opens.
        time->saleLabels = [shop](const std::optional<std::string>& text) {
            auto* map = WorldMapUI::instance;
            if (text) {
                if (map) map->saletimedisplay(*text);
                shop->saletimedisplay(*text);
            }
        };
        // Serves the map and the shop from one text, so both show the same remaining time.
        time->freeCoinLabels = [shop](const std::optional<std::string>& text) {
            if (!text) return;
            if (auto* map = WorldMapUI::instance) map->freecointimedisplay(*text);
            shop->freecointimedisplay(*text);
        };
        time->showFreeCoinButtons = [shop] {
            if (auto* map = WorldMapUI::instance) map->freecoindisplay();
            // A hidden shop is passed over, because Init runs FreeCoinSetting anyway when it is
            // next shown.
            if (shop->gameObject->activeInHierarchy()) shop->FreeCoinSetting();
        };
    }
}

}  // namespace ShopPopupScene
