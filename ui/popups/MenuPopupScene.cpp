/*
 * Builds the menu popups and the map's side menu in code: frames, labels and buttons are created,
 * wired to handlers and stored in the fields of each popup's component. Build clears MenuLinks
 * before it fills the popup slots; BindMatch then points four of those links at the running stage,
 * so it has to come after Build. Small helpers give titles, text buttons and icon buttons a shared
 * look. The handlers hold raw pointers to the popup, the menu or the stage, so those objects must
 * live as long as the handlers can be called.
 */
#include "ui/popups/MenuPopupScene.h"

#include <string>

#include "core/GameManager.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/UIAnchor.h"
#include "engine/UIButton.h"
#include "engine/UIDragScrollView.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "match/stage/MatchManager.h"
#include "ui/popups/GameinfoPop.h"
#include "ui/popups/Game_Center.h"
#include "ui/popups/LanguagePop.h"
#include "ui/popups/LegalPage.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/OptionPop.h"
#include "ui/popups/PausePop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/Rate.h"
#include "ui/popups/SharePop.h"
#include "ui/popups/TimeMachinePop.h"
#include "ui/screens/MenuManager.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/widgets/UILocalize.h"

using namespace engine;
using PopupScene::Closer;
using PopupScene::kPlum;
using PopupScene::Label;

namespace {

constexpr int kShareRow = 1706;

// a label that follows the language by itself, so a switch relabels it at once
UILabel* Localized(UILabel* l, int row) {
    // A negative row adds no UILocalize, which leaves the wording to whoever sets the label's
    // text. Such a label is not relabelled by a language switch through this component.
    if (l && row >= 0) l->gameObject->AddComponent<UILocalize>()->key = row;
    return l;
}

// a ribbon title that shrinks to stay on its ribbon
UILabel* Title(Transform* t, float y, float width, int row = -1) {
    auto* l = PopupScene::Ribbon(t, y, width);
    l->SetOverflow(UILabelOverflow::ShrinkContent);
    // The 120 taken off keeps the words away from the ribbon's ends: a ribbon 460 wide leaves 340
    // for the text.
    l->SetDimensions(width - 120, 52);
    return Localized(l, row);
}

UILabel* ButtonLabel(UIButton* b) {
    auto* l = b->transform()->Find("Label");
    // The label is found by its child name, so a button without a child called "Label" gives null,
    // and callers have to check for it.
    return l ? l->gameObject->GetComponent<UILabel>() : nullptr;
}

// a candy button; its label (sized to fit longer words) is handed back
UILabel* TextButton(Transform* t, const std::string& name, const std::string& sprite, float w, Vector3 pos, int row,
                    BackClickPop* owner, std::function<void()> handler, UIButton** button = nullptr) {
    auto* b = PopupScene::Button(t, name, sprite, w, pos, row, owner, std::move(handler));
    // The caller gets the label as the result and the button only through this optional pointer,
    // for popups that need to keep the button's object too.
    if (button) *button = b;
    auto* l = ButtonLabel(b);
    if (l) {
        l->SetFontSize(30);
        l->SetOverflow(UILabelOverflow::ShrinkContent);
        // The text keeps 18 free on each side: a button 240 wide gives its label 204.
        l->SetDimensions(w - 36, 44);
    }
    return l;
}

// a round icon that acts when tapped (a switch or a shortcut)
UIButton* IconButton(Transform* t, const std::string& name, const std::string& sprite, float size, Vector3 pos,
                     int depth, std::function<bool()> live, std::function<void()> handler) {
    auto* s = PopupScene::Sprite(t, name, sprite, size, size, pos, depth);
    auto* b = s->gameObject->AddComponent<UIButton>();
    // live is asked at the moment of the tap, not when the button is built, so a popup can stop
    // its icons for a while. An empty live means that the handler runs on every tap.
    b->onClick.push_back([live, handler] {
        if (!live || live()) handler();
    });
    return b;
}

// the "off" cover laid over a switch icon
GameObject* OffCover(Transform* icon, float size, int depth) {
    // The cover is a child of the icon, so it moves and hides with it. Callers pass a depth above
    // the icon's own, or the cover would not lie on top.
    return PopupScene::Sprite(icon, "off", "ui_off", size, size, {0, 0, 0}, depth)->gameObject;
}

std::function<bool()> Live(BackClickPop* pop) {
    // This gives icon buttons the popup's own ButtonsLive test, asked again at each tap.
    return [pop] { return pop->ButtonsLive(); };
}

// ---------------------------------------------------------------- options (1)

void BuildOptions(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 1, "OptionPop", Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<OptionPop>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 580, 860, {0, -10, 0}, 0, true);
    PopupScene::Sprite(t, "Card", "ui_panel", 500, 250, {0, 180, 0}, 1, true);
    pop->title = Title(t, 385, 460, 19);
    PopupScene::CloseCross(t, {250, 380, 0}, pop, [pop] { pop->BackButtonClick(); });

