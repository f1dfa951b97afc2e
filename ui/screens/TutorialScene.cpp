/*
 * Build assembles the layer while the manager's object is switched off, stores each widget in the
 * manager, then joins it to the HUD, the popups and the match with callbacks running both ways.
 * The page data has to be loaded before the target lists are made, because Targets walks what
 * LoadData left in the manager. From then on the buttons and the tap catcher call the manager
 * directly, and the match starts and ends a tutorial through its hooks. The callbacks capture raw
 * pointers, so they must not be called after the captured objects are gone.
 */
#include "ui/screens/TutorialScene.h"

#include "core/Prefab.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/HoleCollider2D.h"
#include "engine/IPointerHandler.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "match/stage/MatchManager.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/TutorialManager.h"
#include "ui/screens/UIMask.h"
#include "ui/screens/UI_ThreeMatch.h"

using namespace engine;

namespace {

// a tap on the one target of a page ends it
class TutorialTapCatcher : public Behaviour, public IPointerHandler {
public:
    // Set right after the component is added; a tap while it is null is ignored.
    TutorialManager* manager = nullptr;
    void OnClick() override {
        if (manager) manager->OnTapTarget();
    }
};

// The object is off before UIMask is added, so the collider flag is cleared before UIMask::Awake
// runs Build, which reads it; otherwise Build would put a box collider over the hole. The mask is
// returned inactive, so its user has to switch it on.
const Prefab kMask{"TutorialMask", [](Transform* parent) {
                       GameObject* g = GameObject::Create("Mask", parent);
                       g->SetActive(false);
                       auto* m = g->AddComponent<UIMask>();
                       m->createBoxCollider = false;  // the dim's collider leaves the hole open
                       return g;
                   }};

UISprite* TSprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth, UISpriteType type = UISpriteType::Simple) {
    auto* s = UITools::AddSprite(parent, sprite, depth, w, h, type);
    s->gameObject->name = name;
    s->transform()->localPosition = pos;
    return s;
}

GameObject* Button(Transform* parent, const std::string& name, const std::string& sprite, const std::string& text,
                   std::function<void()> fn) {
    auto* face = TSprite(parent, name, sprite, 190, 78, {}, 6, UISpriteType::Sliced);
    face->gameObject->AddComponent<BoxCollider2D>();
    face->autoResizeBoxCollider = true;
    face->ResizeCollider();
    face->gameObject->AddComponent<UIButton>()->onClick.push_back(std::move(fn));
    auto* l = UITools::AddLabel(face->transform(), text, 32, 7);
    l->gameObject->name = "Label";
    l->transform()->localPosition = {0, 3, 0};
    l->SetColor(Color::white());
    l->SetAlignment(TextAlignment::Center);
    l->SetEffect(TextEffect::Outline, PopupScene::kPlum, {2, 2});
    l->ShrinkInto(160, 50);
    return face->gameObject;
}

// the target entries of one screen, their objects found under its root
std::vector<TutorialTarget> Targets(const TutorialManager& tm, UIType type, Transform* root) {
    std::vector<TutorialTarget> out;
    for (const TutorialTargetData& d : tm.TargetData()) {
        if (d.type != type) continue;
        // An entry whose object is not found, or every matching entry when root is null, is logged
        // but kept with a null object, so readers of the list must check for it.
        Transform* t = root ? root->Find(d.Obj) : nullptr;
        if (!t) Log::Warning("TutorialScene: target \"" + d.Obj + "\" of stage " + std::to_string(d.Stage) + " page " +
                             std::to_string(d.Page) + " is not in the scene");
        out.push_back({d.Stage, d.Page, d.Index, t ? t->gameObject : nullptr});
    }
    return out;
}

}  // namespace

