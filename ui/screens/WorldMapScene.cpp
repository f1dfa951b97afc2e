/*
 * Builds the world map's HUD in code and joins it to the rest of the game. Build makes an inactive
 * HUD object, lets one builder after another create widgets and store them in the fields of
 * WorldMapUI, and then switches the object on. The top bar has to come before the coin flight,
 * which aims at the gold label made there. After that the next-stage panel gets its scenery, and
 * the popup hooks are pointed at the HUD, so rewards given in popups reach its gold and coin
 * animation.
 */
#include "ui/screens/WorldMapScene.h"

#include <algorithm>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "ui/decorations/Cloud.h"
#include "ui/decorations/Follow.h"
#include "ui/decorations/FollowMotionPath.h"
#include "ui/decorations/MotionPath.h"
#include "ui/decorations/PlayAni.h"
#include "ui/decorations/Rocking.h"
#include "ui/decorations/Rotate.h"
#include "ui/decorations/ScrollViewLimiter.h"
#include "ui/decorations/ScrollViewResizer.h"
#include "ui/decorations/SkyParallax.h"
#include "ui/decorations/gateway.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/Special_Gift.h"
#include "ui/screens/DirectPlayUI.h"
#include "ui/screens/StageItemManager.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/screens/dailyrewardgoldani.h"
#include "ui/widgets/AnimatorController.h"
#include "ui/widgets/AnimatorControllers.h"
#include "ui/widgets/ButtonAniManager.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace WorldMapScene {

namespace {

const Color kInk = Color::FromHex("3f2260");
const Color kGold = Color::FromHex("ffcc1a");

GameObject* Child(Transform* parent, const std::string& name, Vector3 pos = {}) {
    GameObject* g = UITools::AddChild(parent, name);
    g->transform()->localPosition = pos;
    return g;
}

UISprite* Sprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth, UISpriteType type = UISpriteType::Simple) {
    UISprite* s = UITools::AddSprite(parent, sprite, depth, w, h, type);
    s->gameObject->name = name;
    s->transform()->localPosition = pos;
    return s;
}

UILabel* Label(Transform* parent, const std::string& name, float size, Vector3 pos, int depth,
               Color color = Color::white()) {
    // The text starts empty and the label grows with whatever is set later; captions that have to
    // fit a box call ShrinkInto afterwards.
    UILabel* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetOverflow(UILabelOverflow::ResizeFreely);
    l->SetColor(color);
    l->SetEffect(TextEffect::Outline, kInk, {2, 2});
    return l;
}

// a pressable sprite: a collider the size of the sprite and a click handler
UIButton* Press(UISprite* s, std::function<void()> onClick) {
    // The collider is added before the resize, which needs one to work on. With
    // autoResizeBoxCollider set, the touch area is meant to follow later size changes of the
    // sprite.
    s->gameObject->AddComponent<BoxCollider2D>();
    s->autoResizeBoxCollider = true;
    s->ResizeCollider();
    auto* b = s->gameObject->AddComponent<UIButton>();
    b->onClick.push_back(std::move(onClick));
    return b;
}

// the coin flight: coins burst from the middle of the screen into the gold label, and the
// clip's end starts the count-up
std::shared_ptr<const AnimatorController> CoinFlyController(Vector3 from) {
    using P = AnimatorController::Property;
    // Positions are offsets from the sprite's resting place, so the path ends at 0, 0. The keys at
    // 0.25 and 0.3 s and the one 0.08 s before the end stay in order only while kCoinFlyTime is
    // above 0.3. The event sits on the last key, so the count-up starts when the coins arrive. A
    // new controller is made per call because the path depends on the starting point.
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::Layer base{"Base", "Fly", {}, {}};
    const float t = kCoinFlyTime;
    base.states.push_back(
        {"Fly", t, false,
         {{P::PositionX, AnimationCurve::Flat({{0, from.x}, {0.25f, from.x}, {t, 0}})},
          {P::PositionY, AnimationCurve::Flat({{0, from.y}, {0.25f, from.y + 40}, {t, 0}})},
          {P::Scale, AnimationCurve::Flat({{0, 0.2f}, {0.2f, 1.5f}, {0.3f, 1.3f}, {t, 0.45f}})},
          {P::Alpha, AnimationCurve::Flat({{0, 0}, {0.12f, 1}, {t - 0.08f, 1}, {t, 0.2f}})}},
         {{t, "rewardgoldaniend"}}});
    c->layers.push_back(base);
    return c;
}

