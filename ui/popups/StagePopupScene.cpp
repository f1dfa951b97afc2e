/*
 * Builds the mission, continue, game-over, quit and stage-clear popups in code. Each builder makes
 * a root object for a numbered popup, adds the popup's component, hangs the widgets below it and
 * stores those the component changes later in its public fields. Clicks on the buttons and icons
 * run from the widget through a ButtonsLive check into a method of that component or to the popup
 * manager. The stage-clear popup has no buttons; named animation events drive it instead.
 */
#include "ui/popups/StagePopupScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "ui/popups/BackClickPop.h"
#include "ui/popups/GameContinuePop.h"
#include "ui/popups/GameOverPop.h"
#include "ui/popups/GameQuitPop.h"
#include "ui/popups/MissionPop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/StageClearPop.h"
#include "ui/widgets/AnimatorControllers.h"
#include "ui/widgets/UIBurst.h"
#include "ui/widgets/UILocalize.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace {

using PopupScene::kGold;
using PopupScene::kPlum;

// Takes no text: the caller, the popup or a UILocalize component supplies it later. With a wrap
// width the label keeps that width and grows in height, starting from one line of 1.25 times the
// font size, so size 30 starts at 37.5.
UILabel* Label(Transform* parent, const std::string& name, float size, Vector3 pos, int depth, Color color,
               float wrap = 0) {
    auto* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetAlignment(TextAlignment::Center);
    l->SetColor(color);
    if (wrap > 0) {
        l->SetOverflow(UILabelOverflow::ResizeHeight);
        l->SetDimensions(wrap, size * 1.25f);
    }
    return l;
}

// The returned title goes into a field of the popup, which fills it. Long titles shrink to leave
// 75 units free at each end: a ribbon 460 wide gives the text 310.
UILabel* Ribbon(Transform* parent, float y, float width) {
    PopupScene::Sprite(parent, "Ribbon", "ui_ribbon", width, 112, {0, y, 0}, 4, true);
    auto* title = Label(parent, "Title", 40, {0, y + 8, 0}, 5, Color::white());
    title->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    title->ShrinkInto(width - 150, 56);
    return title;
}

// a candy button; its label is returned through label when asked for
UIButton* Button(Transform* parent, const std::string& name, const std::string& sprite, float w, Vector3 pos,
                 BackClickPop* owner, std::function<void()> handler, UILabel** label = nullptr, int row = -1) {
    // Button faces sit at depth 6, their labels at 7 and icons laid on them at 8. Frames, panels
    // and ribbons use lower depths, so a new backdrop should stay below 6.
    auto* face = PopupScene::Sprite(parent, name, sprite, w, 96, pos, 6, true);
    auto* l = Label(face->transform(), "Label", 36, {0, 4, 0}, 7, Color::white());
    l->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    l->ShrinkInto(w - 36, 56);
    // A row of 0 or more lets UILocalize fill the caption. The default of -1 adds no such
    // component, and the caption is then up to whoever receives the label pointer.
    if (row >= 0) l->gameObject->AddComponent<UILocalize>()->key = row;
    if (label) *label = l;
    auto* b = face->gameObject->AddComponent<UIButton>();
    // ButtonsLive is asked at each click, not when the button is built. The handler is captured by
    // copy because the parameter is gone once Button returns; owner is a plain pointer and must
    // live as long as the button.
    b->onClick.push_back([owner, handler] {
        if (owner->ButtonsLive()) handler();
    });
    return b;
}

// A square button without a caption. It repeats the ButtonsLive check from Button, so a change to
// that rule has to be made in both places.
UIButton* Icon(Transform* parent, const std::string& name, const std::string& sprite, float size, Vector3 pos,
               BackClickPop* owner, std::function<void()> handler) {
    auto* s = PopupScene::Sprite(parent, name, sprite, size, size, pos, 8);
    auto* b = s->gameObject->AddComponent<UIButton>();
    b->onClick.push_back([owner, handler] {
        if (owner->ButtonsLive()) handler();
    });
    return b;
}