TutorialManager* TutorialScene::Build(Transform* uiRoot, UI_ThreeMatch* hud, Popup_Manager* pm, MatchManager* mm) {
    GameObject* go = GameObject::Create("TutorialManager", uiRoot);
    go->SetActive(false);
    auto* tm = go->AddComponent<TutorialManager>();
    if (auto text = Resources::LoadText(kPageFile)) tm->LoadData(*text);
    else Log::Error(std::string("TutorialScene: no tutorial pages (") + kPageFile + ")");

    GameObject* root = UITools::AddChild(go->transform(), "Root");
    root->AddComponent<UIPanel>()->depth = kDepth;
    tm->Root = root;
    Transform* rt = root->transform();

    // the dim around the holes, and its touch stop
    GameObject* dim = UITools::AddChild(rt, "Dim");
    tm->Dim = dim;
    tm->DimCollider = dim->AddComponent<HoleCollider2D>();

    // the talk box with the mascot on its side and the buttons under it
    tm->TalkBox = TSprite(rt, "TalkBox", "ui_talkbox", 560, 170, {-700, 0, 0}, 3, UISpriteType::Sliced);
    Transform* tb = tm->TalkBox->transform();
    auto* label = UITools::AddLabel(tb, "", 30, 4);
    label->gameObject->name = "Label";
    label->transform()->localPosition = {0, 6, 0};
    label->SetColor(PopupScene::kPlum);
    label->ShrinkInto(480, 124);
    tm->TextBox = label->transform();
    tm->Character = TSprite(tb, "Character", "ui_mascot", 140, 140, {225, 120, 0}, 5);
    GameObject* buttons = UITools::AddChild(tb, "Buttons");
    buttons->transform()->localPosition = {0, -45, 0};
    tm->Btn_Next = Button(buttons->transform(), "Btn_Next", "ui_button_green", "NEXT", [tm] { tm->OnClick_Next(); });
    tm->Btn_Skip = Button(buttons->transform(), "Btn_Skip", "ui_button_grey", "SKIP", [tm] { tm->OnClick_Skip(); });
    tm->Btn_Next->SetActive(false);
    tm->Btn_Skip->SetActive(false);

    // the arrow (unturned it points up), the finger (its tip at the top) and the one-touch catcher
    tm->Arrow = UITools::AddChild(rt, "Arrow");
    // The half turn sits on the child, so the rotation of Arrow itself stays at zero for "up" and
    // can be set without adding 180.
    TSprite(tm->Arrow->transform(), "Sprite", "ui_pointer", 80, 80, {}, 9)->transform()->localRotationZ = 180;
    tm->Arrow->SetActive(false);
    tm->Finger = TSprite(rt, "Finger", "ui_finger", 100, 100, {}, 10);
    // With this pivot the finger's position is that of its tip, not of a middle 50 units lower.
    tm->Finger->pivot = UIPivot::Top;
    tm->Finger->gameObject->SetActive(false);
    auto* catcher = TSprite(rt, "TapCatcher", "", 80, 80, {}, 11);
    catcher->gameObject->AddComponent<BoxCollider2D>()->size = {80, 80};
    catcher->gameObject->AddComponent<TutorialTapCatcher>()->manager = tm;
    tm->TapCatcher = catcher->gameObject;
    tm->TapCatcher->SetActive(false);
    tm->PF_Mask = &kMask;
    root->SetActive(false);

    // the target lists
    if (hud) {
        hud->List_Tutorial_Target = Targets(*tm, UIType::ThreeMatch, hud->transform());
        // The hook returns the address of the HUD's own list, so later changes to that list are
        // seen.
        tm->hooks.hudTargets = [hud] { return &hud->List_Tutorial_Target; };
        tm->hooks.cashItemInit = [hud](int i) { hud->TutorialCashItemInit(i); };
    }
    if (pm) {
        // The search starts at the parent of popup_bg, so objects beside the background are found
        // too; without a background it starts at the popup manager itself.
        Transform* layer = pm->popup_bg ? pm->popup_bg->transform()->parent() : pm->transform();
        pm->List_Tutorial_Target = Targets(*tm, UIType::Popup, layer);
        tm->hooks.popupTargets = [pm] { return &pm->List_Tutorial_Target; };
        pm->hooks.isTutorial = [tm] { return tm->isTutorial; };
        pm->hooks.tutorialSkip = [tm] { tm->OnClick_Skip(); };
    }
    if (mm) {
        tm->MatchMgr = mm;
        mm->hooks.tutorialStart = [tm](int stage) { return tm->Tutorial_Start(stage, 0, 10); };
        mm->hooks.tutorialEnd = [tm] { tm->Tutorial_End(); };
        mm->hooks.isTutorial = [tm] { return tm->isTutorial; };
    }
    // Switched on last, so the manager does not wake before its fields and hooks are filled. Root
    // stays off, so the layer remains hidden.
    go->SetActive(true);
    return tm;
}