// the next-stage sign: it pulses when the map shows ("Win")
std::shared_ptr<const AnimatorController> SignController() {
    using P = AnimatorController::Property;
    // Made on the first call and shared afterwards, which works because nothing in it depends on
    // the sign that uses it.
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Idle", {}, {}};
        base.states.push_back({"Idle", 0, false, {}, {}});
        // The pulse begins and ends at scale 1, so entering and leaving it causes no jump. The way
        // back to Idle names no trigger, which leaves the sign ready for the next "Win".
        base.states.push_back({"Win", 0.6f, false,
                               {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.15f, 1.18f}, {0.3f, 0.94f}, {0.45f, 1.06f}, {0.6f, 1}})}},
                               {}});
        base.transitions.push_back({"Idle", "Win", "Win", true, false});
        base.transitions.push_back({"Win", "Idle", "", true, true});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

void BuildTopBar(Transform* hud, WorldMapUI* ui) {
    GameObject* bar = Child(hud, "TopBar", {0, kTopBarY, 0});
    Sprite(bar->transform(), "Bar", "hud_panel_top", 660, 96, {0, 0, 0}, 0, UISpriteType::Sliced);

    // gold: coin, amount, "+"
    Sprite(bar->transform(), "GoldTrough", "ui_bar_bg", 190, 52, {-190, -2, 0}, 1, UISpriteType::Sliced);
    Sprite(bar->transform(), "Coin", "ui_coin", 64, 64, {-276, 0, 0}, 3);
    ui->MyGold = Label(bar->transform(), "MyGold", 30, {-180, 0, 0}, 4, kGold);
    auto* plus = Sprite(bar->transform(), "goldplus", "ui_plus", 52, 52, {-96, 0, 0}, 3);
    plus->gameObject->AddComponent<WidgetAnimator>()->controller = AnimatorControllers::Button();
    plus->gameObject->AddComponent<ButtonAniManager>();
    // The handler keeps a plain pointer to the HUD component, which sits on the object above this
    // button, so the two belong to the same tree.
    Press(plus, [ui] { ui->goldplusclick(); });
    ui->goldplus = plus;

    // the star gift box
    Sprite(bar->transform(), "GiftTrough", "ui_bar_bg", 150, 52, {26, -2, 0}, 1, UISpriteType::Sliced);
    auto* gift = Sprite(bar->transform(), "GiftBox", "ui_gift", 70, 70, {-40, 4, 0}, 3);
    Press(gift, [ui] { ui->OnClickGiftBoxWithStar(); });
    Sprite(gift->transform(), "Star", "ui_star", 30, 30, {22, -20, 0}, 4);
    ui->giftBoxStar = Label(bar->transform(), "giftBoxStar", 28, {40, 0, 0}, 4);

    // the coin bank
    Sprite(bar->transform(), "BankTrough", "ui_bar_bg", 180, 52, {222, -2, 0}, 1, UISpriteType::Sliced);
    GameObject* bank = Child(bar->transform(), "Bank", {128, 6, 0});
    auto* light = Sprite(bank->transform(), "bankLightRotation", "ui_glow", 130, 130, {0, 0, 0}, 2);
    light->SetColor({1, 0.9f, 0.4f, 0.85f});
    light->gameObject->AddComponent<Rotate>()->speed = -60;
    ui->bankLightRotation = light->gameObject;
    auto* icon = Sprite(bank->transform(), "bankCoinRotation", "ui_coinbank_box", 114, 83, {0, 0, 0}, 3);
    // Shrinks the 114 by 83 picture to about 71 by 51, to suit the bar's other icons; the touch
    // area is on the same object and shrinks with it.
    icon->transform()->localScale = {0.62f, 0.62f, 1};
    Press(icon, [ui] { ui->OnClickOpenBank(); });
    ui->bankCoinIcon = icon;
    auto* full = Sprite(bank->transform(), "bankCoinAnim", "fx_shine", 90, 90, {22, 24, 0}, 4);
    full->gameObject->AddComponent<Rotate>()->speed = 120;
    ui->bankCoinAnim = full->gameObject;
    ui->bankCoinLabel = Label(bar->transform(), "bankCoinLabel", 24, {238, 0, 0}, 4);
}