MissionPop* BuildMission(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 6, "MissionPop", PopupScene::Closer::Banner);
    auto* pop = g->AddComponent<MissionPop>();
    Transform* t = g->transform();
    PopupScene::Sprite(t, "Frame", "ui_popup", 560, 560, {0, -10, 0}, 0, true);
    PopupScene::Sprite(t, "Card", "ui_panel", 480, 190, {0, 70, 0}, 1, true);
    pop->missiontxt = Ribbon(t, 250, 420);
    // Prepares one hidden row for each goal count from 1 to 4. The row with n icons ends up at
    // index n - 1 of missionmenu.
    for (int n = 1; n <= 4; ++n) {
        MissionMenu m;
        m.root = UITools::AddChild(t, "missionmenu" + std::to_string(n));
        m.root->transform()->localPosition = {0, 80, 0};
        float pitch = 112;
        for (int i = 0; i < n; ++i) {
            // Centres the row on x = 0: four icons stand at -168, -56, 56 and 168, a single one at
            // 0. The division has to be in floats; with integers 3 / 2 would give 1 and push the
            // row of four half a step to the right.
            float x = (i - (n - 1) / 2.f) * pitch;
            PopupScene::Sprite(m.root->transform(), "slot" + std::to_string(i), "hud_goal_slot", 100, 100, {x, 0, 0}, 2);
            auto* icon = PopupScene::Sprite(m.root->transform(), "micon" + std::to_string(i), "", 80, 80, {x, 4, 0}, 3);
            // The count hangs from the icon and follows it when it is moved or hidden. The slot is
            // a sibling of the icon and stays where it is.
            auto* count = Label(icon->transform(), "count", 32, {0, -58, 0}, 4, Color::white());
            count->SetEffect(TextEffect::Outline, kPlum, {2, 2});
            m.miconlist.push_back(icon->gameObject);
        }
        m.root->SetActive(false);
        pop->missionmenu.push_back(m);
    }
    // the video offer
    auto* offer = UITools::AddChild(t, "movePlusAdObject");
    // All parts of the offer hang from this object, so switching movePlusAdObject off removes the
    // panel, texts, picture and button together.
    offer->transform()->localPosition = {0, -120, 0};
    PopupScene::Sprite(offer->transform(), "OfferBG", "ui_panel", 460, 150, {0, 20, 0}, 1, true);
    pop->movePlusLabel = Label(offer->transform(), "movePlusLabel", 28, {-3, 48, 0}, 3, kPlum);
    pop->boosterSprite = PopupScene::Sprite(offer->transform(), "boosterSprite", "", 64, 64, {150, 48, 0}, 3);
    auto* watch = Button(offer->transform(), "MovePlusButton", "ui_button_green", 220, {0, -20, 0}, pop,
                         [pop] { pop->ADtoMovePlus(); }, &pop->movePlusButtonLabel);
    PopupScene::Sprite(watch->transform(), "video", "ui_icon_video", 44, 44, {-80, 4, 0}, 8);
    pop->movePlusAdObject = offer;
    // Row 10 gives this caption to UILocalize, so MissionPop keeps no pointer to the label.
    Button(t, "OKButton", "ui_button_green", 240, {0, -250, 0}, pop, [pop] { pop->Click_MissionPop(); }, nullptr, 10);
    return pop;
}

