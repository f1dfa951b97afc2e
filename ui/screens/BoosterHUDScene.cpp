/*
 * Creates the booster side of the stage HUD and connects it to the match. Build hangs glows,
 * covers, the input block, the video buttons and the reward box under an existing HUD and stores
 * pointers to them. BuildPopups makes the purchase popup, whose callbacks lead back to the HUD.
 * Bind then fills the hooks between HUD, match, popups, timer and ads. The callbacks hold raw
 * pointers, so the HUD and the match objects must live as long as those hooks can be called.
 */
#include "ui/screens/BoosterHUDScene.h"

#include <string>

#include "core/ObjectPool.h"
#include "core/Prefab.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/LegacyAnimation.h"
#include "engine/SkeletonAnimation.h"
#include "engine/UIAnchor.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "match/abilities/AbilityManager.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "services/ads/UnifiedAdManager.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/ItemBuyPop.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/RewardBox.h"
#include "ui/screens/UI_ThreeMatch.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/widgets/AnimatorControllers.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace {

// booster scenes draw with the banners: above the HUD, under the popups
constexpr int kSceneDepth = 13;
// the block and the lifted button draw above everything else of the HUD
constexpr int kBlockDepth = 1000;

using Prop = ClipTrack::Property;

// Each key pairs a time in seconds with its value. The path names the animated child, with an
// empty path for the animated object itself.
ClipTrack Track(const std::string& path, Prop p, std::vector<ClipTrack::Key> keys) {
    ClipTrack t;
    t.path = path;
    t.property = p;
    t.keys = std::move(keys);
    return t;
}

// One booster scene: a picture and its clip. The hammer swings down onto the cell (its
// handle end sits at the scene's offset, the head over the cell) and fades; the cross bomb
// swells and flashes; the thunder cloud drops its bolt.
struct SceneArt {
    const char* name;
    const char* sprite;
    float w, h;
    Vector3 pictureAt;  // the picture's place in the scene object
    KeyframeClip clip;
};

// Lifts the hammer back from -40 to -55 degrees by 0.35 s, swings it to 8 at 0.55 s and settles at
// 0. The squash to 1.1 by 0.92 comes at 0.6 s, just after the blow, and the picture fades over the
// last 0.25 s.
KeyframeClip HammerClip() {
    KeyframeClip c{"hammer_swing", 0.95f, false, {}};
    c.tracks.push_back(Track("", Prop::Rotation, {{0, {-40}}, {0.35f, {-55}}, {0.55f, {8}}, {0.65f, {0}}, {0.95f, {0}}}));
    c.tracks.push_back(Track("", Prop::Scale, {{0, {0.6f, 0.6f}}, {0.2f, {1.05f, 1.05f}}, {0.55f, {1, 1}}, {0.6f, {1.1f, 0.92f}}, {0.7f, {1, 1}}}));
    c.tracks.push_back(Track("Picture", Prop::Alpha, {{0, {0}}, {0.12f, {1}}, {0.7f, {1}}, {0.95f, {0}}}));
    return c;
}

// The picture is still opaque at the last key, so the end of the clip does not hide the bomb;
// removing the scene is left to its user.
KeyframeClip BombClip() {
    KeyframeClip c{"bomb_swell", 0.35f, false, {}};
    c.tracks.push_back(Track("", Prop::Scale, {{0, {0.3f, 0.3f}}, {0.15f, {1.1f, 1.1f}}, {0.25f, {0.95f, 1.05f}}, {0.35f, {1.35f, 1.35f}}}));
    c.tracks.push_back(Track("", Prop::Rotation, {{0, {0}}, {0.08f, {-10}}, {0.16f, {10}}, {0.24f, {-8}}, {0.32f, {6}}, {0.35f, {0}}}));
    c.tracks.push_back(Track("Picture", Prop::Alpha, {{0, {0}}, {0.08f, {1}}, {0.35f, {1}}}));
    return c;
}

// Falls 60 units in 0.2 s, then sinks 6 more while growing to 1.2. As with the bomb, alpha ends at
// 1.
KeyframeClip ThunderClip() {
    KeyframeClip c{"thunder_strike", 0.35f, false, {}};
    c.tracks.push_back(Track("", Prop::Position, {{0, {0, 60}}, {0.2f, {0, 0}}, {0.35f, {0, -6}}}));
    c.tracks.push_back(Track("", Prop::Scale, {{0, {0.7f, 0.7f}}, {0.2f, {1.05f, 1.05f}}, {0.35f, {1.2f, 1.2f}}}));
    c.tracks.push_back(Track("Picture", Prop::Alpha, {{0, {0}}, {0.1f, {1}}, {0.35f, {1}}}));
    return c;
}

