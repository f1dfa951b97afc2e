/*
 * Builds the popup layer from code: the manager, the dim background, and three generic dialogs
 * bound to slots 41, 42 and 33. Build makes the background first, because MakePopup takes every
 * popup's parent from it. MakePopup then gives the bare object its panel depth, animator and close
 * component and registers it, and the dialog builders add their own component and widgets. Sprite,
 * Label, Ribbon, Button and CloseCross are the shared pieces; a click on a button reaches its
 * handler only after the owning popup has confirmed that its buttons are live.
 */
#include "ui/popups/PopupScene.h"

#include <array>
#include <type_traits>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "ui/popups/Banner_Pop.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/NoticePop.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/TwoButtonPopup.h"
#include "ui/widgets/AnimatorControllers.h"
#include "ui/widgets/UILocalize.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace {

// Which popups open over which: a screen's popups at 0; over them 1 (the shop over the
// continue offer, item purchase or truck shop; the options' children; the album's truck
// info; the result's gift box and bank; the generic dialogs over a reward); over those 2
// (the free-reward list over the shop, the daily card from its booster row); the notice
// and the quit question over anything.
constexpr std::array<int, Popup_Manager::kSlotCount> kLevel{
    // 0  1  2  3  4  5  6  7  8  9
    2, 0, 1, 0, 0, 1, 0, 0, 0, 0,  // 0
    0, 0, 0, 4, 0, 0, 0, 0, 0, 1,  // 10
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1,  // 20
    1, 1, 1, 4, 2, 1, 0, 1, 0, 1,  // 30
    1, 3, 3, 0, 1, 1, 0, 0,        // 40
};
// A slot's panel depth is 20 plus 10 per level: slot 17 at level 0 gets 20, slot 42 at level 3
// gets 50. The gap leaves room for the dim background, which the manager puts one below the top
// popup, here at 19 or 49, and so still above the popups of lower levels.
constexpr int kBaseDepth = 20, kLevelStep = 10;

using PopupScene::Button;
using PopupScene::CloseCross;
using PopupScene::kGold;
using PopupScene::kPlum;
using PopupScene::Label;
using PopupScene::Ribbon;
using PopupScene::Sprite;

// Shared by the one-button and two-button dialogs. Dialog must have TitleText, ImageSprite,
// CountText, NoticeText and OnOKClickButton; the texts and the picture are left for other code to
// fill in.
template <class Dialog>
Dialog* BuildDialog(Popup_Manager* pm, int slot, const std::string& name) {
    GameObject* g = PopupScene::MakePopup(pm, slot, name, PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<Dialog>();
    Sprite(t, "Frame", "ui_popup", 540, 620, {0, -10, 0}, 0, true);
    Sprite(t, "Card", "ui_panel", 460, 250, {0, 60, 0}, 1, true);
    pop->TitleText = Ribbon(t, 290, 440);
    pop->ImageSprite = Sprite(t, "ImageSprite", "", 170, 170, {0, 80, 0}, 2);
    pop->CountText = Label(t, "CountText", 48, {0, -30, 0}, 3, kGold);
    pop->CountText->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    pop->NoticeText = Label(t, "NoticeText", 30, {0, -120, 0}, 3, kPlum, 440);
    // The branch not taken is never instantiated, so only TwoButtonPopup needs an
    // OnCloseClickButton. A plain if would not compile for a dialog without one.
    if constexpr (std::is_same_v<Dialog, TwoButtonPopup>) {
        // Two buttons 210 wide centred at -115 and 115 cover -220 to -10 and 10 to 220, which
        // leaves a gap of 20 between them.
        Button(t, "OKButton", "ui_button_green", 210, {-115, -235, 0}, 10, pop, [pop] { pop->OnOKClickButton(); });
        Button(t, "CloseButton", "ui_button", 210, {115, -235, 0}, 370, pop, [pop] { pop->OnCloseClickButton(); });
    } else {
        Button(t, "OKButton", "ui_button_green", 240, {0, -235, 0}, 10, pop, [pop] { pop->OnOKClickButton(); });
    }
    return pop;
}

// OK and the cross run different methods, ButtonClick and ExitClick, so a change to how the notice
// closes may have to be made for both.
NoticePop* BuildNotice(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 33, "NoticePop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<NoticePop>();
    Sprite(t, "Frame", "ui_popup", 520, 560, {0, -10, 0}, 0, true);
    Sprite(t, "Card", "ui_panel", 440, 300, {0, 20, 0}, 1, true);
    pop->title_txt = Ribbon(t, 250, 420);
    pop->noticeSprite = Sprite(t, "noticeSprite", "", 100, 100, {0, 100, 0}, 2);
    // The picture starts switched off and has no sprite name; code that wants one must set the
    // sprite and activate the object.
    pop->noticeSprite->gameObject->SetActive(false);
    pop->notice_txt = Label(t, "notice_txt", 30, {0, 20, 0}, 3, kPlum, 400);
    Button(t, "OKButton", "ui_button_green", 240, {0, -205, 0}, 10, pop, [pop] { pop->ButtonClick(); });
    CloseCross(t, {225, 225, 0}, pop, [pop] { pop->ExitClick(); });
    return pop;
}

}  // namespace