    // the switches
    auto* music = IconButton(t, "BGSound", "ui_icon_music", 110, {-90, 245, 0}, 3, Live(pop), [pop] { pop->BGSoundSetting(); });
    // The icon itself stays active and tappable; only this cover is stored, so that the popup can
    // show or hide it for the state of the switch.
    pop->bgsound_off = OffCover(music->transform(), 110, 4);
    auto* effect =
        IconButton(t, "EffectSound", "ui_icon_sound", 110, {90, 245, 0}, 3, Live(pop), [pop] { pop->EffectSoundSetting(); });
    pop->effect_off = OffCover(effect->transform(), 110, 4);
    auto* bell = IconButton(t, "Notification", "ui_icon_notify", 76, {-185, 125, 0}, 3, Live(pop),
                            [pop] { pop->NotificationSetting(); });
    pop->notification_off = OffCover(bell->transform(), 76, 4);
    pop->nitification = Localized(Label(t, "nitification", 32, {-10, 122, 0}, 3, kPlum), 20);
    pop->nitification->ShrinkInto(280, 44);  // between the bell and the box
    // The box and the bell call the same NotificationSetting, so a tap on either has the same
    // effect. The tick is a separate child, which lets it disappear while the box stays.
    auto* box = IconButton(t, "chkbox", "ui_checkbox", 64, {180, 125, 0}, 3, Live(pop), [pop] { pop->NotificationSetting(); });
    pop->chkbox = box->gameObject;
    pop->chkeckon = PopupScene::Sprite(box->transform(), "chkeckon", "ui_tick", 60, 60, {2, 4, 0}, 4)->gameObject;