// a round icon of the side columns with a caption under it
UISprite* SideIcon(Transform* parent, const std::string& name, const std::string& sprite, Vector3 pos, UILabel** caption) {
    auto* icon = Sprite(parent, name, sprite, 76, 76, pos, 2);
    if (caption) {
        // the caption keeps inside the screen's edge beside the icon's column
        constexpr float kBox = 88, kEdge = 316;
        // The shift that keeps the caption's box inside the edge. For an icon at x 282 the box's
        // middle may be at most 316 - 44 = 272, so the caption moves 10 to the left and its right
        // side ends at 316. An icon at x 200 needs no shift and gets 0.
        float x = std::clamp(pos.x, -kEdge + kBox / 2, kEdge - kBox / 2) - pos.x;
        *caption = Label(icon->transform(), "Caption", 18, {x, -42, 0}, 4);
        (*caption)->ShrinkInto(kBox, 24);
    }
    return icon;
}

void BuildSideIcons(Transform* hud, WorldMapUI* ui) {
    // right: the sale, the limited coin offer and the free-coin video
    auto* sale = SideIcon(hud, "supersaleicon", "ui_sale", {282, 372, 0}, &ui->saleLabel);
    sale->gameObject->AddComponent<WidgetAnimator>()->controller = AnimatorControllers::Button();
    ui->supersaleAnimation = sale->gameObject->AddComponent<ButtonAniManager>();
    // The sale and the limited offer below both open popup 2, and both ignore taps while m_isTouch
    // is off.
    Press(sale, [] {
        auto* gm = GameManager::Instance;
        if (gm && gm->m_isTouch) Popup_Manager::INSTANCE()->Popup_Push(2);
    });
    ui->supersaleicon = sale;
    ui->supersaletime = Label(sale->transform(), "supersaletime", 20, {0, 48, 0}, 4, kGold);

    auto* limited = SideIcon(hud, "limitedIcon", "gold_06", {282, 268, 0}, &ui->limitedText);
    Press(limited, [] {
        auto* gm = GameManager::Instance;
        if (gm && gm->m_isTouch) Popup_Manager::INSTANCE()->Popup_Push(2);
    });
    ui->limitedIcon = limited->gameObject;

    GameObject* free = Child(hud, "FreeCoin", {282, 160, 0});
    auto* face = Sprite(free->transform(), "freecoin", "ui_icon_video", 76, 76, {0, 0, 0}, 2);
    ui->freecoinAnimator = face->gameObject->AddComponent<WidgetAnimator>();
    ui->freecoinAnimator->controller = AnimatorControllers::FreeCoin();
    Press(face, [ui] { ui->freecoinclick(); });
    ui->freecoin = face;
    // The reward picture, its amount and the timer hang on the FreeCoin parent and not on the
    // animated face, so the face's motion doesn't carry them along.
    ui->rewardSprite = Sprite(free->transform(), "rewardSprite", "gold_05", 48, 48, {-26, -30, 0}, 3);
    ui->rewardText = Label(free->transform(), "rewardText", 20, {14, -34, 0}, 4, kGold);
    auto* timer = Label(free->transform(), "freecointime", 20, {0, 50, 0}, 4);
    timer->gameObject->SetActive(false);
    ui->freecointime = timer;
}

