/*
 * Builds the garage screen and its popups in code and connects them to the managers. Build lays
 * out the field first, while the CarPortManager object is switched off, then makes the popups if a
 * Popup_Manager exists, and last sets the hooks by which merges, stage results and sharing open
 * popups. The small helpers at the top return the widget the caller stores in a popup's fields, so
 * a popup's Init can fill it later. Much of the control passes through GameManager and
 * CarPortManager fields that one handler sets and the next popup's Init reads, so those writes
 * come before the push.
 */
#include "ui/garage/GarageScene.h"

#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/TableDataManager.h"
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
#include "services/share/GeneralShare.h"
#include "ui/garage/BGManager.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/garage/CursorManager.h"
#include "ui/garage/FoodTruckTutorial.h"
#include "ui/garage/TruckPopups.h"
#include "ui/garage/TruckScript.h"
#include "ui/garage/truckinfotxt.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/NoticePop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/UI_CarPort.h"
#include "ui/widgets/AnimatorController.h"
#include "ui/widgets/UILocalize.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;
using PopupScene::kGold;
using PopupScene::kPlum;

namespace GarageScene {

namespace {

UISprite* Sprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth, bool sliced = false) {
    return PopupScene::Sprite(parent, name, sprite, w, h, pos, depth, sliced);
}

// A wrap of 0 lets the label grow sideways with its text. A positive wrap fixes the width and lets
// the height grow instead, starting from one line of size * 1.25, so size 22 starts 27.5 high.
// Callers fill the text later, hence the empty string here.
UILabel* Label(Transform* parent, const std::string& name, float size, Vector3 pos, int depth, Color color,
               float wrap = 0) {
    UILabel* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetAlignment(TextAlignment::Center);
    l->SetColor(color);
    if (wrap > 0) {
        l->SetOverflow(UILabelOverflow::ResizeHeight);
        l->SetDimensions(wrap, size * 1.25f);
    } else {
        l->SetOverflow(UILabelOverflow::ResizeFreely);
    }
    return l;
}

UILabel* Outlined(UILabel* l) {
    l->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    return l;
}

// a pressable sprite whose handler runs while the popup's buttons are live (or always,
// without an owner)
UISprite* Press(UISprite* s, BackClickPop* owner, std::function<void()> fn) {
    s->gameObject->AddComponent<BoxCollider2D>();
    s->autoResizeBoxCollider = true;
    s->ResizeCollider();
    // ButtonsLive is asked at the moment of the tap, not when the button is built, so a popup that
    // is busy swallows the tap. The lambda keeps a raw owner pointer, so the owner has to live as
    // long as the button. With a null owner nothing is checked here, which is why the field's
    // handlers look at m_isTouch themselves.
    s->gameObject->AddComponent<UIButton>()->onClick.push_back([owner, fn] {
        if (!owner || owner->ButtonsLive()) fn();
    });
    return s;
}

// Returns the label rather than the button face, because callers mostly want to set or localize
// the text. Code that needs the face itself, to hide the button for example, goes up through
// transform()->parent().
UILabel* TextButton(Transform* parent, const std::string& name, float w, Vector3 pos, BackClickPop* owner,
                    std::function<void()> fn, const std::string& sprite = "ui_button_green") {
    auto* face = Press(Sprite(parent, name, sprite, w, 90, pos, 6, true), owner, std::move(fn));
    auto* label = Outlined(Label(face->transform(), "Label", 32, {0, 4, 0}, 7, Color::white()));
    label->ShrinkInto(w - 36, 56);  // every language stays on its button
    return label;
}

UILabel* Ribbon(Transform* parent, float y, float width) {
    Sprite(parent, "Ribbon", "ui_ribbon", width, 112, {0, y, 0}, 4, true);
    return Outlined(Label(parent, "Title", 36, {0, y + 8, 0}, 5, Color::white()));
}

// a truck's parked, idle and driving looks, and the best truck's change
std::shared_ptr<const AnimatorController> TruckController() {
    using P = AnimatorController::Property;
    // Built at the first call and then shared, since the controller is const and holds no state of
    // a single truck. What a truck is doing at the moment belongs to its own WidgetAnimator.
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Stop", {}, {}};
        base.states.push_back({"Stop", 0, false, {}, {}});
        // The first and last keys are equal, here and in Move, so the loop restarts without a
        // jump. Idle bobs up 3 units and is back at 0.8 s, then rests for the second half of its
        // 1.6 s.
        base.states.push_back({"Idle", 1.6f, true,
                               {{P::PositionY, AnimationCurve::Flat({{0, 0}, {0.4f, 3}, {0.8f, 0}, {1.6f, 0}})}}, {}});
        base.states.push_back({"Move", 0.3f, true,
                               {{P::PositionY, AnimationCurve::Flat({{0, 0}, {0.15f, 4}, {0.3f, 0}})},
                                {P::RotationZ, AnimationCurve::Flat({{0, -2}, {0.15f, 2}, {0.3f, -2}})}},
                               {}});
        // The pulse begins and ends at scale 1, so it can cut in from another look and hand over
        // to Stop without a visible step. It does not loop; the last transition below leads from
        // Change back to Stop and names no parameter.
        base.states.push_back({"Change", 0.5f, false,
                               {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.15f, 1.25f}, {0.3f, 0.92f}, {0.5f, 1}})}},
                               {}});
        base.transitions.push_back({"", "Stop", "STOP_CHK", true, false});
        base.transitions.push_back({"", "Idle", "IDLE_CHK", true, false});
        base.transitions.push_back({"", "Move", "MOVE_CHK", true, false});
        base.transitions.push_back({"", "Change", "TRUCK_CHANGE", true, false});
        base.transitions.push_back({"Change", "Stop", "", true, true});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