    // the buttons, two by two
    constexpr float kLeft = -128, kRight = 128, kW = 240;
    // The columns are centred on -128 and 128 with buttons 240 wide, so their inner edges lie at
    // -8 and 8 and leave a gap of 16. Rows are 110 apart, from 5 down to -325.
    pop->language_label = TextButton(t, "Language", "ui_button_green", kW, {kLeft, 5, 0}, 184, pop, [pop] { pop->LanguageClick(); });
    pop->howtoplay = TextButton(t, "HowToPlay", "ui_button_green", kW, {kRight, 5, 0}, 21, pop, [pop] { pop->displayhowtoplay(); });
    pop->support = TextButton(t, "Support", "ui_button", kW, {kLeft, -105, 0}, 22, pop, [pop] { pop->Support(); });
    pop->TermsofServiceLabel =
        TextButton(t, "TermsofService", "ui_button", kW, {kRight, -105, 0}, OptionPop::kTermsRow, pop, [pop] { pop->TermsofService(); });
    TextButton(t, "CloudSave", "ui_button", kW, {kLeft, -215, 0}, OptionPop::kCloudSaveRow, pop, [pop] { pop->Save(); });
    TextButton(t, "CloudLoad", "ui_button", kW, {kRight, -215, 0}, OptionPop::kCloudLoadRow, pop, [pop] { pop->Load(); });
    pop->PrivacyPolicyLabel =
        TextButton(t, "PrivacyPolicy", "ui_button", kW, {kLeft, -325, 0}, OptionPop::kPrivacyRow, pop, [pop] { pop->PrivacyPolicy(); });
    // The right half of the last row holds two icons and this caption in place of a button. The
    // icons at 80 and 176 have their middle at 128, the centre of the right column.
    pop->lb_fbLink = Localized(Label(t, "lb_fbLink", 24, {128, -282, 0}, 3, kPlum), OptionPop::kSocialRow);
    pop->lb_fbLink->ShrinkInto(230, 34);  // over the two social buttons
    IconButton(t, "Social1", "ui_icon_home", 72, {80, -335, 0}, 3, Live(pop), [pop] { pop->OpenFBSite(); });
    IconButton(t, "Social2", "ui_icon_info", 72, {176, -335, 0}, 3, Live(pop), [pop] { pop->OpenTWSite(); });
    pop->userID = Label(t, "userID", 22, {0, -405, 0}, 3, kPlum);
}

// ---------------------------------------------------------------- how to play (5)

void BuildHowToPlay(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 5, "GameinfoPop", Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<GameinfoPop>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 560, 700, {0, -10, 0}, 0, true);
    PopupScene::Sprite(t, "Card", "ui_panel", 480, 430, {0, 40, 0}, 1, true);
    pop->title = Title(t, 305, 440, 21);
    PopupScene::CloseCross(t, {240, 300, 0}, pop, [pop] { pop->BackButtonClick(); });
    // each page: a picture of what it tells and its text
    static const std::vector<std::vector<const char*>> kPictures = {
        {"item_red", "ui_arrow_right", "item_blue"}, {"item_green", "ui_arrow_right", "line_x_green"},
        {"bomb_yellow", "rainbow"},                  {"butterfly_purple"},
        {"line_x_blue", "bomb_red"},                 {"booster_hammer", "booster_timemachine"},
    };
    // One object is made per entry of kPictures and pushed in the same order, so infopage[i] shows
    // the pictures of entry i. A page added to the table gets its object without any change here.
    for (size_t i = 0; i < kPictures.size(); ++i) {
        auto* page = UITools::AddChild(t, "page" + std::to_string(i));
        const auto& pics = kPictures[i];
        for (size_t k = 0; k < pics.size(); ++k) {
            // Centres the row of pictures, 130 apart: three stand at -130, 0 and 130, two at -65
            // and 65, one at 0. The casts to float matter, because unsigned arithmetic would wrap
            // for pictures left of the middle.
            float x = ((float)k - (float)(pics.size() - 1) / 2.f) * 130;
            // rfind with position 0 can match only at the start, so this is a prefix test. Arrows
            // are drawn at 64 and the pieces they join at 120.
            bool arrow = std::string(pics[k]).rfind("ui_arrow", 0) == 0;
            float size = arrow ? 64 : 120;
            PopupScene::Sprite(page->transform(), "pic" + std::to_string(k), pics[k], size, size, {x, 150, 0}, 2);
        }
        auto* text = Label(page->transform(), "Text", 30, {0, 40, 0}, 3, kPlum, 430);
        // With the pivot at the top, y 40 is the upper edge of the text, and longer wording grows
        // downward, away from the pictures.
        text->pivot = UIPivot::Top;
        // Pages lie on top of each other, so each starts hidden and the popup has to show the one
        // it wants.
        page->SetActive(false);
        pop->infopage.push_back(page);
    }
    pop->nowpagelabel = Label(t, "nowpagelabel", 28, {0, -200, 0}, 3, kPlum);
    pop->nextlabel = TextButton(t, "Next", "ui_button_green", 240, {0, -270, 0}, 23, pop, [pop] { pop->NextPage(); });
}

