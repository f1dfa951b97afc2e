/*
 * Builds the boot, logo and game scenes in code and registers a builder for each by name. Small
 * helpers make the sprites, labels and anchors that the scene builders put together. BuildGame
 * goes from managers and cameras to the screens and popups, then to GameManager and the stage, and
 * joins them with hooks, small lambdas that let one part call another without including it. The
 * stage-only switch and the extension list live in function-local statics that BuildGame reads, so
 * both must be set before the game scene is loaded.
 */
#include "game/GameScenes.h"

#include <algorithm>
#include <vector>

#include "core/FontManager.h"
#include "core/GameManager.h"
#include "core/Loading.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "core/boot/CameraResizer.h"
#include "core/boot/GoogleLogo.h"
#include "core/boot/Splash.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIAnchor.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "game/ServiceBindings.h"
#include "ui/screens/BoosterHUDScene.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "match/stage/StageScene.h"
#include "services/Native_Brige.h"
#include "services/consent/Agreement.h"
#include "services/consent/AgreementScene.h"
#include "platform/GameServiceStandIn.h"
#include "services/gameservices/GPGS_Manager.h"
#include "services/notifications/Notifier.h"
#include "ui/popups/Game_Center.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/MenuPopupScene.h"
#include "ui/popups/NoticePop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RankPop.h"
#include "ui/popups/RankPopScene.h"
#include "ui/popups/ShopPopupScene.h"
#include "ui/screens/StageHUDScene.h"
#include "ui/screens/StageListScene.h"
#include "ui/screens/TutorialScene.h"
#include "ui/garage/GarageScene.h"
#include "ui/screens/UI_CarPort.h"
#include "ui/screens/UI_Main.h"
#include "ui/screens/UI_ThreeMatch.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/screens/WorldMapScene.h"
#include "ui/widgets/UILocalize.h"

using namespace engine;

namespace {

// Returned by reference, so SetStageOnly writes the same flag that BuildGame reads. As a local
// static it is ready whenever it is first asked for, whatever the order of static initialisation.
bool& StageOnly() {
    static bool only = false;
    return only;
}

// The list outlives a scene, so each build of the game scene runs the same extensions again, in
// the order they were added.
std::vector<void (*)()>& Extensions() {
    static std::vector<void (*)()> list;
    return list;
}

// Switches the object off before the caller adds its first component. The caller must end with
// SetActive(true), after the last field is set, or the object stays off.
GameObject* Inactive(const std::string& name, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(false);
    return g;
}

// The sprite's object is active from the start, unlike those made by Inactive, so a sprite that
// should begin hidden has to be switched off by the caller. The position is local to the parent.
UISprite* AddSprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h,
                    Vector3 pos = {}, int depth = 0) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->localPosition = pos;
    auto* s = g->AddComponent<UISprite>();
    s->SetSpriteName(sprite);
    s->SetDimensions(w, h);
    s->depth = depth;
    return s;
}

// The font set here is a starting value: BuildGame ends with FontManager::FontSettingAll, which
// goes over the labels for the language in use.
UILabel* AddLabel(Transform* parent, const std::string& name, const std::string& text, float size, Vector3 pos,
                  int depth) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->localPosition = pos;
    auto* l = g->AddComponent<UILabel>();
    l->SetFont("Font/BMJUA_TTF");
    l->SetFontSize(size);
    l->SetText(text);
    l->depth = depth;
    return l;
}

// Children are placed relative to the anchor, so the sign of y follows the side: the title logo
// sits at -250, down from the top, and the progress bar at +170, up from the bottom.
UIAnchor* AddAnchor(Transform* parent, const std::string& name, UIAnchorSide side) {
    auto* g = GameObject::Create(name, parent);
    auto* a = g->AddComponent<UIAnchor>();
    a->side = side;
    return a;
}

// ---------------------------------------------------------------- boot and logo

void BuildBoot(Scene&) {
    auto* g = GameObject::Create("GoogleLogo");
    g->AddComponent<GoogleLogo>();
}

void BuildLogo(Scene&) {
    auto* ui = UIRoot::Create("UI Root");
    // Four units larger than the canvas each way, which leaves 2 to spare on each side when
    // centred.
    AddSprite(ui->transform(), "White", "ui_dim", UIRoot::manualWidth + 4, UIRoot::manualHeight + 4);
    auto* logo = AddSprite(ui->transform(), "Logo", "title_logo", 560, 203, {0, 40, 0}, 1);
    // Hidden from the start and handed to Splash as its googlelogo field, which is why Splash
    // itself is built inactive until that field is set.
    logo->gameObject->SetActive(false);
    auto* g = Inactive("Splash");
    auto* splash = g->AddComponent<Splash>();
    splash->googlelogo = logo->gameObject;
    g->SetActive(true);
}