GameContinuePop* BuildContinue(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 4, "GameContinuePop", PopupScene::Closer::Banner);
    auto* pop = g->AddComponent<GameContinuePop>();
    Transform* t = UITools::AddChild(g->transform(), "Body")->transform();
    pop->popupBG = PopupScene::Sprite(t, "popupBG", "ui_popup", GameContinuePop::Fit(663), GameContinuePop::Fit(526),
                             {0, -20, 0}, 0, true);
    pop->titleLavellabel = Ribbon(t, 250, 460);
    // the player's gold and the way to the shop
    PopupScene::Sprite(t, "GoldBG", "ui_panel", 220, 64, {150, 160, 0}, 1, true);
    PopupScene::Sprite(t, "GoldIcon", "ui_coin", 48, 48, {70, 160, 0}, 2);
    pop->nowgold = Label(t, "nowgold", 30, {165, 158, 0}, 2, kPlum);
    // Opens popup 2 without popping this one first. The manager is looked up at the click, so
    // nothing is captured.
    auto* shop = Button(t, "shopButton", "ui_button", 180, {-190, 160, 0}, pop, [] { Popup_Manager::INSTANCE()->Popup_Push(2); },
                        &pop->shopLabel);
    // Scaling the face scales its label too: the 180 by 96 button ends up 135 by 72.
    shop->transform()->localScale = {0.75f, 0.75f, 1};
    pop->shopButton = shop->gameObject;
    // one picture per continue type: the bonus pieces it places
    static const char* kPictures[7][2] = {
        {"item_01_line_c", ""}, {"item_05_bomb", ""}, {"item_05_bomb", "item_rainbow"}, {"item_01_line_c", ""},
        {"item_05_bomb", ""},   {"item_timebomb_red", ""}, {"item_timebomb_red", ""},
    };
    for (int i = 0; i < 7; ++i) {
        auto* pic = UITools::AddChild(t, "continue" + std::to_string(i));
        pic->transform()->localPosition = {0, 75, 0};
        bool two = *kPictures[i][1] != 0;
        PopupScene::Sprite(pic->transform(), "a", kPictures[i][0], 110, 110, {two ? -60.f : 0.f, 0, 0}, 2);
        if (two) PopupScene::Sprite(pic->transform(), "b", kPictures[i][1], 110, 110, {60, 0, 0}, 2);
        // With two pictures the right one reaches 60 + 55 = 115, so the move count shifts from 110
        // to 150 to stay clear of it.
        auto* plus = Label(pic->transform(), "moves", 40, {two ? 150.f : 110.f, -30, 0}, 3, kGold);
        plus->SetText("+5");
        plus->SetEffect(TextEffect::Outline, kPlum, {2, 2});
        pic->SetActive(false);
        // The index in continuelist is the row in kPictures, so the table's order must keep
        // matching the continue types.
        pop->continuelist.push_back(pic);
    }
    pop->infotxt = Label(t, "infotxt", 30, {0, -12, 0}, 3, kPlum, 470);
    auto* keep = Button(t, "ContinueButton", "ui_button_green", 420, {0, -100, 0}, pop, [pop] { pop->Click_Continue(); },
                        &pop->keepplay);
    // Replaces the centred place and wider box that Button gave the label. The text now spans -187
    // to 43, and the coin's left edge is at 118 - 30 - 20 = 68.
    pop->keepplay->transform()->localPosition = {-72, 4, 0};
    pop->keepplay->ShrinkInto(230, 56);  // the price badge sits on the right
    auto* badge = UITools::AddChild(keep->transform(), "continugold");
    badge->transform()->localPosition = {118, 2, 0};
    PopupScene::Sprite(badge->transform(), "coin", "ui_coin", 40, 40, {-30, 0, 0}, 8);
    // the price or "FREE" starts right of the coin, however wide it is
    pop->continuegoldlabel = Label(badge->transform(), "continuegoldlabel", 30, {-2, 0, 0}, 8, kGold);
    pop->continuegoldlabel->pivot = UIPivot::Left;
    pop->continuegoldlabel->SetAlignment(TextAlignment::Left);
    pop->continuegoldlabel->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    // The price starts at 118 - 2 = 116 on the button, and 90 more ends at 206, just inside the
    // right edge at 210.
    pop->continuegoldlabel->ShrinkInto(90, 44);
    pop->continugold = badge;
    // A child of the button and not of the badge, so it can be shown without the coin and price.
    // It covers x 124 to 176, a stretch the price text also uses.
    pop->freecontinue = PopupScene::Sprite(keep->transform(), "freecontinue", "ui_icon_video", 52, 52, {150, 2, 0}, 8);
    Button(t, "EndButton", "ui_button", 240, {-20, -205, 0}, pop, [pop] { pop->Click_EndGame(); }, &pop->endgame);
    // the special package
    auto* special = Icon(t, "SpecialIcon", "ui_sale", 84, {215, -196, 0}, pop, [pop] { pop->SpecialiconClick(); });
    pop->limitCoinLabel = Label(special->transform(), "limitCoinLabel", 20, {0, -50, 0}, 9, Color::white());
    pop->limitCoinLabel->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    pop->limitCoinLabel->ShrinkInto(120, 30);
    return pop;
}