// the scene's offset from the cell is where the clip's root moves; the clip's "" tracks move
// the scene object itself, so each picture hangs under a pivot child
GameObject* MakePivotScene(Transform* parent, const SceneArt& art) {
    GameObject* g = UITools::AddChild(parent, art.name);
    GameObject* pivot = UITools::AddChild(g->transform(), "Pivot");
    auto* pic = UITools::AddSprite(pivot->transform(), art.sprite, kSceneDepth, art.w, art.h);
    pic->gameObject->name = "Picture";
    pic->transform()->localPosition = art.pictureAt;
    KeyframeClip clip = art.clip;
    // Moves the tracks one level down to fit the pivot: an empty path becomes "Pivot" and
    // "Picture" becomes "Pivot/Picture", which is why the sprite must carry that name.
    for (ClipTrack& t : clip.tracks) t.path = t.path.empty() ? "Pivot" : "Pivot/" + t.path;
    g->AddComponent<LegacyAnimation>()->AddClip(std::move(clip));
    return g;
}

const Prefab kCashHammer{"PF_Cash_Hammer", [](Transform* parent) {
                             // the handle's end at the scene's point, the head 200 left and 100 up: over the cell
                             return MakePivotScene(parent, {"PF_Cash_Hammer", "cash_hammer", 200, 200, {-100, 50, 0}, HammerClip()});
                         }};
const Prefab kCashBomb{"PF_Cash_Bomb", [](Transform* parent) {
                           return MakePivotScene(parent, {"PF_Cash_Bomb", "cash_bomb", 120, 120, {0, 0, 0}, BombClip()});
                       }};
const Prefab kCashThunder{"PF_Cash_Thunder", [](Transform* parent) {
                              return MakePivotScene(parent, {"PF_Cash_Thunder", "cash_thunder", 150, 190, {0, 70, 0}, ThunderClip()});
                          }};
const Prefab kTimeMachine{"PF_TimeMachine", [](Transform* parent) {
                              GameObject* g = UITools::AddChild(parent, "PF_TimeMachine");
                              auto* skeleton = g->AddComponent<SkeletonAnimation>();
                              skeleton->baseDepth = kSceneDepth;
                              skeleton->Load("Skeleton/pocket_watch_jelly.json");
                              return g;
                          }};

UISprite* HudSprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth) {
    auto* s = UITools::AddSprite(parent, sprite, depth, w, h);
    s->gameObject->name = name;
    s->transform()->localPosition = pos;
    return s;
}

UISprite* Button(Transform* parent, const std::string& name, const std::string& sprite, float size, Vector3 pos, int depth,
                 std::function<void()> onClick) {
    auto* s = HudSprite(parent, name, sprite, size, size, pos, depth);
    s->autoResizeBoxCollider = true;
    s->ResizeCollider();
    s->gameObject->AddComponent<UIButton>()->onClick.push_back(std::move(onClick));
    return s;
}

// a dim strip over one HUD bar that takes the presses meant for the bar's buttons
void BlockStrip(Transform* parent, const std::string& name, UIAnchorSide side, float y, float h) {
    // The anchor sits on its own object so that the strip's y stays an offset from the screen
    // edge. At the top, centre -140 and height 300 cover from 10 above the edge to 290 below it;
    // the extra 8 of width puts 4 beyond each side. There is no UIButton, so a press ends at the
    // collider.
    GameObject* g = UITools::AddChild(parent, name);
    g->AddComponent<UIAnchor>()->side = side;
    auto* s = HudSprite(g->transform(), "Dim", "ui_dim", UIRoot::manualWidth + 8, h, {0, y, 0}, kBlockDepth);
    s->SetColor({0, 0, 0, 0.55f});
    s->autoResizeBoxCollider = true;
    s->ResizeCollider();
}

}  // namespace