// ---------------------------------------------------------------- the game scene

UI_Main* BuildTitle(Transform* uiRoot) {
    auto* g = Inactive("UI_Main", uiRoot);
    g->AddComponent<UIPanel>()->depth = 0;
    AddSprite(g->transform(), "titleBG", "title_bg", UIRoot::manualWidth, UIRoot::manualHeight);
    auto* top = AddAnchor(g->transform(), "Top_Anchor", UIAnchorSide::Top);
    AddSprite(top->transform(), "titleTxt", "title_logo", 560, 203, {0, -250, 0}, 2);
    auto* bottom = AddAnchor(g->transform(), "Bottom_Anchor", UIAnchorSide::Bottom);
    auto* barbg = AddSprite(bottom->transform(), "Progress_barbg", "ui_loading_bg", 480, 48, {0, 170, 0}, 3);
    auto* bar = AddSprite(bottom->transform(), "Progress_bar", "ui_loading_fill", 464, 32, {0, 170, 0}, 4);
    // The fill is 464 x 32 inside a 480 x 48 background, a margin of 8 on every side. It starts at
    // 0, empty; at 0.5 it would cover 232 units of the width.
    bar->type = UISpriteType::Filled;
    bar->fillDirection = FillMethod::Horizontal;
    bar->fillAmount = 0;
    auto* txt = AddLabel(bottom->transform(), "Porcess_txt", "", 34, {0, 230, 0}, 5);
    txt->SetEffect(TextEffect::Outline, Color{0.45f, 0.18f, 0.35f, 1});
    txt->ShrinkInto(460, 48);
    txt->gameObject->AddComponent<UILocalize>()->key = 1600;  // "Ready!" once the bar is full
    txt->gameObject->SetActive(false);                         // shown once the texts are read
    auto* btn = AddSprite(bottom->transform(), "titelbtn", "ui_button_green", 260, 90, {0, 300, 0}, 3);
    btn->gameObject->SetActive(false);

    // Added after the children, because the fields below point at them. Two are looked up by name,
    // so renaming "titleBG" or "titleTxt" above without changing Find here would dereference a
    // null result.
    auto* title = g->AddComponent<UI_Main>();
    title->m_GameState = GAMESTATE::Main;
    title->titleBG = g->transform()->Find("titleBG")->gameObject;
    title->Top_Anchor = top;
    title->titleTxt = top->transform()->Find("titleTxt")->gameObject;
    title->Bottom_Anchor = bottom;
    title->Progress_bar = bar;
    title->Progress_barbg = barbg;
    title->Porcess_txt = txt;
    title->titelbtn = btn->gameObject;
    g->SetActive(true);
    return title;
}

// Makes a full-screen root with a heading and a component of type Root, which the caller must name
// since no argument lets it be deduced. The root is switched on before its real content exists:
// BuildGame fills the map and the garage through their own builders later.
template <class Root>
Root* BuildPlaceholderRoot(Transform* uiRoot, const std::string& name, const std::string& heading) {
    auto* g = Inactive(name, uiRoot);
    g->AddComponent<UIPanel>()->depth = 0;
    AddSprite(g->transform(), "Background", "title_bg", UIRoot::manualWidth, UIRoot::manualHeight);
    AddSprite(g->transform(), "Frame", "ui_panel", 520, 220, {0, 0, 0}, 1);
    AddLabel(g->transform(), "Heading", heading, 48, {0, 0, 0}, 2);
    auto* root = g->AddComponent<Root>();
    g->SetActive(true);
    return root;
}

// ---------------------------------------------------------------- popups

// the popup manager, its dim background and the popups built so far (ui/popups/PopupScene)
void BuildPopups(Transform* uiRoot, bool full) {
    Popup_Manager* pm = PopupScene::Build(uiRoot);
    // the options and the small popups around them (ui/popups/MenuPopupScene); of those the
    // stage-only scene needs the booster's time machine alone
    MenuPopupScene::Build(pm, !full);
    // the coin shop, the reward popups and the offers (ui/popups/ShopPopupScene)
    if (full) ShopPopupScene::Build(pm);
}

// ---------------------------------------------------------------- the stage HUD