GameOverPop* BuildGameOver(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 14, "GameOverPop", PopupScene::Closer::Parent);
    auto* pop = g->AddComponent<GameOverPop>();
    Transform* t = g->transform();
    PopupScene::Sprite(t, "Frame", "ui_popup", 540, 560, {0, -10, 0}, 0, true);
    pop->title = Ribbon(t, 250, 440);
    PopupScene::Sprite(t, "Mascot", "ui_mascot", 180, 180, {0, 90, 0}, 2);
    pop->infotxt = Label(t, "infotxt", 30, {0, -50, 0}, 3, kPlum, 440);
    Button(t, "ReplayButton", "ui_button_green", 240, {-110, -200, 0}, pop, [pop] { pop->replayclick(); }, &pop->replay);
    // The home button and the close cross both end in GameoverExit, so a change there affects
    // both.
    auto* exit = Button(t, "ExitButton", "ui_button", 160, {140, -200, 0}, pop, [pop] { pop->GameoverExit(); });
    PopupScene::Sprite(exit->transform(), "home", "ui_icon_home", 56, 56, {0, 4, 0}, 8);
    Icon(t, "Close", "ui_close", 84, {225, 245, 0}, pop, [pop] { pop->GameoverExit(); });
    // These two objects get no widgets here; they only give the popup's fields something to point
    // at.
    pop->gotocarport = UITools::AddChild(t, "gotocarport");
    pop->TruckShop = UITools::AddChild(t, "TruckShop");
    return pop;
}

GameQuitPop* BuildGameQuit(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 13, "GameQuitPop", PopupScene::Closer::Parent);
    auto* pop = g->AddComponent<GameQuitPop>();
    Transform* t = g->transform();
    PopupScene::Sprite(t, "Frame", "ui_popup", 540, 420, {0, -10, 0}, 0, true);
    pop->title = Ribbon(t, 250, 370);
    pop->info = Label(t, "info", 32, {0, 60, 0}, 3, kPlum, 440);
    Button(t, "QuitButton", "ui_button", 200, {-115, -110, 0}, pop, [pop] { pop->GameQuit(); }, &pop->quit);
    Button(t, "KeepButton", "ui_button_green", 200, {115, -110, 0}, pop, [pop] { pop->KeepPlay(); }, &pop->keepgame);
    // "Weiterspielen" and the like shrink to stay on their buttons
    for (auto* l : {pop->quit, pop->keepgame}) {
        // Runs after both Button calls because it reads the pointers they fill. It replaces the
        // 164 by 56 box Button chose for a face 200 wide; 170 leaves 15 units at each side.
        l->SetOverflow(UILabelOverflow::ShrinkContent);
        l->SetDimensions(170, 44);
    }
    return pop;
}