void BuildBottomRow(Transform* hud, WorldMapUI* ui, UI_WorldMap* map) {
    Sprite(hud, "BottomBar", "hud_panel_bottom", 660, 120, {0, -508, 0}, 0, UISpriteType::Sliced);
    // the first cell is the side menu's button, which the menu builds over it
    GameObject* row = Child(hud, "BottomUIGrid", {-153, kBottomRowY, 0});
    auto* grid = row->AddComponent<UIGrid>();
    // The buttons are created without a position and take their places from the grid, which
    // UI_WorldMap::StartUI repositions on arrival. Cells are 86 wide for buttons of 80, which
    // leaves 6 between neighbours.
    grid->cellWidth = 86;
    grid->cellHeight = 100;
    grid->hideInactive = true;
    ui->BottomUIGrid = grid;

    Press(Sprite(row->transform(), "1_FreeRewardList", "ui_icon_video", 80, 80, {}, 2), [ui] { ui->freecoinlistclick(); });
    Press(Sprite(row->transform(), "2_CoinBank", "ui_coinbank_box_notice", 80, 77, {}, 2), [ui] { ui->OnClickOpenBank(); });
    Press(Sprite(row->transform(), "3_Shop", "ui_icon_shop", 80, 80, {}, 2), [ui] { ui->goldplusclick(); });
    // the garage ("Button 3" is the garage's state in the screens' dispatch)
    Press(Sprite(row->transform(), "3b_Garage", "ui_icon_garage", 80, 80, {}, 2), [] {
        auto* gm = GameManager::Instance;
        // This leaves the map for another game state, so besides the touch flag it also asks that
        // no popup is open.
        if (gm && gm->m_isTouch && !Popup_Manager::INSTANCE()->IsOpen()) gm->SetGameState(GAMESTATE::CarPort);
    });
    // the daily reward board, with its badge while an attendance reward waits
    auto* daily = Sprite(row->transform(), "4_DailyReward", "ui_gift_open", 80, 80, {}, 2);
    ui->dailyRewardLabel = Label(daily->transform(), "Caption", 18, {0, -40, 0}, 4);
    ui->dailyRewardLabel->ShrinkInto(92, 24);
    Press(daily, [] {
        auto* gm = GameManager::Instance;
        if (gm && gm->m_isTouch) Popup_Manager::INSTANCE()->ShowDailyRewardPopup();
    });
    // Stored on the screen and not on the HUD component, because
    // UI_WorldMap::UpdateDailyRewardNotice is what switches the badge.
    map->dailyRewardNotice = Sprite(daily->transform(), "dailyRewardNotice", "ui_badge", 28, 28, {30, 30, 0}, 5)->gameObject;
    auto* stage = Sprite(row->transform(), "5_StageButton", "new_picon_45", 80, 80, {}, 2);
    Press(stage, [ui] { ui->StageButtonClick(); });
    ui->stageBtnSprite = stage;
}

void BuildCoinFly(Transform* hud, WorldMapUI* ui) {
    // the flight lands on the gold label; it starts in the middle of the screen
    Vector3 at = ui->MyGold ? ui->MyGold->transform()->position() : Vector3{-180, kTopBarY, 0};
    // The label sits at -180, 0 inside a bar at 0, kTopBarY, so in HUD space it is at -180,
    // kTopBarY. The flight gets the negated values, 180 and -kTopBarY, as its starting offset;
    // added to the resting place they give 0, 0, the middle.
    Vector3 local = hud->InverseTransformPoint(at);
    // A panel of its own lets kCoinFlyDepth set the draw order of the coins apart from the HUD's.
    // It has to stay at the HUD's origin, since the sprite's place is given in HUD coordinates.
    auto* panel = UITools::AddPanel(hud, "CoinFlyPanel", kCoinFlyDepth);
    auto* fly = Sprite(panel->transform(), "dailyrewardgold", "gold_03", 150, 150, local, 0);
    auto* ani = fly->gameObject->AddComponent<WidgetAnimator>();
    ani->controller = CoinFlyController({-local.x, -local.y, 0});
    auto* end = fly->gameObject->AddComponent<dailyrewardgoldani>();
    end->m_worldmap = ui;
    ani->SetEventHandler("rewardgoldaniend", [end] { end->rewardgoldaniend(); });
    // Stays off until the dailyRewardGold hook set in Build activates it, so the flight doesn't
    // play when the map is built.
    fly->gameObject->SetActive(false);
    ui->dailyrewardgold = fly;
}