// ---------------------------------------------------------------- rate (8)

void BuildRate(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 8, "Rate", Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<Rate>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 540, 560, {0, -10, 0}, 0, true);
    // No row is given, so this title gets no UILocalize here; the same goes for the info text
    // below.
    pop->title = Title(t, 250, 460);
    PopupScene::CloseCross(t, {230, 245, 0}, pop, [pop] { pop->ExitClick(); });
    PopupScene::Sprite(t, "Mascot", "ui_mascot_happy", 170, 170, {0, 100, 0}, 2);
    // Subtracting 2 puts the middle star at 0: the five stand at -124, -62, 0, 62 and 124.
    for (int i = 0; i < 5; ++i) PopupScene::Sprite(t, "star" + std::to_string(i), "ui_star", 56, 56, {(i - 2) * 62.f, -10, 0}, 2);
    pop->info = Label(t, "info", 30, {0, -65, 0}, 3, kPlum, 440);
    pop->info->pivot = UIPivot::Top;
    pop->Btn = TextButton(t, "RateButton", "ui_button_green", 280, {0, -205, 0}, -1, pop, [pop] { pop->moveToRate(); });
}

// ---------------------------------------------------------------- game service (10)

void BuildGameCenter(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 10, "Game_Center", Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<Game_Center>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 520, 560, {0, -10, 0}, 0, true);
    PopupScene::Sprite(t, "Ribbon", "ui_ribbon", 440, 112, {0, 250, 0}, 4, true);
    PopupScene::CloseCross(t, {225, 245, 0}, pop, [pop] { pop->BackButtonClick(); });
    // Builds one of two panels of the same layout and hands its three labels back through the
    // pointers. Capturing by reference is fine because the lambda is called only inside this
    // function; the button handlers outlive it, so they copy pop instead.
    auto panel = [&](const std::string& name, UILabel** title, UILabel** board, UILabel** achieve, bool signedIn) {
        auto* p = UITools::AddChild(t, name);
        auto* l = Label(p->transform(), "Title", 40, {0, 258, 0}, 5, Color::white());
        l->SetEffect(TextEffect::Outline, kPlum, {2, 2});
        *title = l;
        PopupScene::Sprite(p->transform(), "Icon", "ui_icon_games", 120, 120, {0, 130, 0}, 2);
        UIButton* b = nullptr;
        *board = TextButton(p->transform(), "leaderboard", "ui_button", 300, {0, 20, 0}, -1, pop,
                            [pop] { pop->GoToLeaderBoard(); }, &b);
        // b holds the leaderboard button only until the next TextButton call overwrites it, so it
        // is read here. The popup has one field per button, and the signed-in panel is the one
        // that fills it.
        if (signedIn) pop->leaderboard = b->gameObject;
        *achieve = TextButton(p->transform(), "achievement", "ui_button", 300, {0, -90, 0}, -1, pop,
                              [pop] { pop->GotoAhievement(); }, &b);
        if (signedIn) pop->achievement = b->gameObject;
        return p;
    };
    // Both panels use the same positions and would cover each other, so no more than one should be
    // active at a time. They are kept as whole objects to be switched with a single call.
    pop->Sign_in = panel("Sign_in", &pop->login_title, &pop->login_leaderboard, &pop->login_achievement, true);
    UIButton* out = nullptr;
    // The logout button hangs under the signed-in panel, so hiding that panel hides the button as
    // well.
    pop->SignOutlabel = TextButton(pop->Sign_in->transform(), "logout", "ui_button_green", 240, {0, -200, 0}, -1, pop,
                                   [pop] { pop->logout(); }, &out);
    pop->logoutobj = out->gameObject;
    pop->Sign_out = panel("Sign_out", &pop->logout_title, &pop->logout_leaderboard, &pop->logout_achievement, false);
}