// Expects Bottom_Anchor and its CashItem children to exist already. Call it once per HUD: the
// lists are appended to and the objects are created anew on each call.
void BoosterHUDScene::Build(UI_ThreeMatch* hud) {
    if (!hud) return;
    Transform* t = hud->transform();
    Transform* bottom = t->Find("Bottom_Anchor");
    for (int i = 0; i < 4 && bottom; ++i) {
        Transform* b = bottom->Find("CashItem" + std::to_string(i + 1));
        // A missing button adds no entry, so a list index equals the booster index only while all
        // four buttons are there.
        if (!b) continue;
        // the glow a tutorial unlock lights, under the button
        auto* glow = HudSprite(b, "Glow", "ui_glow", 150, 150, {0, 0, 0}, 2);
        glow->gameObject->SetActive(false);
        hud->CashItemEffect.push_back(glow->gameObject);
        // the lock over a booster not yet earned: it takes the button's presses
        auto* cover = HudSprite(b, "Cover", "booster_cover", 112, 112, {0, 0, 0}, 8);
        cover->autoResizeBoxCollider = true;
        cover->ResizeCollider();
        // Unlike the glow, the cover is left active here, so a booster starts out locked until its
        // cover is switched off.
        hud->CashItemCovers.push_back(cover->gameObject);
        // The fourth booster is the time machine; it gets a shine of its own, and its icon's
        // transform is handed to the HUD.
        if (i == 3) {
            auto* light = HudSprite(b, "RoationLight", "fx_shine", 170, 170, {0, 0, 0}, 2);
            light->gameObject->SetActive(false);
            hud->timeMachineRoationLight = light->gameObject;
            if (Transform* icon = b->Find("Icon")) hud->timeMachineScale = icon;
        }
    }

    // the block over both bars while a booster is aimed or an eating piece carried
    GameObject* block = UITools::AddChild(t, "UI_Block");
    BlockStrip(block->transform(), "Top", UIAnchorSide::Top, -140, 300);
    BlockStrip(block->transform(), "Bottom", UIAnchorSide::Bottom, 80, 170);
    block->SetActive(false);
    hud->UI_Block = block;

    // the two in-stage videos: a column at the top bar's right end, across from pause and ranking
    // (a full board leaves no room beside it, and nothing may cover a piece)
    Transform* topBar = t->Find("Top_Anchor/AdsHight");
    // Without the bar the column hangs from the HUD root, with the same offsets from a different
    // origin.
    GameObject* free = UITools::AddChild(topBar ? topBar : t, "Free_Anchor");
    GameObject* coin = UITools::AddChild(free->transform(), "FreecoinObj");
    coin->transform()->localPosition = {262, -54, 0};
    hud->FreecoinObj = coin;
    hud->freecoineffect = HudSprite(coin->transform(), "freecoineffect", "ui_glow", 84, 84, {0, 0, 0}, 3);
    hud->freecoin = Button(coin->transform(), "freecoin", "ui_icon_video", 64, {0, 0, 0}, 4, [hud] { hud->freecoinclick(); });
    HudSprite(hud->freecoin->transform(), "Coin", "gold_01", 30, 30, {18, -18, 0}, 5);
    hud->freecoinAnimator = hud->freecoin->gameObject->AddComponent<WidgetAnimator>();
    hud->freecoinAnimator->controller = AnimatorControllers::FreeCoin();
    hud->freecointime = UITools::AddLabel(coin->transform(), "", 18, 6);
    hud->freecointime->gameObject->name = "freecointime";
    hud->freecointime->transform()->localPosition = {0, -40, 0};
    hud->freecointime->SetAlignment(TextAlignment::Center);
    hud->freecointime->SetEffect(TextEffect::Outline, PopupScene::kPlum, {2, 2});
    hud->freecointime->gameObject->SetActive(false);
    GameObject* piece = UITools::AddChild(free->transform(), "FreeCashItem");
    // Sits 92 below the coin button: with 64-unit buttons that leaves 28 between them, where the
    // coin's time label is centred 8 below the coin button's edge.
    piece->transform()->localPosition = {262, -146, 0};
    hud->FreeCashItemObj = piece;
    auto* pieceButton = Button(piece->transform(), "FreeCashItemButton", "ui_icon_video", 64, {0, 0, 0}, 4,
                               [hud] { hud->OnClickFreeCashItemButton(); });
    HudSprite(pieceButton->transform(), "Piece", "item_rainbow", 32, 32, {18, -18, 0}, 5);

    // the reward box: a box on a balloon, carried across the board's middle
    GameObject* boxRoot = UITools::AddChild(t, "RewardBox");
    auto* box = boxRoot->AddComponent<RewardBox>();
    box->hud = hud;
    GameObject* shaft = UITools::AddChild(boxRoot->transform(), "Shaft");
    shaft->transform()->localPosition = {RewardBox::kStartX, 0, 0};
    box->m_ShaftObj = shaft->transform();
    HudSprite(shaft->transform(), "Balloon", "rewardbox_balloon", 72, 120, {0, 96, 0}, 10);
    auto* shine = HudSprite(shaft->transform(), "Shine", "rewardbox_shine", 190, 190, {0, -4, 0}, 10);
    // A full turn ends where it began, so the loop shows no jump; 360 degrees in 4 s is 90 a
    // second.
    KeyframeClip spin{"spin", 4, true, {Track("", Prop::Rotation, {{0, {0}}, {4, {-360}}})}};
    auto* spinner = shine->gameObject->AddComponent<LegacyAnimation>();
    spinner->AddClip(spin);
    spinner->playAutomatically = true;
    shine->gameObject->SetActive(false);
    box->Shine = shine->gameObject;
    // The box spans y -59 to 51 and the balloon 36 to 156, so they overlap by 15; depth 11 over 10
    // draws the box in front.
    auto* boxButton = Button(shaft->transform(), "m_RewardBoxObj", "rewardbox", 110, {0, -4, 0}, 11, [box] { box->OnRewardBoxClick(); });
    boxButton->gameObject->SetActive(false);
    box->m_RewardBoxObj = boxButton->gameObject;
    for (int i = 0; i < 3 && bottom; ++i)
        if (Transform* b = bottom->Find("CashItem" + std::to_string(i + 1))) {
            auto* glow = HudSprite(b, "RewardGlow", "ui_glow", 150, 150, {0, 0, 0}, 2);
            glow->gameObject->SetActive(false);
            // Stored by booster index, so a missing button leaves its own slot alone and the
            // others keep their places. The loop stops after three: the time machine gets no
            // reward glow.
            box->ChshItemEffects[i] = glow->gameObject;
        }

    // These point at constants with static storage, so the pointers stay valid for the whole run.
    hud->PF_Cash_Hammer = &kCashHammer;
    hud->PF_Cash_Bomb = &kCashBomb;
    hud->PF_Cash_Thunder = &kCashThunder;
    hud->PF_TimeMachine = &kTimeMachine;
}