// a truck picture: the object, its animated body and its icon
CarPortTruck* TruckView(Transform* parent, const std::string& name, Vector3 pos, int depth) {
    GameObject* g = UITools::AddChild(parent, name);
    g->transform()->localPosition = pos;
    auto* truck = g->AddComponent<CarPortTruck>();
    // The animator sits on a child, not on the truck object, because its curves write position,
    // rotation and scale around 0 and 1. The outer object keeps the place and scale given by the
    // caller, which the curves would otherwise overwrite.
    GameObject* body = UITools::AddChild(g->transform(), "Body");
    body->AddComponent<WidgetAnimator>()->controller = TruckController();
    truck->m_sprIcon = Sprite(body->transform(), "Icon", "0", 256, 192, {}, depth);
    truck->ani = body->GetComponent<WidgetAnimator>();
    return truck;
}

// the garage's truck template: a picture with a touch area
CarPortTruck* MakeFieldTruck(Transform* field) {
    GameObject* g = UITools::AddChild(field, "FoodTruck");
    // Switched off before the components are added, so the truck is not live while half wired. It
    // is returned still inactive.
    g->SetActive(false);
    auto* truck = g->AddComponent<CarPortTruck>();
    GameObject* body = UITools::AddChild(g->transform(), "Body");
    body->AddComponent<WidgetAnimator>()->controller = TruckController();
    truck->m_sprIcon = Sprite(body->transform(), "Icon", "0", 256, 192, {}, 3);
    truck->ani = body->GetComponent<WidgetAnimator>();
    Sprite(g->transform(), "Shadow", "ui_dim", 200, 26, {0, -84, 0}, 2)->SetColor({0.25f, 0.1f, 0.35f, 0.25f});
    auto* touch = g->AddComponent<BoxCollider2D>();
    // The touch area is a little smaller than the 256 by 192 picture, and it sits on the outer
    // object, so it stays still while the body bobs and tilts.
    touch->size = {230, 160};
    g->AddComponent<TruckScript>()->m_carporttruck = truck;
    truck->gradetxt = Label(g->transform(), "gradetxt", 28, {0, -100, 0}, 4, Color::white());
    return truck;
}