// ---------------------------------------------------------------- pause (17)

// a switch drawn as its icon when on and as a greyed icon under the "off" cover when off
void PauseSwitch(Transform* t, const std::string& name, const std::string& icon, float x, PausePop* pop,
                 GameObject** on, GameObject** off, std::function<void()> handler) {
    // The tap area is the parent of both pictures and is not one of them. Swapping the pictures
    // therefore never takes away the object that receives the tap.
    auto* hit = IconButton(t, name, "", 120, {x, 175, 0}, 3, Live(pop), std::move(handler));
    *on = PopupScene::Sprite(hit->transform(), name + "_on", icon, 120, 120, {0, 0, 0}, 3)->gameObject;
    // The grey icon and its cover share one root, so the popup switches the whole "off" look with
    // one object.
    auto* offRoot = UITools::AddChild(hit->transform(), name + "_off");
    PopupScene::Sprite(offRoot->transform(), "icon", icon, 120, 120, {0, 0, 0}, 3)->SetColor({0.55f, 0.55f, 0.6f, 1});
    OffCover(offRoot->transform(), 120, 4);
    *off = offRoot;
}

void BuildPause(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 17, "PausePop", Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<PausePop>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 520, 640, {0, -10, 0}, 0, true);
    pop->title = Title(t, 295, 420, PausePop::kTitleRow);
    // The addresses of the popup's fields are passed, and PauseSwitch writes the two picture
    // objects into them. The switches stand at -85 and 85, on either side of the middle.
    PauseSwitch(t, "bgsound", "ui_icon_music", -85, pop, &pop->bgsound_on, &pop->bgsound_off, [pop] { pop->BGSoundSetting(); });
    PauseSwitch(t, "effect", "ui_icon_sound", 85, pop, &pop->effect_on, &pop->effect_off, [pop] { pop->EffectSoundSetting(); });
    pop->resume = TextButton(t, "Resume", "ui_button_green", 300, {0, 30, 0}, 55, pop, [pop] { pop->resumeClick(); });
    UIButton* replay = nullptr;
    UIButton* quit = nullptr;
    pop->gameinfo = TextButton(t, "Replay", "ui_button", 300, {0, -85, 0}, 204, pop, [pop] { pop->moveToGameinfo(); }, &replay);
    pop->quit = TextButton(t, "Quit", "ui_button", 300, {0, -200, 0}, 37, pop, [pop] { pop->QuitClick(); }, &quit);
    // TextButton has filled replay and quit by now. The popup keeps these objects besides the
    // labels, so it can act on a whole button and not just on its words.
    pop->replayButton = replay->gameObject;
    pop->quitButton = quit->gameObject;
}

// ---------------------------------------------------------------- language (32)