UILabel* PopupScene::Label(Transform* parent, const std::string& name, float size, Vector3 pos, int depth, Color color,
               float wrap) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->localPosition = pos;
    auto* l = g->AddComponent<UILabel>();
    l->SetFont("Font/BMJUA_TTF");
    l->SetFontSize(size);
    l->SetAlignment(TextAlignment::Center);
    l->SetColor(color);
    l->depth = depth;
    // The height passed here is one line, 1.25 times the font size (37.5 for size 30), and the
    // label grows from there as the text wraps. Without wrap the overflow mode and dimensions stay
    // at the widget's defaults.
    if (wrap > 0) {
        l->SetOverflow(UILabelOverflow::ResizeHeight);
        l->SetDimensions(wrap, size * 1.25f);
    }
    return l;
}

// The title may use the ribbon's width less 150, so a 440 ribbon leaves 290 for text; longer
// titles are shrunk rather than wrapped.
UILabel* PopupScene::Ribbon(Transform* parent, float y, float width) {
    Sprite(parent, "Ribbon", "ui_ribbon", width, 112, {0, y, 0}, 4, true);
    auto* title = Label(parent, "Title", 40, {0, y + 8, 0}, 5, Color::white());
    title->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    title->ShrinkInto(width - 150, 56);
    return title;
}

// The owner is used at every click without a null test, so it must be a real popup that lives as
// long as the button. Press is the variant that accepts no owner.
UIButton* PopupScene::Button(Transform* parent, const std::string& name, const std::string& sprite, float w, Vector3 pos,
                 int textRow, BackClickPop* owner, std::function<void()> handler) {
    auto* face = Sprite(parent, name, sprite, w, 96, pos, 6, true);
    auto* label = Label(face->transform(), "Label", 36, {0, 4, 0}, 7, Color::white());
    label->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    label->ShrinkInto(w - 36, 56);
    if (textRow >= 0) label->gameObject->AddComponent<UILocalize>()->key = textRow;
    auto* b = face->gameObject->AddComponent<UIButton>();
    // The check runs at click time, not when the button is built, so one button follows the popup
    // through opening and closing. The handler is copied into the closure and needs no storage at
    // the caller.
    b->onClick.push_back([owner, handler] {
        if (owner->ButtonsLive()) handler();
    });
    return b;
}

// For a sprite that already exists. It gains a collider that is fitted at once and then follows
// the sprite's size, so a later resize keeps the touch area right.
UISprite* PopupScene::Press(UISprite* s, BackClickPop* owner, std::function<void()> handler) {
    s->gameObject->AddComponent<BoxCollider2D>();
    s->autoResizeBoxCollider = true;
    s->ResizeCollider();
    s->gameObject->AddComponent<UIButton>()->onClick.push_back([owner, handler] {
        if (!owner || owner->ButtonsLive()) handler();
    });
    return s;
}