// the next-stage panel's scenery: a scrolling sky, clouds, a truck on the road and a
// swinging level sign
void BuildDockDecorations(DirectPlayUI* dock) {
    if (!dock || !dock->skyParallaxPanel) return;
    Transform* sky = dock->skyParallaxPanel->transform();
    // An existing sky is hidden, not removed, and the strip below takes its place.
    if (Transform* old = sky->Find("Sky")) old->gameObject->SetActive(false);
    GameObject* strip = Child(sky, "SkyStrip", {0, -205, 0});
    // Two tiles 1024 wide stand edge to edge and cover x from -512 to 1536. The strip can
    // therefore slide left by a whole tile and still reach to 512 on the right, with no gap in
    // view.
    auto* first = Sprite(strip->transform(), "Sky0", "map_sky", 1024, 250, {0, 0, 0}, 0);
    Sprite(strip->transform(), "Sky1", "map_sky", 1024, 250, {1024, 0, 0}, 0);
    auto* parallax = strip->AddComponent<SkyParallax>();
    parallax->skyRenderer = first;
    parallax->parallaxVelocity = 0.25f;

    for (int g = 0; g < 2; ++g) {
        // Two groups of three clouds, 70 apart, with the middle one 18 higher. The first group's
        // clouds stand at x -590, -520 and -450.
        GameObject* group = Child(sky, "Cloud" + std::to_string(g), {g == 0 ? -520.f : -180.f, -500, 0});
        auto* cloud = group->AddComponent<Cloud>();
        for (int i = 0; i < 3; ++i) {
            auto* s = Sprite(group->transform(), "c" + std::to_string(i), "map_cloud_" + std::to_string(i + 1), 110, 55,
                             {i * 70.f - 70, (i % 2) * 18.f, 0}, 1);
            s->SetColor({1, 1, 1, 0.9f});
            cloud->cloudlist.push_back(s);
        }
    }

    // the road along the rail: the truck drives off one side and comes back on the other
    GameObject* road = Child(sky, "Road", {0, -96, 0});
    auto* path = road->AddComponent<MotionPath>();
    // The points are set before Init so that it has them to work with. The path ends 380 from the
    // middle; half of the 96-wide truck reaches back to 332, beyond the icons' edge at 316, so the
    // jump from one end to the other isn't seen.
    path->controlPoints = {{-380, 0, 0}, {-190, 6, 0}, {0, 0, 0}, {190, 6, 0}, {380, 0, 0}};
    path->Init();
    // The shadow is a sibling of the truck and trails it through Follow. Depth 2 keeps it under
    // the body at 3.
    auto* shadow = Sprite(sky, "TruckShadow", "ui_dim", 70, 12, {}, 2);
    shadow->SetColor({0.25f, 0.1f, 0.35f, 0.35f});
    GameObject* truck = Child(sky, "Truck");
    Sprite(truck->transform(), "Body", "0", 96, 72, {0, 30, 0}, 3);
    auto* follow = truck->AddComponent<FollowMotionPath>();
    follow->motionPath = path;
    follow->speed = 45;
    follow->loop = true;
    follow->startPosition = 0.15f;
    shadow->gameObject->AddComponent<Follow>()->FollowObj = truck;

    // the level sign over the play button swings on its hook and pulses when the map shows
    if (dock->nextLevelLabel) {
        // Taken before the label moves onto the sign below; afterwards its parent would be the
        // sign, and the hook and the rays need the original one.
        Transform* play = dock->nextLevelLabel->transform()->parent();
        // The hook is the turning point. The sign hangs 46 below it and is 80 high, so its top
        // edge is 6 under the hook and it swings like a hanging board, up to 6 degrees to each
        // side.
        GameObject* hook = Child(play, "SignHook", {200, -104, 0});
        auto* rock = hook->AddComponent<Rocking>();
        rock->RotateZ_Max = 6;
        rock->RotateZ_Min = -6;
        auto* board = Sprite(hook->transform(), "Sign", "ui_ribbon", 200, 80, {0, -46, 0}, 1, UISpriteType::Sliced);
        board->gameObject->AddComponent<WidgetAnimator>()->controller = SignController();
        board->gameObject->AddComponent<PlayAni>()->animator = board->gameObject->GetComponent<WidgetAnimator>();
        // The label becomes a child of the sign, so it swings and pulses with it. Its depth of 2
        // keeps the text above the ribbon at 1.
        dock->nextLevelLabel->transform()->SetParent(board->transform(), false);
        dock->nextLevelLabel->transform()->localPosition = {0, 6, 0};
        dock->nextLevelLabel->depth = 2;
        // rays turning behind the play button
        if (dock->playButton) {
            // The rays copy the button's local position, which matches as long as the button
            // shares this parent.
            auto* rays = Sprite(play, "Rays", "fx_shine", 190, 190, dock->playButton->transform()->localPosition, 0);
            rays->SetColor({1, 0.95f, 0.6f, 0.8f});
            rays->gameObject->AddComponent<Rotate>()->speed = 30;
        }
    }

    // the story strip: a gate over each page, and the strip held within its pages
    if (dock->storyScrollPanel) {
        dock->storyScrollPanel->AddComponent<ScrollViewLimiter>();
        // Counts only the children whose names begin with "Page", so others don't shift the
        // numbers: Back, Page1, Page2 gives gates 0 and 1. The gates are added inside the pages,
        // so the list being walked doesn't change.
        int page = 0;
        for (Transform* t : dock->storyScrollPanel->transform()->children()) {
            if (t->gameObject->name.rfind("Page", 0) != 0) continue;
            auto* g = Sprite(t, "Gate", "Button1_1", 120, 120, {-40, 40, 0}, 2);
            auto* gate = t->gameObject->AddComponent<gateway>();
            gate->gatewaybg = g;
            gate->gatewaybgsetting(page++);
        }
    }
}

}  // namespace