void BuildLanguage(Popup_Manager* pm) {
    // LanguagePop::ExitClick closes through a Parent_Pop on this object, so the closer kind chosen
    // here has to agree with that lookup.
    GameObject* g = PopupScene::MakePopup(pm, 32, "LanguagePop", Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<LanguagePop>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 520, 860, {0, -10, 0}, 0, true);
    pop->titletxt = Title(t, 385, 420, 184);
    PopupScene::CloseCross(t, {225, 380, 0}, pop, [pop] { pop->ExitClick(); });
    // The list is indexed by language number, and the highest number in the table below is 10,
    // hence 11 places. Numbers 5, 6, 7 and 9 have no button and stay null. A choice with a higher
    // number needs a longer list, or the write in the loop goes out of bounds.
    pop->languagelist.assign(11, nullptr);
    // each language by its own name
    struct Choice {
        const char* name;
        int index;
        void (LanguagePop::*click)();
    };
    static const Choice kChoices[] = {
        {"한국어", 0, &LanguagePop::ko_Click},       {"English", 1, &LanguagePop::en_Click},
        {"日本語", 2, &LanguagePop::ja_Click},        {"繁體中文", 3, &LanguagePop::ch_tw_Click},
        {"简体中文", 4, &LanguagePop::ch_cn_Click},   {"Deutsch", 8, &LanguagePop::de_Click},
        {"Français", 10, &LanguagePop::fr_Click},
    };
    float y = 265;
    for (const auto& c : kChoices) {
        // The member pointer is copied into the handler, so each button keeps its own language
        // method after the loop has moved on.
        auto click = c.click;
        UIButton* b = nullptr;
        auto* l = TextButton(t, std::string("lang_") + std::to_string(c.index), "ui_button",
                             360, {0, y, 0}, -1, pop, [pop, click] { (pop->*click)(); }, &b);
        // The name is set directly and not from a text row, so players can find their language
        // whatever the current one is.
        l->SetText(c.name);
        b->gameObject->name = c.name;
        // The tick goes into the place of its language number, not of its row on screen: Deutsch
        // is the sixth button but fills place 8. LanguagePop::Init relies on this to mark the
        // current language.
        pop->languagelist[c.index] = PopupScene::Sprite(b->transform(), "mark", "ui_tick", 52, 52, {145, 4, 0}, 8)->gameObject;
        // Seven buttons at steps of 100 run from y 265 down to -335, which still fits the frame of
        // height 860.
        y -= 100;
    }
}

// ---------------------------------------------------------------- share (38)

void BuildShare(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 38, "SharePop", Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<SharePop>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 520, 480, {0, -10, 0}, 0, true);
    pop->title_txt = Title(t, 210, 420);
    PopupScene::CloseCross(t, {225, 205, 0}, pop, [pop] { pop->ExitClick(); });
    PopupScene::Sprite(t, "Mascot", "ui_mascot_happy", 140, 140, {0, 80, 0}, 2);
    pop->notice_txt = Label(t, "notice_txt", 30, {0, -20, 0}, 3, kPlum, 430);
    // The button's caption comes from a fixed row, while the title and the notice above get no row
    // here.
    TextButton(t, "ShareButton", "ui_button_green", 260, {0, -160, 0}, kShareRow, pop, [pop] { pop->ButtonClick(); });
}

// ---------------------------------------------------------------- terms and privacy (39, 40)

void BuildLegal(Popup_Manager* pm, int slot, LegalPage::Kind kind, const std::string& name) {
    GameObject* g = PopupScene::MakePopup(pm, slot, name, Closer::Child);
    Transform* t = g->transform();
    auto* page = g->AddComponent<LegalPage>();
    // One builder serves both pages, and kind is what tells them apart: LegalPage::OnEnable picks
    // the title and the text by it, so it must be set before the page is shown.
    page->kind = kind;
    PopupScene::Sprite(t, "Frame", "ui_popup", 580, 940, {0, -10, 0}, 0, true);
    PopupScene::Sprite(t, "Card", "ui_panel", 510, 700, {0, 0, 0}, 1, true);
    page->title = Title(t, 425, 460);
    PopupScene::CloseCross(t, {255, 420, 0}, page, [page] { page->ExitClick(); });

    // the text scrolls inside the card
    constexpr float kClipH = 660, kTop = 330;
    auto* svGo = UITools::AddChild(t, "ScrollView");
    auto* panel = svGo->AddComponent<UIPanel>();
    // The scrolling text has a panel of its own because only a panel can clip. Its depth is one
    // above the slot's, so the text is drawn over the card.
    panel->depth = PopupScene::SlotDepth(slot) + 1;
    panel->clipping = UIClipping::SoftClip;
    // The clip is centred, so it reaches from 330 to -330, and kTop has to stay half of kClipH.
    // The card is 700 high and leaves 20 free above and below.
    panel->SetBaseClipRegion(0, 0, 480, kClipH);
    auto* sv = svGo->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    sv->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;
    page->scroll = sv;
    // The place is noted before any scrolling can happen, since LegalPage::OnEnable uses it to
    // bring the text back to the top.
    page->scrollHome = svGo->transform()->localPosition;
    // The drag area is a child of the popup and not of the scroll view, so it stays in place while
    // the text moves. It has the size of the clip, so a drag can also start where there is no
    // text.
    auto* drag = UITools::AddChild(t, "DragArea");
    drag->AddComponent<BoxCollider2D>()->size = {480, kClipH};
    drag->AddComponent<UIDragScrollView>()->scrollView = sv;
    // the top of the content, so a short text rests at the top
    PopupScene::Sprite(svGo->transform(), "Top", "", 460, 1, {0, kTop - 10, 0}, 0)->pivot = UIPivot::Top;
    // The text begins at 320, 10 under the clip's upper edge, and its width of 450 leaves 15 on
    // each side of the 480 clip.
    page->body = Label(svGo->transform(), "body", 26, {0, kTop - 10, 0}, 2, kPlum, 450);
    page->body->pivot = UIPivot::Top;
    page->body->SetAlignment(TextAlignment::Left);
    TextButton(t, "OK", "ui_button_green", 220, {0, -400, 0}, 10, page, [page] { page->ExitClick(); });
}