UIButton* PopupScene::CloseCross(Transform* parent, Vector3 pos, BackClickPop* owner, std::function<void()> handler) {
    auto* cross = Sprite(parent, "Close", "ui_close", 84, 84, pos, 8);
    auto* b = cross->gameObject->AddComponent<UIButton>();
    b->onClick.push_back([owner, handler] {
        if (owner->ButtonsLive()) handler();
    });
    return b;
}

// A slot outside the table gets the base depth of 20, so the table is never read out of bounds.
int PopupScene::SlotDepth(int slot) {
    if (slot < 0 || slot >= Popup_Manager::kSlotCount) return kBaseDepth;
    return kBaseDepth + kLevelStep * kLevel[slot];
}

// With a null manager, or one whose popup_bg is not set yet, the popup is created without a
// parent; with a null manager it is also not registered.
GameObject* PopupScene::MakePopup(Popup_Manager* pm, int slot, const std::string& name, Closer closer) {
    // the popups lie beside the background, under the popup layer
    Transform* parent = pm && pm->popup_bg ? pm->popup_bg->transform()->parent() : nullptr;
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(false);
    g->AddComponent<UIPanel>()->depth = SlotDepth(slot);
    // the animator first: it must be fresh before the popup's own components see it
    auto* ani = g->AddComponent<WidgetAnimator>();
    // Controller and close component are chosen as a pair: Parent uses "Popup_pop_WorldMap", while
    // Child and Banner share "Popup_pop" and differ only in the component.
    switch (closer) {
        case Closer::Parent:
            ani->controller = AnimatorControllers::Popup("Popup_pop_WorldMap");
            g->AddComponent<Parent_Pop>();
            break;
        case Closer::Child:
            ani->controller = AnimatorControllers::Popup("Popup_pop");
            g->AddComponent<Child_Pop>();
            break;
        case Closer::Banner:
            ani->controller = AnimatorControllers::Popup("Popup_pop");
            g->AddComponent<Banner_Pop>();
            break;
    }
    if (pm) pm->RegisterPopup(slot, g);
    return g;
}

// Returns the manager with slots 33, 41 and 42 filled. The other slots stay null, and Popup_Push
// refuses them until something registers a popup there.
Popup_Manager* PopupScene::Build(Transform* uiRoot) {
    auto* root = GameObject::Create("Popups", uiRoot);

    auto* go = GameObject::Create("Popup_Manager", uiRoot);
    go->SetActive(false);
    auto* pm = go->AddComponent<Popup_Manager>();

    // the dim background: it also takes every touch meant for what lies under it
    auto* bg = GameObject::Create("popup_bg", root->transform());
    // Hidden until the first push. Its depth of 5 equals the manager's kBgRestDepth, the value
    // Init puts back; keep the two in step.
    bg->SetActive(false);
    bg->AddComponent<UIPanel>()->depth = 5;
    auto* dim = bg->AddComponent<UISprite>();
    dim->SetSpriteName("ui_dim");
    dim->SetDimensions(UIRoot::manualWidth + 4, UIRoot::manualHeight + 4);
    dim->SetColor({0.09f, 0.03f, 0.16f, 0.62f});
    bg->AddComponent<BoxCollider2D>();
    dim->ResizeCollider();
    // Must come before the dialogs are built, since MakePopup finds their parent through this
    // pointer.
    pm->popup_bg = bg;

    BuildDialog<OneButtonPopup>(pm, 41, "OneButtonPopup");
    BuildDialog<TwoButtonPopup>(pm, 42, "TwoButtonPopup");
    BuildNotice(pm);

    // The manager is switched on last, when its background and popups are already bound.
    go->SetActive(true);
    return pm;
}

// Sizes and positions are in the parent's local space, and the object is renamed after creation so
// that it can be found by name.
UISprite* PopupScene::Sprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h,
                             Vector3 pos, int depth, bool sliced) {
    auto* s = UITools::AddSprite(parent, sprite, depth, w, h, sliced ? UISpriteType::Sliced : UISpriteType::Simple);
    s->gameObject->name = name;
    s->transform()->localPosition = pos;
    return s;
}