void Build(UI_WorldMap* map) {
    if (!map) return;
    Transform* root = map->transform();
    GameObject* hudGo = Child(root, "WorldMapUI");
    // The HUD is filled while inactive, so its components don't start before the fields they rely
    // on are set.
    hudGo->SetActive(false);
    auto* panel = hudGo->AddComponent<UIPanel>();
    panel->depth = kHudDepth;
    auto* ui = hudGo->AddComponent<WorldMapUI>();
    BuildTopBar(hudGo->transform(), ui);
    BuildSideIcons(hudGo->transform(), ui);
    BuildBottomRow(hudGo->transform(), ui, map);
    BuildCoinFly(hudGo->transform(), ui);
    hudGo->SetActive(true);

    // Does nothing when the next-stage panel doesn't exist yet, so that panel has to be created
    // before Build is called if it is to get its scenery.
    BuildDockDecorations(DirectPlayUI::instance);
    if (auto* list = StageItemManager::Instance)
        if (list->m_SpringPnael) list->m_SpringPnael->gameObject->AddComponent<ScrollViewResizer>();

    // The hooks look the HUD up when they are called and hold no pointer to this one, so they also
    // work with a HUD built later and do nothing when there is none. This one replaces the stored
    // amount and doesn't add to it.
    Special_Gift::addmoney = [](int gold) {
        if (auto* u = WorldMapUI::instance) u->addmoney = gold;
    };
    // The hooks are set only if the popup manager exists at this moment; nothing here sets them
    // later.
    if (auto* pm = Popup_Manager::instance) {
        pm->hooks.goldSetting = [](int gold) {
            if (auto* u = WorldMapUI::instance) u->GoldSetting(gold);
        };
        pm->hooks.dailyRewardGold = [] {
            if (auto* u = WorldMapUI::instance; u && u->dailyrewardgold) u->dailyrewardgold->gameObject->SetActive(true);
        };
        pm->hooks.worldmapStart = [] {
            if (auto* u = WorldMapUI::instance) u->WorldmapStart();
        };
    }
}

}  // namespace WorldMapScene