// ---------------------------------------------------------------- time machine (46)

void BuildTimeMachine(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 46, "TimeMachinePop", Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<TimeMachinePop>();
    PopupScene::Sprite(t, "Frame", "ui_popup", 540, 560, {0, -10, 0}, 0, true);
    pop->titleText = Title(t, 250, 440);
    PopupScene::Sprite(t, "Picture", "booster_timemachine", 150, 150, {0, 110, 0}, 2);
    pop->contentText = Label(t, "contentText", 30, {0, 0, 0}, 3, kPlum, 450);
    pop->contentText->pivot = UIPivot::Top;
    // Two buttons 220 wide, centred on -118 and 118, leave a gap of 16. Neither they nor the texts
    // above are given a row here.
    pop->useText = TextButton(t, "UseButton", "ui_button_green", 220, {-118, -205, 0}, -1, pop, [pop] { pop->ApplyTimeMachine(); });
    pop->cancelText = TextButton(t, "CancelButton", "ui_button", 220, {118, -205, 0}, -1, pop, [pop] { pop->ExitClick(); });
}

}  // namespace

void MenuPopupScene::Build(Popup_Manager* pm, bool stageOnly) {
    if (!pm) return;
    // Links set for an earlier scene may still hold pointers to its objects, such as the stage
    // captured by BindMatch. Clearing comes before the stageOnly return, so both kinds of build
    // drop them.
    MenuLinks::Get() = {};
    // A stage-only build leaves the other slots and the optionInit hook as they were.
    if (stageOnly) {
        BuildTimeMachine(pm);
        return;
    }
    BuildOptions(pm);
    BuildHowToPlay(pm);
    BuildRate(pm);
    BuildGameCenter(pm);
    BuildPause(pm);
    BuildLanguage(pm);
    BuildShare(pm);
    BuildLegal(pm, 39, LegalPage::Kind::Terms, "TermsPage");
    BuildLegal(pm, 40, LegalPage::Kind::Privacy, "PrivacyPage");
    BuildTimeMachine(pm);
    // the options come back to the front when a popup over them closes
    pm->hooks.optionInit = [pm] {
        // The slot is read on each call and not captured, so the hook does nothing when the slot
        // is empty or its object has no OptionPop.
        if (pm->popup_list[1])
            if (auto* pop = pm->popup_list[1]->GetComponent<OptionPop>()) pop->Init();
    };
}

// ---------------------------------------------------------------- the side menu

