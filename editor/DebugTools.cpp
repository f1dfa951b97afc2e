/*
 * Builds the debug objects of the game scene in code and wires them to the game. A typed code
 * travels from the CodeField in the options popup through CheatStage::SubmitPassword to the panel,
 * and a reset reaches the screens through the static hooks set here. Build needs the UI root and
 * does nothing without it. It should run once the popups, the MatchManager and the stage HUD
 * exist, because the pieces attached to them are otherwise left out.
 */
#include "editor/DebugTools.h"

#include "core/GameManager.h"
#include "editor/CheatStage.h"
#include "editor/Cheat.h"
#include "editor/CodeField.h"
#include "editor/EditorManager.h"
#include "editor/EditorScene.h"
#include "editor/HUDFPS.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "match/stage/MatchManager.h"
#include "ui/popups/OptionPop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/StageItemManager.h"
#include "ui/screens/UI_ThreeMatch.h"
#include "ui/screens/WorldMapUI.h"

using namespace engine;

namespace {

const Color kPlum = Color::FromHex("3f2260");

UILabel* Text(Transform* parent, const std::string& name, const std::string& text, float size, Vector3 pos, int depth,
              Color color = kPlum) {
    auto* l = UITools::AddLabel(parent, text, size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetColor(color);
    return l;
}

UIButton* Button(Transform* parent, const std::string& name, const std::string& sprite, const std::string& text, float w,
                 Vector3 pos, int depth, std::function<void()> fn) {
    auto* b = UITools::AddButton(parent, name, sprite, w, 64, text, depth, std::move(fn));
    b->transform()->localPosition = pos;
    return b;
}

// the panel: over every screen and popup, closed by its button
CheatStage* BuildPanel(Transform* ui) {
    auto* g = UITools::AddChild(ui, "CheatStage");
    // Kept inactive while the parts are added, so the panel neither shows nor awakes half built;
    // the on-off switch at the end wakes it.
    g->SetActive(false);
    // One below the FPS panel's 96, so that label stays readable over the open panel.
    g->AddComponent<UIPanel>()->depth = 95;
    // the dim on the panel's own object, as the popups' background: it also takes every touch
    auto* dim = g->AddComponent<UISprite>();
    dim->SetSpriteName("ui_dim");
    // Slightly larger than the root's manual size, so the border is covered as well.
    dim->SetDimensions(UIRoot::manualWidth + 4, UIRoot::manualHeight + 4);
    dim->SetColor({0.09f, 0.03f, 0.16f, 0.8f});
    g->AddComponent<BoxCollider2D>();
    // The collider takes its size from the sprite, so this has to come after SetDimensions.
    dim->ResizeCollider();
    auto* frame = UITools::AddSprite(g->transform(), "ui_popup", 1, 540, 460, UISpriteType::Sliced);
    frame->gameObject->name = "Frame";
    auto* panel = g->AddComponent<CheatStage>();
    Text(g->transform(), "Title", "Debug tools", 40, {0, 170, 0}, 3);
    auto* info = Text(g->transform(), "Info",
                      "Reset progress puts gold, stars, boosters, stage\nrecords and offers back to a fresh install's.", 21,
                      {0, 80, 0}, 3);
    info->SetOverflow(UILabelOverflow::ResizeHeight);
    info->SetDimensions(490, 60);
    // The callback keeps a plain pointer to the panel; that holds because the button is a child of
    // the panel's own object and goes with it.
    Button(g->transform(), "ResetButton", "ui_button", "Reset progress", 320, {0, -20, 0}, 3, [panel] { panel->OnClickReSet(); });
    panel->StatusText = Text(g->transform(), "Status", "", 20, {0, -90, 0}, 3, Color::FromHex("7a2c5e"));
    // A long message shrinks into 480 by 26 and so stays inside the 540-wide frame.
    panel->StatusText->ShrinkInto(480, 26);
    Button(g->transform(), "CloseButton", "ui_button_green", "Close", 220, {0, -160, 0}, 3, [panel] { panel->OnClickClose(); });
    // awoken now, so the code field finds the panel while it is closed
    g->SetActive(true);
    g->SetActive(false);
    return panel;
}

void BuildCodeField() {
    auto* pm = Popup_Manager::INSTANCE();
    // The options popup is looked for at index 1. The size test has to come before the access; a
    // shorter list, an empty slot or a different popup there simply means no code field.
    if (!pm || pm->popup_list.size() <= 1 || !pm->popup_list[1]) return;
    auto* pop = pm->popup_list[1]->GetComponent<OptionPop>();
    if (!pop) return;
    auto* box = UITools::AddSprite(pm->popup_list[1]->transform(), "ui_panel", 3, 280, 50, UISpriteType::Sliced);
    box->gameObject->name = "CheatObj";
    box->transform()->localPosition = {0, -395, 0};
    box->gameObject->AddComponent<BoxCollider2D>();
    box->ResizeCollider();
    auto* field = box->gameObject->AddComponent<CodeField>();
    field->frame = box;
    field->label = Text(box->transform(), "Code", "", 22, {0, 2, 0}, 4);
    field->onSubmit = [](const std::string& code) { CheatStage::SubmitPassword(code); };
    // The field starts hidden, and CheatObj is the popup's handle on it.
    pop->CheatObj = box->gameObject;
    box->gameObject->SetActive(false);
}

}  // namespace

void DebugTools::Build() {
    auto* ui = UIRoot::Find();
    if (!ui) return;
    auto* gm = GameManager::Instance;
    // Without a GameManager this is false. It decides only what is visible at first: the reset
    // panel and the code field are built either way.
    bool debug = gm && gm->isCheatMode;

    GameObject::Create("Cheat")->AddComponent<Cheat>();

    auto* fpsPanel = UITools::AddPanel(ui->transform(), "HUDFPS", 96);
    auto* fps = Text(fpsPanel->transform(), "FPS", "", 20, {-250, 540, 0}, 1, Color::FromHex("ffe14d"));
    fps->SetEffect(TextEffect::Outline, Color::black(), {2, 2});
    fps->gameObject->AddComponent<HUDFPS>();
    fpsPanel->gameObject->SetActive(debug);

    BuildPanel(ui->transform());
    // The HUD is looked up on each call instead of being captured, so the hook outlives it; a
    // result of 0 makes the reset fall back to 4 covers.
    CheatStage::coverCount = [] {
        auto* hud = GameObject::FindObjectOfType<UI_ThreeMatch>(true);
        return hud ? (int)hud->CashItemCovers.size() : 0;
    };
    // Both screens are looked up at the moment of the reset, so either may be absent.
    CheatStage::afterReset = [] {
        if (auto* list = StageItemManager::Instance) list->Init();
        if (auto* map = WorldMapUI::instance) {
            map->GoldRefresh();
            map->GiftBoxStarRefresh();
            map->BankCoinRefresh();
        }
    };
    BuildCodeField();

    // the stage HUD's way into the editor, on the same stage and set
    if (auto* mm = MatchManager::Instance) {
        mm->hooks.goToEditor = [](int stage, int set) {
            // The request is stored before the load, so it is waiting when the editor scene
            // starts. A stage below 1 becomes 1: stage 0 with set 2 asks for stage 1, set 2.
            EditorManager::SetRequest({stage < 1 ? 1 : stage, set, ""});
            SceneManager::LoadScene(EditorScene::kName);
        };
        if (auto* hud = GameObject::FindObjectOfType<UI_ThreeMatch>(true)) {
            auto* b = Button(hud->transform(), "EditorButton", "ui_button", "Editor", 120, {252, 286, 0}, 30,
                             [] {
                                 // Fetches the manager at click time instead of keeping mm, which
                                 // may be gone by then.
                                 if (auto* m = MatchManager::Instance) m->GoToEditor();
                             });
            // Also shown outside debug mode when the stage was started from the editor, which
            // leaves a way back.
            b->gameObject->SetActive(debug || (gm && gm->isPlayFromEditor));
        }
    }
}