// Fills the manager's fields as it goes, so it has to run before the manager's object is
// activated. Depth decides what covers what inside the one panel: background 0, ground 1, trucks 2
// to 4, buttons 5, merge flash 8 and carried truck 9.
void BuildField(UI_CarPort* garage, CarPortManager* m) {
    Transform* root = garage->transform();
    auto* panel = UITools::AddPanel(root, "CarPortPanel", 1);
    Transform* t = panel->transform();
    Sprite(t, "Background", "garage_bg", 640, 1136, {}, 0);
    // the ground takes taps on nothing
    auto* ground = Sprite(t, "Ground", "", 640, 760, {0, -110, 0}, 1);
    ground->gameObject->AddComponent<BoxCollider2D>()->size = {640, 760};
    // The ground covers the area behind the trucks and carries the BGManager, which gets the
    // manager here and the cursor at the end of this function, once that exists.
    auto* bg = ground->gameObject->AddComponent<BGManager>();
    bg->m_carportManager = m;

    GameObject* field = UITools::AddChild(t, "Field");
    m->field = field->transform();
    // The manager receives a factory, not a ready object, so it can ask for as many field trucks
    // as it needs without knowing how one is put together.
    m->FoodTruck = [](Transform* parent) { return MakeFieldTruck(parent); };

    // the best truck on its podium, with its name
    Sprite(t, "BestFrame", "garage_best_frame", 400, 250, {0, 400, 0}, 2);
    m->m_myBestFoodTruck = TruckView(t, "BestTruck", {0, 410, 0}, 3);
    // The scale is set on the outer object and multiplies with the Change pulse on its body: at
    // the peak the truck shows at 0.7 * 1.25 = 0.875 of full size.
    m->m_myBestFoodTruck->transform()->localScale = {0.7f, 0.7f, 1};
    m->m_mytruckname = Outlined(Label(t, "m_mytruckname", 30, {0, 300, 0}, 4, kGold));
    Press(m->m_myBestFoodTruck->m_sprIcon, nullptr, [m] {
        auto* gm = GameManager::Instance;
        if (!gm || !gm->m_isTouch) return;
        // Tells TruckInfoPop::Init to show the best truck instead of the grade last picked in the
        // album. It must be set before popup 19 is pushed; Init clears it after reading.
        m->m_mybesttruckclickchk = true;
        Popup_Manager::INSTANCE()->Popup_Push(19);
    });

    // the buttons: back (top left, where tutorial page 4 points), album and shop
    auto* back = Press(Sprite(t, "BackButton", "ui_icon_back", 90, 90, {-250, 487, 0}, 5), nullptr, [garage] {
        auto* gm = GameManager::Instance;
        if (gm && gm->m_isTouch) garage->MoveToWorldMap();
    });
    (void)back;
    Press(Sprite(t, "AlbumButton", "ui_icon_album", 100, 100, {-220, -500, 0}, 5), nullptr, [m] {
        auto* gm = GameManager::Instance;
        if (gm && gm->m_isTouch) m->MoveToAlbum();
    });
    auto* shop = Press(Sprite(t, "TruckShop", "ui_icon_shop", 100, 100, {220, -500, 0}, 5), nullptr, [m] {
        auto* gm = GameManager::Instance;
        if (gm && gm->m_isTouch) m->truckshopClick();
    });
    // The shop button is handed out twice, as a sprite to the manager and as an object to the
    // garage screen.
    m->m_truckshop = shop;
    garage->m_truckshopButton = shop->gameObject;

    // the merge flash and the carry cursor, above the trucks
    for (int i = 0; i < 3; ++i) {
        auto* f = Sprite(t, "Combine" + std::to_string(i), "fx_merge_" + std::to_string(i + 1), 220, 220, {}, 8);
        // The three frames of the flash wait switched off, in playing order by name, fx_merge_1 to
        // fx_merge_3.
        f->gameObject->SetActive(false);
        m->combinespr.push_back(f);
    }
    GameObject* cursorGo = UITools::AddChild(t, "Cursor");
    auto* cursor = cursorGo->AddComponent<CursorManager>();
    cursor->mSprite = Sprite(cursorGo->transform(), "CursorSprite", "0", 256, 192, {}, 9);
    cursorGo->transform()->localScale = {0.66f, 0.66f, 1};
    // The cursor object stays active and just its sprite is disabled, so nothing shows until a
    // truck is carried. At scale 0.66 the carried picture is about 169 by 127, above the trucks in
    // the field.
    cursor->mSprite->SetEnabled(false);
    bg->m_cursorManager = cursor;
}

// ---- popups

GameObject* Popup(Popup_Manager* pm, int slot, const char* name, PopupScene::Closer closer) {
    return PopupScene::MakePopup(pm, slot, name, closer);
}