StageClearPop* BuildStageClear(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 16, "StageClearPop", PopupScene::Closer::Parent);
    auto* pop = g->AddComponent<StageClearPop>();
    Transform* t = g->transform();
    // the glow turning behind the character
    auto* glow = PopupScene::Sprite(t, "finish_Effect", "ui_glow", 620, 620, {0, 170, 0}, 0);
    glow->gameObject->AddComponent<WidgetAnimator>()->controller = AnimatorControllers::ClearGlow();
    pop->finish_Effect = glow->gameObject;
    // the clear text, shown when the truck arrives
    auto* txt = Label(t, "cleartxt", 64, {0, -60, 0}, 4, kGold);
    txt->SetEffect(TextEffect::Outline, kPlum, {3, 3});
    txt->ShrinkInto(580, 96);
    txt->gameObject->AddComponent<UILocalize>()->key = 389;
    pop->cleartxt = txt->gameObject;
    // Stays off until StageClearTxt_Ani turns it on, and OnShown hides it again for a repeated
    // showing.
    pop->cleartxt->SetActive(false);
    // the character drops in and bobs
    auto* character = PopupScene::Sprite(t, "stageclearcharacter", "ui_mascot_happy", 300, 300, {0, 170, 0}, 2);
    auto* ca = character->gameObject->AddComponent<WidgetAnimator>();
    ca->controller = AnimatorControllers::ClearCharacter();
    auto* cc = character->gameObject->AddComponent<StageClearCharacter>();
    // Shares the popup's text object, so the text has to be built before the character. Only the
    // down event is connected here; the text and the hand-over come from the truck's coroutine.
    cc->cleartxt = pop->cleartxt;
    ca->SetEventHandler("StageClearCharacter_Down", [cc] { cc->StageClearCharacter_Down(); });
    pop->stageclearcharacter = character;
    // the truck drives through below
    pop->truck = PopupScene::Sprite(t, "truck", "0", 320, 240, {StageClearPop::kTruckOffX, -250, 0}, 3);
    // star bursts around the character, one after another
    const Vector3 bursts[] = {{-190, 300, 0}, {190, 300, 0}, {0, 420, 0}, {-230, 80, 0}, {230, 80, 0}};
    // The order of the positions is the order in which Co_Effects fires them. With effect_index at
    // 0 the five start at 0, 0.25, 0.5, 0.75 and 1 second; numbers 0, 2 and 4 are the gold ones.
    for (size_t i = 0; i < std::size(bursts); ++i) {
        UIBurst::Look look;
        look.sprite = i % 2 ? "fx_star" : "fx_star_gold";
        look.count = 22;
        look.radius = 30;
        look.speedMin = 260, look.speedMax = 520;
        look.sizeMin = 22, look.sizeMax = 46;
        look.lifeMin = 0.5f, look.lifeMax = 0.9f;
        pop->effectstar.push_back(UIBurst::Build(t, "effectstar" + std::to_string(i), look, bursts[i]));
    }
    // the clear animation's events
    auto* clip = UITools::AddChild(t, "ClearAnimation");
    auto* anim = clip->AddComponent<WidgetAnimator>();
    anim->controller = AnimatorControllers::StageClear();
    // Events are matched by these strings, which must be spelled as in the controller. The
    // compiler can't check them, and without TruckStart the truck's coroutine, and with it the
    // hand-over, would not begin.
    anim->SetEventHandler("EffectStart", [pop] { pop->EffectStart(); });
    anim->SetEventHandler("TruckStart", [pop] { pop->TruckStart(); });
    // StageClearPop derives from Behaviour and overrides no Init, so its reset is passed here as
    // the set-up call.
    pm->RegisterPopup(16, g, [pop] { pop->OnShown(); });
    return pop;
}

}  // namespace

// A null manager returns before anything is built. The quit popup is built too but is not part of
// the result, so callers get no pointer to it from here.
StagePopupScene::Built StagePopupScene::Build(Popup_Manager* pm) {
    Built b;
    if (!pm) return b;
    b.mission = BuildMission(pm);
    b.cont = BuildContinue(pm);
    b.over = BuildGameOver(pm);
    BuildGameQuit(pm);
    b.clear = BuildStageClear(pm);
    return b;
}