// The HUD may be null: the popup is still built, and its callbacks check the pointer when they
// run.
void BoosterHUDScene::BuildPopups(Popup_Manager* pm, UI_ThreeMatch* hud) {
    if (!pm) return;
    using PopupScene::kPlum;
    GameObject* g = PopupScene::MakePopup(pm, 15, "ItemBuyPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<ItemBuyPop>();
    pop->childpop = g->GetComponent<Child_Pop>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 540, 600, {0, -10, 0}, 0, true);
    pop->titletxt = PopupScene::Ribbon(t, 270, 440);
    pop->titletxt->SetOverflow(UILabelOverflow::ShrinkContent);
    pop->titletxt->SetDimensions(320, 52);
    PopupScene::CloseCross(t, {240, 265, 0}, pop, [pop] { pop->ExitClick(); });
    static const char* const kPictures[4] = {"booster_hammer", "booster_crossbomb", "booster_thunder", "booster_timemachine"};
    for (int i = 0; i < 4; ++i) {
        // All four pictures share one spot, and their order in itemeffectlist follows kPictures: 0
        // is the hammer, 3 the time machine.
        auto* pic = PopupScene::Sprite(t, std::string("Picture") + std::to_string(i), kPictures[i], 150, 150, {0, 130, 0}, 2);
        pop->itemeffectlist.push_back(pic->gameObject);
    }
    PopupScene::Label(t, "Pack", 34, {80, 80, 0}, 3, PopupScene::kGold)->SetText("x" + std::to_string(ItemBuyPop::kPack));
    pop->itemname = PopupScene::Label(t, "itemname", 36, {0, 25, 0}, 3, kPlum);
    pop->itemname->ShrinkInto(440, 48);
    pop->iteminfo = PopupScene::Label(t, "iteminfo", 26, {0, -20, 0}, 3, kPlum, 440);
    // With the pivot at the top, wrapped lines grow downwards from here instead of up into the
    // name.
    pop->iteminfo->pivot = UIPivot::Top;
    auto* buy = PopupScene::Button(t, "BuyButton", "ui_button_green", 260, {0, -215, 0}, -1, pop, [pop] { pop->itembuy(); });
    if (Transform* l = buy->transform()->Find("Label")) {
        pop->buylabel = l->gameObject->GetComponent<UILabel>();
        // Shifted 40 to the right to leave the button's left half to the coin and the price.
        l->localPosition = {40, 4, 0};
        if (pop->buylabel) pop->buylabel->ShrinkInto(130, 44);
    }
    PopupScene::Sprite(buy->transform(), "Coin", "gold_01", 40, 40, {-88, 4, 0}, 4);
    pop->itempricelabel = PopupScene::Label(buy->transform(), "itempricelabel", 28, {-40, 4, 0}, 4, Color::white());
    pop->itempricelabel->ShrinkInto(76, 36);
    pop->cashItemUpdate = [hud](int i) {
        if (hud) hud->CashItemUpdate(i);
    };
    // Looked up at each call, so a stageIndex link set after the popup was built still counts;
    // without a HUD or link the stage is 0.
    pop->stageIndex = [hud] { return hud && hud->link.stageIndex ? hud->link.stageIndex() : 0; };
}