// The lines hang down from pos, 44 apart, and the card is centred behind them. With 4 lines they
// stand at 0, -44, -88 and -132, so the card's middle is at -66 and its height 4 * 44 + 30 = 206.
// A single line gives a card 74 high centred on pos. A change of line spacing has to be made in
// both formulas.
truckinfotxt* InfoBox(Transform* parent, Vector3 pos, int lines, float width) {
    GameObject* g = UITools::AddChild(parent, "info");
    g->transform()->localPosition = pos;
    auto* box = g->AddComponent<truckinfotxt>();
    Sprite(g->transform(), "Card", "ui_panel", width, 44.f * lines + 30, {0, -22.f * (lines - 1), 0}, 1, true);
    for (int i = 0; i < lines; ++i)
        box->infotxt.push_back(Label(g->transform(), "line" + std::to_string(i), 26, {0, -44.f * i, 0}, 3, kPlum));
    return box;
}

// The truck on sale sits under ItemRoot, which TruckShopPop::Step slides sideways, while the
// frame, arrows, close button and random boxes hang on the popup itself and stay put.
void BuildShop(Popup_Manager* pm) {
    GameObject* g = Popup(pm, 36, "TruckShopPop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<TruckShopPop>();
    Sprite(t, "Frame", "ui_popup", 600, 1000, {0, -10, 0}, 0, true);
    pop->titletxt = Ribbon(t, 470, 460);
    Press(Sprite(t, "Close", "ui_close", 80, 80, {270, 460, 0}, 8), pop, [pop] { pop->ExitClick(); });
    GameObject* item = UITools::AddChild(t, "ItemRoot");
    item->transform()->localPosition = {0, 0, 0};
    pop->ItemRoot = item;
    Transform* it = item->transform();
    Sprite(it, "Card", "ui_panel", 460, 430, {0, 200, 0}, 1, true);
    pop->TruckSprite = Sprite(it, "TruckSprite", "9", 256, 192, {0, 290, 0}, 2);
    pop->TruckCover = Sprite(it, "TruckCover", "ui_lock", 80, 80, {0, 290, 0}, 3)->gameObject;
    pop->TruckName = Outlined(Label(it, "TruckName", 32, {0, 175, 0}, 3, kGold));
    pop->TruckStatus = Label(it, "TruckStatus", 22, {0, 80, 0}, 3, kPlum, 400);
    auto* buy = Press(Sprite(it, "Buy", "ui_button_green", 260, 90, {0, -60, 0}, 4, true), pop, [pop] { pop->OnClickBuyItem(); });
    Sprite(buy->transform(), "Coin", "ui_coin", 44, 44, {-80, 4, 0}, 5);
    pop->TruckPrice = Outlined(Label(buy->transform(), "TruckPrice", 30, {20, 4, 0}, 6, Color::white()));
    pop->BuyCover = Sprite(it, "BuyCover", "ui_dim", 260, 90, {0, -60, 0}, 7, true)->gameObject;
    pop->BuyCover->GetComponent<UISprite>()->SetColor({0.2f, 0.1f, 0.3f, 0.55f});
    pop->BuyCover->AddComponent<BoxCollider2D>()->size = {260, 90};  // takes the tap off the button
    auto* left = Press(Sprite(t, "Left", "ui_arrow_left", 80, 80, {-250, 290, 0}, 6), pop, [pop] { pop->OnClickLeftItem(); });
    auto* right = Press(Sprite(t, "Right", "ui_arrow_right", 80, 80, {250, 290, 0}, 6), pop, [pop] { pop->OnClickRightItem(); });
    // These buttons vanish during a slide, so a tap cannot buy or step while the picture is
    // changing. The buy button moves along with ItemRoot and is hidden as well.
    pop->HideButtons = {left->gameObject, right->gameObject, buy->gameObject};
    // the three random boxes
    for (int b = 0; b < 3; ++b) {
        // The boxes stand at x -185, 0 and 185. The index b also picks the box's price, its grades
        // and its text rows in RandomTruckBox.
        Vector3 at{-185.f + 185 * b, -300, 0};
        auto* face = Sprite(t, "RandomBox" + std::to_string(b), "shop_box_" + std::to_string(b + 1), 150, 150, at, 2);
        auto* box = face->gameObject->AddComponent<RandomTruckBox>();
        box->randomboxindex = b;
        Press(face, pop, [box] { box->RandomBoxClick(); });
        box->infotext1 = Label(face->transform(), "infotext1", 18, {0, 100, 0}, 3, kPlum, 170);
        box->pricetext = Outlined(Label(face->transform(), "pricetext", 24, {0, -90, 0}, 3, kGold));
        box->infotext2 = Label(face->transform(), "infotext2", 16, {0, -120, 0}, 3, kPlum, 170);
        // The cover lies over the box and its collider keeps taps from the box while it is locked.
        // RandomTruckBox::Init switches it off once enough stages are cleared.
        box->closebg = Sprite(face->transform(), "closebg", "ui_dim", 160, 160, {}, 4, true);
        box->closebg->SetColor({0.2f, 0.1f, 0.3f, 0.6f});
        box->closebg->gameObject->AddComponent<BoxCollider2D>()->size = {160, 160};
        box->opentext = Outlined(Label(face->transform(), "opentext", 20, {0, 0, 0}, 5, Color::white(), 150));
    }
    // Slot 36 gets its own callback because TruckShopPop::Init does not touch the random boxes.
    // They are found among the popup's direct children, so a box moved under another object would
    // no longer have its lock and price refreshed.
    pm->RegisterPopup(36, g, [pop] {
        pop->Init();
        for (Transform* c : pop->transform()->children())
            if (auto* box = c->gameObject->GetComponent<RandomTruckBox>()) box->Init(box->randomboxindex);
    });
}

void BuildReveal(Popup_Manager* pm) {
    GameObject* g = Popup(pm, 37, "RandomBoxTruckPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<RandomBoxTruckPop>();
    Sprite(t, "Frame", "ui_popup", 520, 700, {0, 0, 0}, 0, true);
    pop->mybesttruck = Sprite(t, "Glow", "ui_glow", 380, 380, {0, 150, 0}, 1);
    pop->MyTruck = TruckView(t, "MyTruck", {0, 150, 0}, 2);
    pop->titletxt = Ribbon(t, 300, 460);
    pop->info = InfoBox(t, {0, -40, 0}, 4, 420);
    // The label carries the localization key, while okbtn is the face around it, which the popup
    // hides until the reveal has played.
    auto* ok = TextButton(t, "OK", 220, {0, -270, 0}, pop, [pop] { pop->Okclick(); });
    ok->gameObject->AddComponent<UILocalize>()->key = 10;
    pop->okbtn = ok->transform()->parent()->gameObject;
}

// Called twice, for slots 21 and 22. The two albums differ in their closer, and
// TruckAlbumPop::BackButtonClick looks at which closing component it finds to choose the way back.
void BuildAlbum(Popup_Manager* pm, int slot, PopupScene::Closer closer) {
    GameObject* g = Popup(pm, slot, "TruckAlbumPop", closer);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<TruckAlbumPop>();
    Sprite(t, "Frame", "ui_popup", 600, 1000, {0, -10, 0}, 0, true);
    pop->titletxt = Ribbon(t, 470, 460);
    Press(Sprite(t, "Close", "ui_close", 80, 80, {270, 460, 0}, 8), pop, [pop] { pop->BackButtonClick(); });
    // The list needs a panel of its own so it can be clipped and moved apart from the frame. One
    // above the slot's depth puts it over this popup's frame.
    auto* clip = UITools::AddPanel(t, "ScrollView", PopupScene::SlotDepth(slot) + 1);
    clip->clipping = UIClipping::SoftClip;
    clip->SetBaseClipRegion(0, -30, 540, 840);
    auto* sv = clip->gameObject->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    sv->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;
    pop->m_scrollView = sv;
    GameObject* gridGo = UITools::AddChild(clip->transform(), "Grid");
    gridGo->transform()->localPosition = {-170, 330, 0};
    auto* grid = gridGo->AddComponent<UIGrid>();
    // Three columns of 170 starting at -170 put the cards at x -170, 0 and 170. The 30 cards make
    // 10 rows of 190, 1900 in height against a window of 840, hence the scrolling.
    grid->maxPerLine = 3;
    grid->cellWidth = 170;
    grid->cellHeight = 190;
    pop->m_grid = grid;
    for (int i = 0; i < kTruckRows; ++i) {
        // The names are padded to two digits, so Cell02 also sorts before Cell10. The order of the
        // children matters: TruckAlbumPop::GridSetting takes the position in the list as the
        // truck's grade.
        auto* bg = Sprite(gridGo->transform(), "Cell" + std::string(i < 10 ? "0" : "") + std::to_string(i), "album_cell",
                          160, 180, {}, 2);
        bg->gameObject->AddComponent<BoxCollider2D>()->size = {160, 180};
        // A card has its own collider and would otherwise keep the drag to itself; this passes it
        // on to the list.
        bg->gameObject->AddComponent<UIDragScrollView>()->scrollView = sv;
        auto* cell = bg->gameObject->AddComponent<AlbumTruck>();
        cell->bg = bg;
        cell->truckicon = Sprite(bg->transform(), "truckicon", std::to_string(i), 140, 105, {0, 20, 0}, 3);
        cell->gradelabel = Label(bg->transform(), "gradelabel", 18, {0, -62, 0}, 4, kPlum, 150);
    }
}

void BuildInfo(Popup_Manager* pm) {
    GameObject* g = Popup(pm, 19, "TruckInfoPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<TruckInfoPop>();
    Sprite(t, "Frame", "ui_popup", 520, 760, {0, 0, 0}, 0, true);
    pop->truckbg = Sprite(t, "truckbg", "Theme1", 420, 262, {0, 150, 0}, 1);
    pop->MyTruck = TruckView(t, "MyTruck", {0, 140, 0}, 2);
    pop->titletxt = Ribbon(t, 330, 460);
    // Four boxes of 1 to 4 lines share one place, and TruckInfoPop shows the one that fits: entry
    // n - 1 holds n lines. The order of the pushes is therefore part of the contract.
    for (int n = 1; n <= 4; ++n) pop->infolist.push_back(InfoBox(t, {0, -40, 0}, n, 420)->gameObject);
    pop->firsttrucklabel = Label(t, "firsttrucklabel", 26, {0, -60, 0}, 3, kPlum, 400);
    pop->sharetxt = TextButton(t, "Share", 200, {-115, -300, 0}, pop, [pop] { pop->OnShareButton(); }, "ui_button");
    pop->oktxt = TextButton(t, "OK", 200, {115, -300, 0}, pop, [pop] { pop->BackButtonClick(); });
    pop->okbtn = pop->oktxt->transform()->parent()->gameObject;
}

void BuildBest(Popup_Manager* pm) {
    GameObject* g = Popup(pm, 25, "MyBestTruckPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<MyBestTruckPop>();
    Sprite(t, "Frame", "ui_popup", 520, 700, {0, 0, 0}, 0, true);
    pop->mybesttruck = Sprite(t, "Glow", "ui_glow", 380, 380, {0, 150, 0}, 1);
    pop->MyTruck = TruckView(t, "MyTruck", {0, 150, 0}, 2);
    pop->titletxt = Ribbon(t, 300, 460);
    pop->info = InfoBox(t, {0, -40, 0}, 4, 420);
    auto* ok = TextButton(t, "OK", 220, {0, -270, 0}, pop, [pop] { pop->Okclick(); });
    ok->gameObject->AddComponent<UILocalize>()->key = 10;
    pop->okbtn = ok->transform()->parent()->gameObject;
}

void BuildReward(Popup_Manager* pm) {
    GameObject* g = Popup(pm, 24, "RewardtruckPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<RewardtruckPop>();
    Sprite(t, "Frame", "ui_popup", 540, 820, {0, 0, 0}, 0, true);
    Sprite(t, "Glow", "ui_glow", 380, 380, {0, 190, 0}, 1);
    pop->MyTruck = TruckView(t, "MyTruck", {0, 190, 0}, 2);
    pop->titletxt = Ribbon(t, 360, 480);
    pop->info = InfoBox(t, {0, 20, 0}, 4, 420);
    pop->warnninglabel = Label(t, "warnninglabel", 22, {0, -170, 0}, 3, kPlum, 440);
    // The icon and its caption share one parent, so RewardtruckPop can show or hide the way to the
    // garage in one call. It appears when there are trucks to merge.
    GameObject* go = UITools::AddChild(t, "gotocarport");
    go->transform()->localPosition = {0, -230, 0};
    pop->gotocarport = go;
    pop->carporticon = Press(Sprite(go->transform(), "carporticon", "ui_icon_garage", 80, 80, {-150, 0, 0}, 4), pop,
                             [pop] { pop->carportmoveclick(); });
    pop->garagetxt = Label(go->transform(), "garagetxt", 22, {20, 0, 0}, 4, kPlum, 260);
    pop->sharetxt = TextButton(t, "Share", 200, {-115, -330, 0}, pop, [pop] { pop->OnShareButton(); }, "ui_button");
    pop->sharetxt->gameObject->AddComponent<UILocalize>()->key = 125;
    pop->oktxt = TextButton(t, "OK", 200, {115, -330, 0}, pop, [pop] { pop->BackButtonClick(); });
    pop->okbtn = pop->oktxt->transform()->parent()->gameObject;
    pop->fadeinbg = Sprite(t, "fadeinbg", "ui_dim", 640, 1136, {}, 9);
    pop->fadeinbg->gameObject->SetActive(false);
}

// Adds the shared talk box and the finger to a page. The finger starts hidden, and the text label
// is left empty for the page to fill. TalkBox keeps the object around the label, so box, mascot
// and text move together.
FoodTruckTutorialPage* Talk(FoodTruckTutorialPage* page, Transform* t) {
    GameObject* box = UITools::AddChild(t, "TalkBox");
    Sprite(box->transform(), "Box", "ui_talkbox", 520, 150, {}, 2, true);
    Sprite(box->transform(), "Mascot", "ui_mascot_happy", 110, 110, {-240, 50, 0}, 3);
    Label(box->transform(), "Text", 26, {20, 0, 0}, 4, kPlum, 420);
    page->TalkBox = box;
    page->Finger = Sprite(t, "Finger", "ui_finger", 90, 90, {}, 6);
    page->Finger->gameObject->SetActive(false);
    return page;
}

// Builds the four pages into slots 28 to 31. Their buttons have the page as owner, so they answer
// while that page's buttons are live. SKIP and DONE are set as plain text and carry no
// localization key.
void BuildTutorial(Popup_Manager* pm) {
    {
        GameObject* g = Popup(pm, 28, "FoodTruckTutorial1", PopupScene::Closer::Child);
        auto* page = g->AddComponent<FoodTruckTutorial1>();
        Talk(page, g->transform());
        // the garage icon the finger points at
        auto* icon = Press(Sprite(g->transform(), "gotocarport", "ui_icon_garage", 100, 100, {-60, -380, 0}, 5), page,
                           [page] { page->TruckIconClick(); });
        page->gotocarport = icon->gameObject;
        auto* skip = TextButton(g->transform(), "Skip", 160, {200, -500, 0}, page, [page] { page->SkipClick(); }, "ui_button");
        skip->SetText("SKIP");
        page->skipbutton = skip->transform()->parent()->gameObject;
    }
    {
        GameObject* g = Popup(pm, 29, "FoodTruckTutorial2", PopupScene::Closer::Child);
        auto* page = g->AddComponent<FoodTruckTutorial2>();
        Talk(page, g->transform());
        auto* skip = TextButton(g->transform(), "Skip", 160, {200, -500, 0}, page, [page] { page->BackButtonClick(); }, "ui_button");
        skip->SetText("SKIP");
        page->skipbutton = skip->transform()->parent()->gameObject;
    }
    {
        GameObject* g = Popup(pm, 30, "FoodTruckTutorial3", PopupScene::Closer::Child);
        auto* page = g->AddComponent<FoodTruckTutorial3>();
        Talk(page, g->transform());
        auto* done = TextButton(g->transform(), "Done", 180, {180, -460, 0}, page, [page] { page->DonebtnClick(); });
        done->SetText("DONE");
        // donebutton is declared as a sprite, unlike skipbutton, so the face's UISprite is fetched
        // from the object.
        page->donebutton = done->transform()->parent()->gameObject->GetComponent<UISprite>();
    }
    {
        GameObject* g = Popup(pm, 31, "FoodTruckTutorial4", PopupScene::Closer::Child);
        auto* page = g->AddComponent<FoodTruckTutorial4>();
        // Page 4 has no talk box, so it makes its finger here instead of going through Talk, and
        // its TalkBox stays null.
        page->Finger = Sprite(g->transform(), "Finger", "ui_finger", 90, 90, {}, 6);
        page->Finger->gameObject->SetActive(false);
        // the way out: a tap on the back button's place ends the tutorial there
        Press(Sprite(g->transform(), "Back", "ui_icon_back", 90, 90, {-250, 487, 0}, 5), page,
              [page] { page->trucktutorialend(); });
    }
}

}  // namespace

// Must run once the popup manager exists if the popups are wanted: without one the field is still
// built, but the function returns before the popups and hooks are set.
void Build(UI_CarPort* garage) {
    if (!garage) return;
    // Hides the screen's earlier placeholder widgets if they are there. This comes before
    // BuildField, whose own Background sits deeper, under the panel.
    for (const char* old : {"Frame", "Heading", "Background"})
        if (Transform* o = garage->transform()->Find(old)) o->gameObject->SetActive(false);
    GameObject* mgo = UITools::AddChild(garage->transform(), "CarPortManager");
    // Kept off while m and its fields are filled, so that what the manager does on activation
    // finds the field, the best truck and the truck factory in place.
    mgo->SetActive(false);
    auto* m = mgo->AddComponent<CarPortManager>();
    garage->m_carportmanager = m;
    BuildField(garage, m);
    mgo->SetActive(true);

    auto* pm = Popup_Manager::instance;
    if (!pm) return;
    BuildShop(pm);
    BuildReveal(pm);
    BuildAlbum(pm, 21, PopupScene::Closer::Parent);
    BuildAlbum(pm, 22, PopupScene::Closer::Child);
    BuildInfo(pm);
    BuildBest(pm);
    BuildReward(pm);
    BuildTutorial(pm);

    // the first clear of the reward stage wins a truck, presented before the result's buttons
    if (pm->popup_list.size() > 18 && pm->popup_list[18])
        if (auto* result = pm->popup_list[18]->GetComponent<GameResultPop>()) {
            // The result tells the caller whether a truck was really given: false without a game
            // or garage manager, and then nothing has changed. The grade is stored before the
            // truck is added because RewardtruckPop::Init reads rewardTruckgrade to know what to
            // present. Grade 0 is the lowest.
            result->link.grantRewardTruck = [] {
                auto* gm = GameManager::Instance;
                auto* m = CarPortManager::Instance;
                if (!gm || !m) return false;
                gm->rewardTruckgrade = 0;
                m->AddFoodTruck(0);
                return true;
            };
            pm->hooks.resultButtonDisplay = [result] { result->playbuttondisplay(); };
        }
    pm->hooks.moveToWorldMap = [] {
        if (auto* root = UI_CarPort::Instance) root->MoveToWorldMap();
    };
    // a new best from a merge or a purchase is celebrated
    CarPortManager::hooks.newBest = [] {
        auto* p = Popup_Manager::INSTANCE();
        // The shop and the random boxes push the reveal (37) before they add the truck, so a new
        // best found during that is already on show there. Popup 25 is held back then, and
        // RandomBoxTruckPop::Okclick refreshes the podium instead.
        if (!p->IsShowing(37) && p->Top() != 37) p->Popup_Push(25);
    };
    // Takes a signal from the garage: -2 reports a merge to page 2, and 2 asks to open that page.
    // Other numbers have no effect.
    CarPortManager::hooks.tutorialPage = [](int page) {
        auto* p = Popup_Manager::INSTANCE();
        auto* gm = GameManager::Instance;
        if (!gm) return;
        if (page == -2) {
            // the merge tells page 2 only while it is on top
            if (p->Top() == 29 && p->popup_list[29])
                if (auto* t2 = p->popup_list[29]->GetComponent<FoodTruckTutorial2>()) t2->FingerEnd();
            return;
        }
        CarPortTruck *a = nullptr, *b = nullptr;
        auto* m = CarPortManager::Instance;
        // Page 2 teaches the merging drag, so it needs two trucks of the same grade on hand, an
        // unfinished tutorial and no popup in the way. The null check on m comes before
        // SameGradePair because the conditions run left to right. a and b just receive the pair
        // and are not used further.
        if (page == 2 && !gm->m_GameData.TruckTutorialChk && m && m->SameGradePair(a, b) && !p->IsOpen())
            p->Popup_Push(29);
    };
    // Row 2702 is shown after a copy to the clipboard and 2703 otherwise, or an empty text without
    // a table. The text is set before the push, so the notice opens with its new words.
    GeneralShare::notice = [](bool onClipboard) {
        auto* p = Popup_Manager::INSTANCE();
        auto* t = TableDataManager::Instance();
        if (p->popup_list.size() > 33 && p->popup_list[33])
            if (auto* n = p->popup_list[33]->GetComponent<NoticePop>())
                n->notice_setting(t ? t->GetLocalizeText(onClipboard ? 2702 : 2703) : "", nullptr, "notice");
        p->popup_index = 33;
        p->Popup_Push(33);
    };
}

}  // namespace GarageScene