MenuManager* MenuPopupScene::BuildSideMenu(UI_WorldMap* map) {
    // Without a map there is nothing to hang the menu on; the caller gets null and has to allow
    // for it.
    if (!map) return nullptr;
    auto* anchor = UITools::AddChild(map->transform(), "MenuAnchor");
    auto* a = anchor->AddComponent<UIAnchor>();
    a->side = UIAnchorSide::BottomLeft;
    auto* panel = UITools::AddPanel(anchor->transform(), "SideMenu", 9);
    GameObject* root = panel->gameObject;
    root->transform()->localPosition = {72, 86, 0};
    // The root stays inactive until the lists below are full, so that whatever MenuManager does on
    // being enabled finds its buttons and covers. The call that activates it therefore has to come
    // last.
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuManager>();
    // The side menu is no popup and has no ButtonsLive, so it follows the game's touch flag. With
    // no GameManager the buttons count as live.
    auto live = [] { return !GameManager::Instance || GameManager::Instance->m_isTouch; };

    struct Entry {
        const char* name;
        const char* icon;
        void (MenuManager::*click)();
        int cover;  // the switch's cover index, -1 none
    };
    static const Entry kEntries[] = {
        {"BGSound", "ui_icon_music", &MenuManager::BGSoundSetting, 0},
        {"EffectSound", "ui_icon_sound", &MenuManager::EffectSoundSetting, 1},
        {"Notification", "ui_icon_notify", &MenuManager::NotificationSetting, 2},
        {"Option", "ui_icon_settings", &MenuManager::OpenOptionPopup, -1},
        {"Shop", "ui_icon_shop", &MenuManager::moveToShop, -1},
        {"GameCenter", "ui_icon_games", &MenuManager::moveToGameCenter, -1},
        {"LeaderBoard", "ui_icon_rank", &MenuManager::GoToLeaderBoard, -1},
        {"Achievement", "ui_icon_trophy", &MenuManager::GoToAhievement, -1},
        {"MoreGame", "ui_icon_more", &MenuManager::moregameclick, -1},
    };
    // Three places match cover indexes 0 to 2 in the table; a further switch needs a larger list.
    menu->m_OptionCoverObjs.assign(3, nullptr);
    for (const auto& e : kEntries) {
        auto click = e.click;
        // Every entry starts at the same point, under the larger menu button: 88 against 104 in
        // size, and depths 1 and 2 for icon and cover against 5.
        auto* b = IconButton(root->transform(), e.name, e.icon, 88, {0, 0, 0}, 1, live, [menu, click] { (menu->*click)(); });
        if (e.cover >= 0) menu->m_OptionCoverObjs[e.cover] = OffCover(b->transform(), 88, 2);
        // The entry is recognised by its name, so renaming it in the table would leave
        // gamecenter_btn unset.
        if (std::string(e.name) == "GameCenter") menu->gamecenter_btn = b->gameObject->GetComponent<UISprite>();
        // The order of the table becomes the order of m_OptionObjs, from BGSound at 0 to MoreGame
        // at 8.
        menu->m_OptionObjs.push_back(b->gameObject);
    }
    // the menu button over the folded buttons
    IconButton(root->transform(), "MenuButton", "ui_icon_menu", 104, {0, 0, 0}, 5, live, [menu] { menu->moveToOption(); });
    root->SetActive(true);
    return menu;
}

// ---------------------------------------------------------------- the stage

void MenuPopupScene::BindMatch(MatchManager* mm) {
    // A null stage leaves the links as they are; it does not clear them.
    if (!mm) return;
    auto& l = MenuLinks::Get();
    // The limit is read from the stage at each call, so the answer is current and not the value at
    // binding time. mm must stay alive until the links are replaced or cleared.
    l.movesLeft = [mm] { return mm->m_CSD.limit_Move; };
    l.stageFailCount = [mm](bool fail) { mm->StageFailCount(fail); };
    l.analyticsGameEnd = [mm](bool clear) { mm->Analytics_GameEnd(clear); };
    l.playTimeCheck = [mm] { mm->PlayTimeCheck(); };
}