void BoosterHUDScene::Bind(UI_ThreeMatch* hud, MatchManager* mm, MissionManager* mission) {
    if (!hud || !mm) return;
    auto& l = hud->link;
    l.setTouchState = [mm](TouchState s) { mm->m_TouchState = s; };
    l.normalItemBoards = [mm](int n) { return mm->GetNormalItemBoards(n); };
    l.setStep = [mm](StepType s) { mm->SetStep(s); };
    if (mission) l.moveAdd = [mission](int n) { mission->MoveAddCnt(MissionManager::MoveAddType::None, n); };
    mm->hooks.cashItemUse = [hud](Board* cell) { hud->CashItemUse(cell); };
    if (auto* box = RewardBox::Instance) {
        box->hud = hud;
        mm->hooks.rewardBoxRestart = [box] { box->ReStart(); };
    }

    // the time machine's stars fly to the moves label, read in the board's space each frame
    if (auto* am = AbilityManager::Get())
        am->MoveLabelTarget = [hud] {
            // HUD and board use different spaces, so the label's position is converted at each
            // call; with no label the target is the origin.
            Vector3 p = hud->MoveLabel ? UI_ThreeMatch::HudToBoard(hud->MoveLabel->transform()->position()) : Vector3{};
            return p;
        };

    auto& links = MenuLinks::Get();
    // The answers of TimeMachinePop arrive here: confirming uses the booster, cancelling calls
    // CashItemSelect with -1.
    links.cashItemTimeMachineUse = [hud] { hud->CashItemTimeMachineUse(); };
    links.cashItemSelect = [hud](int i) { hud->CashItemSelect(i); };

    // the free-coin button follows the cool-down and the loaded video, as the map's does
    if (auto* time = TimeManager::Instance()) {
        // The old callback is copied out before it is replaced, then called first, so its owner
        // keeps getting updates. A second Bind would wrap this one as well, and the HUD would be
        // called twice.
        auto labels = time->freeCoinLabels;
        time->freeCoinLabels = [labels, hud](const std::optional<std::string>& text) {
            if (labels) labels(text);
            // An empty optional goes on to the earlier callback but leaves the HUD's time text as
            // it is.
            if (text) hud->freecointimedisplay(*text);
        };
        auto buttons = time->showFreeCoinButtons;
        time->showFreeCoinButtons = [buttons, hud] {
            if (buttons) buttons();
            hud->freecoindisplay();
        };
    }
    if (auto* ads = UnifiedAdManager::instance) {
        // the stage's free-coin video pays as the map's does (it stores no callback of its own)
        if (!ads->hooks.worldMapReward)
            ads->hooks.worldMapReward = [] {
                // Looked up when the reward arrives, not when the hook is set, since the map may
                // have gone by then; with no map nothing is paid here.
                if (auto* map = WorldMapUI::instance) {
                    map->VideoRewardResultSetting();
                    map->AdsRewardResult();
                }
            };
        // Chained like the timer's callbacks above, so the listener set earlier still runs, ahead
        // of the HUD.
        auto loaded = ads->hooks.freeCoinSetting;
        ads->hooks.freeCoinSetting = [loaded, hud] {
            if (loaded) loaded();
            hud->FreeCoinSetting();
        };
    }
}