// the stage screen's HUD (ui/screens/StageHUDScene); StageHUDScene::BindMatch joins it to
// the stage controller once that is in the scene
UI_ThreeMatch* BuildStageHUD(Transform* uiRoot) { return StageHUDScene::BuildStageHUD(uiRoot); }

// ---------------------------------------------------------------- the map's stage list

// the stage list and the next-stage dock in the map's root (ui/screens/StageListScene)
void BuildStageList(UI_WorldMap* map, UI_Main* title, GameManager* gm) { StageListScene::Build(map, title, gm); }

// ---------------------------------------------------------------- the stage

// the board, its factories, the goals and the stage controller (match/stage/StageScene)
void BuildStage(GameManager* gm, UI_ThreeMatch* stageRoot) { StageScene::Build(gm, stageRoot ? stageRoot->transform() : nullptr); }

// The order of the steps carries the dependencies. The popup manager must exist before the
// rankings and popup hooks use it, GameManager before the stage is built around it, and the stage
// before anything binds to MatchManager::Instance. In a stage-only build map, garage and agreement
// are null, so code that uses them belongs under a check of full.
void BuildGame(Scene&) {
    // the stage-only scene leaves out the map, its stage list and side menu, the garage, the
    // shop, the rankings and the consent panel: a stage played from the start never opens them
    const bool full = !StageOnly();
    // device services and managers with no scene values
    GameObject::Create("Native_Brige")->AddComponent<Native_Brige>();
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    GameObject::Create("TableDataManager")->AddComponent<TableDataManager>();
    GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    ServiceBindings::Build();
    // This pointer and gpgs are kept because hooks further down capture them by value; the objects
    // have to live as long as those hooks may be called.
    auto* notifier = GameObject::Create("Notifier")->AddComponent<Notifier>();
    auto* gpgs = GameObject::Create("GPGS_Manager")->AddComponent<GPGS_Manager>();

    // cameras: the world (title and map) and the board
    auto* worldCamGo = GameObject::Create("WorldCamera");
    auto* worldCam = worldCamGo->AddComponent<Camera>();
    worldCam->depth = 0;
    // Clears the one bit of the UI layer and keeps the rest: if kUI were 5, bit 5 (value 32) would
    // be off. The board camera below uses the same mask, so neither draws the UI layer.
    worldCam->cullingMask = ~(1 << LayerMask::kUI);
    worldCam->orthographicSize = 5.68f;
    auto* matchCamGo = GameObject::Create("MatchCamera");
    auto* matchCam = matchCamGo->AddComponent<Camera>();
    // Between the world camera's 0 and the next whole depth, so the board is drawn after the
    // world.
    matchCam->depth = 0.5f;
    // the stage screen's backdrop: the camera paints its own view, our wall art behind the board
    matchCam->clearFlags = CameraClearFlags::SolidColor;
    matchCam->backgroundColor = Color::FromHex("e6d8ff");
    matchCam->cullingMask = ~(1 << LayerMask::kUI);
    matchCam->orthographicSize = 5.68f;
    matchCamGo->AddComponent<CameraResizer>();
    auto* backdrop = GameObject::Create("StageBackground", matchCamGo->transform());
    // The backdrop is a child of the board camera, so it moves with it; z = 100 puts it far along
    // the view, behind the board.
    backdrop->transform()->localPosition = {0, 0, 100};
    backdrop->transform()->localScale = {1.02f, 1.02f, 1};  // no hairline at the canvas edge
    auto* backdropSr = backdrop->AddComponent<SpriteRenderer>();
    backdropSr->SetSprite("stage_bg");
    backdropSr->sortingLayer = -1;  // under every board layer
    // The board camera and the world map root below both start switched off. GameManager receives
    // them as MatchCamera and m_WorldMap.
    matchCamGo->SetActive(false);

    auto* worldMap = GameObject::Create("WorldMap");
    worldMap->SetActive(false);

    auto* ui = UIRoot::Create("UI Root");
    UI_Main* title = BuildTitle(ui->transform());
    auto* map = full ? BuildPlaceholderRoot<UI_WorldMap>(ui->transform(), "UI_WorldMap", "World Map") : nullptr;
    auto* stage = BuildStageHUD(ui->transform());
    auto* garage = full ? BuildPlaceholderRoot<UI_CarPort>(ui->transform(), "UI_CarPort", "Food Trucks") : nullptr;
    auto* agreement = full ? AgreementScene::Build(ui->transform()) : nullptr;
    BuildPopups(ui->transform(), full);
    StageHUDScene::BuildStagePopups(stage);
    if (full) {
        GarageScene::Build(garage);
        // Needs the popup manager that BuildPopups has made. Only the full scene sets the showRank
        // and boardTouch hooks.
        auto* rank = RankPopScene::Build(Popup_Manager::INSTANCE());
        gpgs->hooks.showRank = [rank] { rank->ShowRank(); };
        // True marks the board as Switching and false puts it back to NotTouch.
        // MatchManager::Instance is read when the hook runs, not captured, because the stage is
        // built only further down.
        rank->hooks.boardTouch = [](bool on) {
            if (auto* mm = MatchManager::Instance) mm->m_TouchState = on ? TouchState::Switching : TouchState::NotTouch;
        };
        // the consent panel's links open the options' terms and privacy pages for reading
        agreement->hooks.openTerms = [] { Popup_Manager::INSTANCE()->Popup_Push(39); };
        agreement->hooks.openPrivacy = [] { Popup_Manager::INSTANCE()->Popup_Push(40); };
    }
    // Does nothing unless slot 10 exists, is filled and carries a Game_Center. The size test has
    // to come first, since indexing a shorter list would read past its end.
    gpgs->hooks.refreshServicePopup = [] {
        auto* pm = Popup_Manager::INSTANCE();
        if (pm->popup_list.size() > 10 && pm->popup_list[10])
            if (auto* center = pm->popup_list[10]->GetComponent<Game_Center>()) center->PopUpSetting();
    };
    // the side menu, the options and the game-service popup reach the service through these
    auto& links = MenuLinks::Get();
    // The links are held outside the scene's objects, so building the scene again replaces them
    // with lambdas on the new GPGS_Manager.
    links.showLeaderboardUI = [gpgs] { gpgs->ShowLeaderboardUI(); };
    links.showAchievementsUI = [gpgs] { gpgs->ShowAchievementsUI(); };
    links.loginGPGS = [gpgs] { gpgs->LoginGPGS(); };
    links.logoutGPGS = [gpgs] { gpgs->LogoutGPGS(); };
    // One entry for both directions: true opens the saved game to write it, false to read it,
    // under the same save name.
    links.openSavedGame = [gpgs](bool save) {
        gpgs->OpenSavedGame(GPGS_Manager::kSaveName,
                            save ? GPGS_Manager::SaveGameType::Save : GPGS_Manager::SaveGameType::Load, true,
                            LoadingType::Circle);
    };
    gpgs->hooks.popupIndex = [] { return Popup_Manager::INSTANCE()->popup_index; };
    // 33 is the notice popup's slot, the same one showNotice fills and pushes below; the two have
    // to change together.
    gpgs->hooks.noticeBusy = [] { return Popup_Manager::INSTANCE()->beforeindex == 33; };
    // Leaves quietly when slot 33 is missing, empty or has no NoticePop. Otherwise the index and
    // the text are set before the push, so the popup opens with its message in place.
    gpgs->hooks.showNotice = [](const std::string& text) {
        auto* pm = Popup_Manager::INSTANCE();
        auto* g = pm->popup_list.size() > 33 ? pm->popup_list[33] : nullptr;
        auto* notice = g ? g->GetComponent<NoticePop>() : nullptr;
        if (!notice) return;
        pm->popup_index = 33;
        notice->notice_setting(text, nullptr, "");
        pm->Popup_Push(33);
    };
    gpgs->hooks.showServiceScreen = [](bool achievements) { GameServiceStandIn::ShowScreen(achievements); };
    // These two hooks run the other way: the popup manager asks for, and clears, a flag that
    // GPGS_Manager owns.
    Popup_Manager::INSTANCE()->hooks.isShowingGPGSUI = [gpgs] { return gpgs->isShowingGPGSUI; };
    Popup_Manager::INSTANCE()->hooks.clearShowingGPGSUI = [gpgs] { gpgs->isShowingGPGSUI = false; };

    // the busy overlay, above every screen
    auto* loadingGo = Inactive("Loading", ui->transform());
    loadingGo->AddComponent<UIPanel>()->depth = 90;
    // The visible parts hang under a child of their own, so they can be hidden while the object
    // carrying the Loading component stays active.
    auto* overlay = GameObject::Create("root", loadingGo->transform());
    auto* dim = AddSprite(overlay->transform(), "Dim", "ui_dim", UIRoot::manualWidth + 4, UIRoot::manualHeight + 4);
    dim->SetColor({0, 0, 0, 0.45f});
    auto* circle = AddSprite(overlay->transform(), "loading1", "fx_ring", 96, 96, {}, 1);
    auto* icon = AddSprite(overlay->transform(), "loading2", "ui_coin", 96, 96, {}, 1);
    auto* loading = loadingGo->AddComponent<Loading>();
    loading->root = overlay;
    loading->loading1 = circle->gameObject;
    loading->loading2 = icon->gameObject;
    loadingGo->SetActive(true);

    // Stays inactive until the cameras, the screen roots and the hooks are set, so that start-up
    // code run by SetActive finds them.
    auto* gmGo = Inactive("GameManager");
    auto* gm = gmGo->AddComponent<GameManager>();
    gm->WorldCamera = worldCam;
    gm->MatchCamera = matchCam;
    gm->m_WorldMap = worldMap;
    // Filled by position: title, map, stage, garage. The second and fourth are null in a
    // stage-only build.
    gm->m_UIRootInfo = {title, map, stage, garage};
    gm->isPlayFromEditor = false;
    gm->isCheatMode = false;
    gm->hooks.initNotifications = [notifier] { notifier->InitNotifications(); };
    gm->hooks.reportProgress = [gpgs](const std::string& id, float p) { gpgs->ReportProgress(id, p); };
    gm->hooks.reportScore = [gpgs](const std::string& board, int64_t v) { gpgs->ReportScore(board, v); };
    gm->hooks.resetupPopups = [gpgs] { gpgs->TestResetupPopups(); };
    // GameData::hooks is static and survives the scene, so each build must set both entries again
    // to point at its own objects.
    GameData::hooks.isSignedIn = [gpgs] { return gpgs->bLogin; };
    // Counts at the time of the call, so it follows world data loaded after this point and gives 0
    // while the map is empty.
    GameData::hooks.worldStageCount = [gm] { return (int)gm->m_WorldData.m_DicMissionType.size(); };
    gmGo->SetActive(true);
    BuildStage(gm, stage);
    StageHUDScene::BindMatch(stage);
    // achievements and boards from the stage and its result
    if (auto* mm = MatchManager::Instance)
        mm->hooks.achievementCompare = [gm](int series, int value) { gm->GPGS_AchivenmentCompare(series, value); };
    // Slot 18 is checked for size, then for an object, then for the component; if one is missing,
    // the result popup's links are left unset.
    if (auto* pm = Popup_Manager::instance; pm && pm->popup_list.size() > 18 && pm->popup_list[18])
        if (auto* result = pm->popup_list[18]->GetComponent<GameResultPop>()) {
            result->link.leaderboard = [gm](int board, int value) { gm->GPGS_LeaderBoardUpdate(board, value); };
            result->link.achievement = [gm](int series, int value) { gm->GPGS_AchivenmentCompare(series, value); };
        }
    // Runs in both modes and after BuildStage, since it is handed the stage controller.
    MenuPopupScene::BindMatch(MatchManager::Instance);
    // the stage tutorial, above the stage screen and its popups
    TutorialScene::Build(ui->transform(), stage, Popup_Manager::INSTANCE(), MatchManager::Instance);
    // map is null without full, so these builders must stay under this test. They fill the root
    // that BuildPlaceholderRoot left with only a background and heading.
    if (full) {
        BuildStageList(map, title, gm);
        WorldMapScene::Build(map);
        MenuPopupScene::BuildSideMenu(map);
        ShopPopupScene::Bind(Popup_Manager::instance);
    }
    ServiceBindings::Bind(stage);
    // after the services: the boosters chain onto the ad manager's and the timers' hooks
    BoosterHUDScene::Bind(stage, MatchManager::Instance, MissionManager::Instance);
    // the makers' tools last, over everything the scene has built
    for (auto build : Extensions()) build();
    // every label of the scene follows the language's font from here on
    FontManager::FontSettingAll();
}

}  // namespace

// The flag holds for later loads until it is set again; changing it while a game scene is up does
// not alter that scene.
void GameScenes::SetStageOnly(bool only) { StageOnly() = only; }

// Duplicates are found by comparing function pointers, so two separate functions with the same
// body both run. The pointer must not be null, because BuildGame calls each entry without a check.
void GameScenes::AddExtension(void (*build)()) {
    auto& list = Extensions();
    if (std::find(list.begin(), list.end(), build) == list.end()) list.push_back(build);
}

// Only names and builders are handed over here; a builder runs when its scene is loaded.
// SetStageOnly and AddExtension may therefore still be called after this, as long as the load has
// not begun.
void GameScenes::RegisterAll() {
    SceneManager::Register(kBoot, BuildBoot);
    SceneManager::Register(kLogo, BuildLogo);
    SceneManager::Register(kGame, BuildGame);
}
