/*
 * Builds the map's scrolling stage list, the next-stage dock and two popups out of plain widgets,
 * then connects them to the rest of the game. Build runs the whole job: the list and the dock are
 * assembled under inactive roots, and a root is switched on only once the fields set here are
 * filled. The small helpers at the top create and place single widgets, and the larger builders
 * combine them and hand the pieces to the components that drive them. The hooks are set last;
 * those that read the list find it through StageItemManager::Instance at call time, so they have
 * an answer even when there is no list.
 */
#include "ui/screens/StageListScene.h"

#include <functional>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UIButton.h"
#include "engine/UIDragScrollView.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "engine/UIWrapContent.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/SpecialMissionPop.h"
#include "ui/popups/Special_Gift.h"
#include "ui/screens/DirectPlayUI.h"
#include "ui/screens/GoldBox.h"
#include "ui/screens/OpenGoldBox.h"
#include "ui/screens/StageItem.h"
#include "ui/screens/StageItemLien.h"
#include "ui/screens/StageItemManager.h"
#include "ui/screens/UI_Main.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/widgets/UIBurst.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace StageListScene {

namespace {

// Outline colour that Label gives to the list's and the dock's texts; the popups use kPlum
// instead.
const Color kInk{0.23f, 0.11f, 0.36f, 1};

// An empty object for grouping; pos is relative to the parent, as in the other helpers here.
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

// The text starts empty and is filled in later through the pointer the caller keeps. ResizeFreely
// lets the widget grow with that text, so no size has to be chosen here.
UILabel* Label(Transform* parent, const std::string& name, float size, Vector3 pos, int depth) {
    UILabel* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetOverflow(UILabelOverflow::ResizeFreely);
    l->SetEffect(TextEffect::Outline, kInk, {2, 2});
    return l;
}

// Makes a widget a handle for scrolling sv. ResizeCollider fits the collider to the present size
// at once, and the flag is there for later size changes.
void Draggable(UIWidget* w, UIScrollView* sv) {
    w->gameObject->AddComponent<BoxCollider2D>();
    w->autoResizeBoxCollider = true;
    w->ResizeCollider();
    w->gameObject->AddComponent<UIDragScrollView>()->scrollView = sv;
}

// one stage button: the disc, its number, the lock cover, three stars and a gold box
StageItem* BuildButton(Transform* row, int column, UIScrollView* sv) {
    // Columns 0 to 3 land at x = -240, -80, 80 and 240, which centres the four discs on the row.
    // kRowPitch serves as the column spacing too, so changing it moves the buttons sideways as
    // well.
    auto* disc = Sprite(row, "Stage" + std::to_string(column), "map_stage_open", 110, 110,
                        {-240 + kRowPitch * column, 16, 0}, 2);
    Transform* t = disc->transform();
    auto* button = disc->gameObject->AddComponent<UIButton>();
    // A drag that begins on a button must scroll the list as well, so the disc passes its drags to
    // the same scroll view as the row behind it.
    disc->gameObject->AddComponent<UIDragScrollView>()->scrollView = sv;
    auto* item = disc->gameObject->AddComponent<StageItem>();
    // The callback keeps a plain pointer, which is enough because the button and the item sit on
    // the same object.
    button->onClick.push_back([item] { item->OnStageStartButtonClick(); });

    // The cover lies at depth 3, over the disc but under the number at 6, so a locked stage still
    // shows its number. The padlock is a child of the cover and disappears with it.
    auto* cover = Sprite(t, "Cover", "map_stage_locked", 110, 110, {0, 0, 0}, 3);
    Sprite(cover->transform(), "Lock", "ui_lock", 34, 34, {36, -30, 0}, 7);
    item->m_Cover = cover->gameObject;
    item->m_StageNum = Label(t, "Num", 40, {0, 2, 0}, 6);

    // The middle star sits 4 units higher than the outer two. The empty slots stay visible at
    // depth 4, and the earned stars lie over them at depth 5, hidden at first. They are pushed
    // from left to right, so m_Stars[0] is the left one.
    const Vector3 starAt[3] = {{-34, -62, 0}, {0, -58, 0}, {34, -62, 0}};
    for (int i = 0; i < 3; ++i) Sprite(t, "Slot" + std::to_string(i), "ui_star_empty", 30, 30, starAt[i], 4);
    for (int i = 0; i < 3; ++i) {
        auto* star = Sprite(t, "Star" + std::to_string(i), "ui_star", 32, 32, starAt[i], 5);
        star->gameObject->SetActive(false);
        item->m_Stars.push_back(star->gameObject);
    }

    // the box has a panel of its own, so it can leave the list's clipping when it opens
    auto* box = Sprite(t, "GoldBox", "map_goldbox", 50, 50, {42, 40, 0}, 8);
    box->gameObject->AddComponent<UIPanel>()->depth = kBoxDepth;
    box->gameObject->AddComponent<WidgetAnimator>()->controller = GoldBox::Controller();
    auto* goldBox = box->gameObject->AddComponent<GoldBox>();
    // The opened box is a child of the closed one, so it can show only while the closed box's
    // object is active. Hiding or moving the closed box takes the opened one along.
    auto* opened = Sprite(box->transform(), "OpenGoldBox", "map_goldbox_open", 60, 60, {0, 4, 0}, 8);
    opened->gameObject->AddComponent<UIPanel>()->depth = kBoxDepth;
    opened->gameObject->AddComponent<OpenGoldBox>();
    opened->gameObject->SetActive(false);
    goldBox->OpenGoldBox = opened->gameObject;
    box->gameObject->SetActive(false);
    item->m_GoldBox = goldBox;
    return item;
}

// Hung under the scrolled panel by BuildList, beside the grid and the marker, so the burst shares
// their coordinates.
ParticleSystem* BuildArrivedEffect(Transform* parent) { return UIBurst::Build(parent, "ArrivedEffect", {}); }

// Builds the list while its root is inactive and returns it that way; Build activates it once the
// manager's fields are set. Adding the manager to an active root would let it start without its
// rows and panel.
StageItemManager* BuildList(Transform* mapRoot) {
    GameObject* root = Child(mapRoot, "StageList", {0, kListY, 0});
    root->SetActive(false);
    auto* list = root->AddComponent<StageItemManager>();

    GameObject* svGo = Child(root->transform(), "ScrollView");
    auto* panel = svGo->AddComponent<UIPanel>();
    panel->depth = kListDepth;
    panel->clipping = UIClipping::SoftClip;
    panel->SetBaseClipRegion(0, 0, 640, 800);
    auto* sv = svGo->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    sv->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;

    // drags on the list where no row stands (above the first one) still scroll it
    GameObject* drag = Child(root->transform(), "DragArea", {0, 100, 0});
    drag->AddComponent<BoxCollider2D>()->size = {640, 800};
    drag->AddComponent<UIDragScrollView>()->scrollView = sv;

    // spans the list from above the first row to the last row, for the scroll bounds
    auto* span = Sprite(svGo->transform(), "Span", "", 640, 1, {0, kGridY + 200, 0}, 0);
    span->pivot = UIPivot::Top;
    // and a little room under the last row, so its stars clear the dock's rail
    Sprite(svGo->transform(), "EndPad", "", 640, 1, {0, kGridY - kRowPitch * 74 - kRowPitch / 2 - 30, 0}, 0);

    GameObject* grid = Child(svGo->transform(), "Grid", {0, kGridY, 0});
    auto* wrap = grid->AddComponent<UIWrapContent>();
    // Rows run downward, so their indices go from 0 to -74. That makes 75 rows of four, which is
    // the 300 stages; a different stage count needs a new minIndex and a new EndPad position.
    wrap->itemSize = (int)kRowPitch;
    wrap->minIndex = -74;
    wrap->maxIndex = 0;
    // The view is 800 high and shows five rows of 160 at a time, so the eight row objects leave
    // three to spare for wrapping round while the list scrolls.
    for (int r = 0; r < kRows; ++r) {
        GameObject* rowGo = Child(grid->transform(), "Row" + std::to_string(r), {0, -kRowPitch * r, 0});
        auto* row = rowGo->AddComponent<StageItemLien>();
        // The path strip fills the whole row at depth 0, behind the buttons, so the gaps between
        // discs can be dragged too.
        Draggable(Sprite(rowGo->transform(), "Path", "map_path_row", 640, kRowPitch, {0, 0, 0}, 0), sv);
        // Items follow the column order, and the rows are pushed from top to bottom, so a position
        // in these vectors matches the place on screen at the start.
        for (int c = 0; c < 4; ++c) row->Items.push_back(BuildButton(rowGo->transform(), c, sv));
        list->m_NewStageItemLiens.push_back(row);
    }

    // the marker: a pin leaning on the upper left of the button it is parented to, clear of
    // the stars of the row above
    GameObject* marker = Child(svGo->transform(), "MyCharacter");
    // Depth 20 puts the pin over the number and the padlock, which lie at 6 and 7 in the list's
    // panel.
    auto* pin = Sprite(marker->transform(), "Pin", "map_marker", 60, 75, {-44, 44, 0}, 20);
    pin->transform()->localRotationZ = -18;
    marker->SetActive(false);

    list->m_ScrollView = sv;
    list->m_WrapContent = wrap;
    list->m_SpringPnael = panel;
    list->m_MyCharacter = marker;
    list->m_Widget = span;
    list->arrivedeffect = BuildArrivedEffect(svGo->transform());
    return list;
}

// The dock's three panels take depths 4, 5 and 6, so sky, story strip and play button stack in
// that order, over the list at 2 and its gold boxes at 3. worldCam may be null when there is no
// game manager.
DirectPlayUI* BuildDock(Transform* mapRoot, Camera* worldCam) {
    GameObject* root = Child(mapRoot, "DirectPlay", {0, kDockY, 0});
    root->SetActive(false);
    auto* dock = root->AddComponent<DirectPlayUI>();
    dock->cam = worldCam;

    auto* sky = UITools::AddPanel(root->transform(), "SkyParallaxPanel", 4);
    Sprite(sky->transform(), "Sky", "map_sky", 1024, 250, {0, -205, 0}, 0);
    Sprite(sky->transform(), "Rail", "map_dock_rail", 640, 28, {0, -68, 0}, 1);

    auto* story = UITools::AddPanel(root->transform(), "StoryScrollPanel", 5);
    story->transform()->localPosition = {0, -200, 0};
    story->clipping = UIClipping::SoftClip;
    story->SetBaseClipRegion(0, 0, 640, 210);
    auto* strip = story->gameObject->AddComponent<UIScrollView>();
    strip->movement = UIScrollView::Movement::Horizontal;
    const int pages = 4;
    // the pages' span, so the strip can rest on its first and its last page
    auto* span = Sprite(story->transform(), "Span", "", DirectPlayUI::kStoryPageWidth * (pages - 1) + 640, 1,
                        {-320, 0, 0}, 0);
    span->pivot = UIPivot::Left;
    for (int i = 0; i < pages; ++i) {
        GameObject* page = Child(story->transform(), "Page" + std::to_string(i), {DirectPlayUI::kStoryPageWidth * i, 0, 0});
        // The card is shifted to the left and ends at x = 20, which leaves the right side of the
        // dock free for the play button around x = 200.
        Draggable(Sprite(page->transform(), "Card", "Theme" + std::to_string(i + 1), 320, 200, {-140, -4, 0}, 1), strip);
        GameObject* lock = Child(page->transform(), "Lock");
        // Page 0 gets an empty lock object as well, so lockObjects is indexed by page.
        // lockStarLabel has no entry for page 0, so the label of page i is at i - 1.
        dock->lockObjects.push_back(lock);
        if (i == 0) continue;  // the first page is open from the start
        auto* dim = Sprite(lock->transform(), "Dim", "ui_dim", 320, 200, {-140, -4, 0}, 2);
        dim->SetColor({0.16f, 0.08f, 0.3f, 0.55f});
        Sprite(lock->transform(), "Padlock", "ui_lock", 64, 64, {-140, 24, 0}, 3);
        Sprite(lock->transform(), "Star", "ui_star", 34, 34, {-186, -50, 0}, 3);
        auto* need = Label(lock->transform(), "Stars", 30, {-120, -50, 0}, 4);
        dock->lockStarLabel.push_back(need);
    }

    auto* play = UITools::AddPanel(root->transform(), "PlayPanel", 6);
    dock->nextLevelLabel = Label(play->transform(), "NextLevel", 56, {200, -150, 0}, 2);  // set when the map shows
    auto* button = Sprite(play->transform(), "PlayButton", "new_picon_44", 104, 104, {200, -245, 0}, 1);
    dock->playButton = button->gameObject->AddComponent<UIButton>();
    dock->playButton->onClick.push_back([dock] { dock->PlayDirectly(); });

    dock->playPanel = play->gameObject;
    dock->skyParallaxPanel = sky->gameObject;
    dock->storyScrollPanel = story->gameObject;
    return dock;
}

// Find may come back empty for either name, and that one is then passed over. The objects are only
// switched off, not destroyed.
void BuildFrame(Transform* mapRoot) {
    // the placeholder root's frame and heading give way to the map's HUD (WorldMapScene)
    for (const char* old : {"Frame", "Heading"})
        if (Transform* t = mapRoot->Find(old)) t->gameObject->SetActive(false);
}

// ---- the list's two popups

const Color kPlum = Color::FromHex("3f2260");
const Color kGold = Color::FromHex("ffcc1a");

// With wrap above 0 the width is fixed and the height grows with the text, starting at 1.25 times
// the font size, so size 28 starts 35 high. With wrap 0 the label takes the width its text needs.
UILabel* PopupLabel(Transform* parent, const std::string& name, float size, Vector3 pos, int depth, Color color,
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

// The title sits 8 above the ribbon's centre. Depths 4 and 5 keep both over the popup's frame and
// card; the text is left for the popup to set through the returned label.
UILabel* Ribbon(Transform* parent, float y, float width) {
    Sprite(parent, "Ribbon", "ui_ribbon", width, 112, {0, y, 0}, 4, UISpriteType::Sliced);
    auto* title = PopupLabel(parent, "Title", 40, {0, y + 8, 0}, 5, Color::white());
    title->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    return title;
}

// a candy button whose handler runs only while the popup's buttons are live; returns its label
UILabel* PopupButton(Transform* parent, const std::string& name, float w, Vector3 pos, BackClickPop* owner,
                     std::function<void()> handler) {
    auto* face = Sprite(parent, name, "ui_button_green", w, 96, pos, 6, UISpriteType::Sliced);
    auto* label = PopupLabel(face->transform(), "Label", 36, {0, 4, 0}, 7, Color::white());
    label->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    // ButtonsLive is asked at each click, not while building, so a tap during a time when the
    // popup refuses input does nothing. The handler is copied into the callback and lives as long
    // as the button.
    face->gameObject->AddComponent<UIButton>()->onClick.push_back([owner, handler] {
        if (owner->ButtonsLive()) handler();
    });
    return label;
}

// No amount is passed in here: the list's setGiftGold hook, set in Build, stores it in the static
// Special_Gift::Gold.
void BuildGiftPopup(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 9, "Special_Gift", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<Special_Gift>();
    Sprite(t, "Frame", "ui_popup", 480, 520, {0, -10, 0}, 0, UISpriteType::Sliced);
    Sprite(t, "Card", "ui_panel", 400, 230, {0, 55, 0}, 1, UISpriteType::Sliced);
    pop->title = Ribbon(t, 235, 400);
    Sprite(t, "Box", "map_goldbox_open", 150, 150, {0, 90, 0}, 2);
    pop->gold_label = PopupLabel(t, "gold_label", 54, {0, -5, 0}, 3, kGold);
    pop->gold_label->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    pop->info = PopupLabel(t, "info", 28, {0, -105, 0}, 3, kPlum, 380);
    pop->btn = PopupButton(t, "OKButton", 240, {0, -200, 0}, pop, [pop] { pop->OkButtonClick(); });
}

void BuildSpecialMissionPopup(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, 26, "SpecialMissionPop", PopupScene::Closer::Parent);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<SpecialMissionPop>();
    Sprite(t, "Frame", "ui_popup", 560, 780, {0, -10, 0}, 0, UISpriteType::Sliced);
    pop->titletxt = Ribbon(t, 360, 440);
    pop->Missionbg = Sprite(t, "Missionbg", "Theme1", 448, 280, {0, 175, 0}, 1);
    pop->subtitletxt = PopupLabel(t, "subtitletxt", 28, {0, 8, 0}, 3, kPlum, 460);
    for (int i = 0; i < 4; ++i) {
        // The four levels stand at x = -120, -40, 40 and 120. As with the stage stars, the filled
        // ones lie over empty slots and are pushed from left to right.
        Vector3 at{-120.f + 80 * i, -70, 0};
        Sprite(t, "Slot" + std::to_string(i), "ui_star_empty", 56, 56, at, 2);
        pop->missionlevel.push_back(Sprite(t, "Level" + std::to_string(i), "ui_star", 60, 60, at, 3));
    }
    GameObject* truck = Child(t, "Truck", {0, -190, 0});
    // The scale is on the holder, so the picture keeps its 256 by 192 size and appears at about
    // 179 by 134. lastmission takes the same place, and the popup gets a pointer to each.
    truck->transform()->localScale = {0.7f, 0.7f, 1};
    pop->missiontruck = Sprite(truck->transform(), "missiontruck", "0", 256, 192, {0, 0, 0}, 2);
    pop->lastmission = Sprite(t, "lastmission", "ui_gift_open", 160, 160, {0, -190, 0}, 2);
    pop->buttontxt = PopupButton(t, "PlayButton", 260, {0, -320, 0}, pop, [pop] { pop->PlayButtonClick(); });
    auto* cross = Sprite(t, "Close", "ui_close", 84, 84, {250, 350, 0}, 8);
    // The cross has no label, so it does not go through PopupButton and has to repeat the
    // ButtonsLive check itself.
    cross->gameObject->AddComponent<UIButton>()->onClick.push_back([pop] {
        if (pop->ButtonsLive()) pop->ExitButtonClick();
    });
}

}  // namespace

// Without a map nothing is built. A missing title or game manager only leaves its own hooks unset.
// Popup_Manager::instance must already exist by now, or the two popups and the manager's hooks are
// left out.
void Build(UI_WorldMap* map, UI_Main* title, GameManager* gm) {
    if (!map) return;
    Transform* mapRoot = map->transform();
    StageItemManager* list = BuildList(mapRoot);
    DirectPlayUI* dock = BuildDock(mapRoot, gm ? gm->WorldCamera : nullptr);
    BuildFrame(mapRoot);
    // From here on the two components can run, so anything they need at start has to be set above
    // this point.
    list->gameObject->SetActive(true);
    dock->gameObject->SetActive(true);

    if (title) {
        // The hooks ask for Instance on each call instead of holding the list pointer from above;
        // with no list, the counts come back as 0.
        title->hooks.stageListInit = [] {
            if (StageItemManager::Instance) StageItemManager::Instance->Init();
        };
        title->hooks.totalNowStage = [] { return StageItemManager::Instance ? StageItemManager::Instance->TotalnowStage : 0; };
    }
    if (gm)
        gm->hooks.setNowPlayStage = [](int index) {
            // Stored as stage number minus 1: stage 13 arrives as 12, and isNewStage then holds
            // while exactly 12 stages are cleared.
            if (StageItemManager::Instance) StageItemManager::Instance->nowplaystage = index;
        };
    list->hooks.popupPush = [](int index) {
        // Looked up at the time of the push, so a request without a popup manager is simply
        // dropped.
        if (auto* pm = Popup_Manager::instance) pm->Popup_Push(index);
    };
    list->hooks.setGiftGold = [](int gold) { Special_Gift::Gold = gold; };
    if (auto* pm = Popup_Manager::instance) {
        BuildGiftPopup(pm);
        BuildSpecialMissionPopup(pm);
        pm->hooks.currentPart = [] { return StageItemManager::Instance ? StageItemManager::Instance->CurrentPart : 0; };
        pm->hooks.totalNowStage = [] { return StageItemManager::Instance ? StageItemManager::Instance->TotalnowStage : 0; };
        pm->hooks.stageStartSetting = [] {
            // The stars come from the list's own rewardstar, so that must be stored before the
            // popup manager fires this hook.
            if (auto* l = StageItemManager::Instance) l->StageSartSetting(l->rewardstar);
        };
    }
    // The list's count comes first; without a list the saved game's CurrentStage is used, and 0
    // when there is no game manager either.
    GameData::hooks.mapCurrentStage = [] {
        if (StageItemManager::Instance) return StageItemManager::Instance->CurrentStage;
        return GameManager::Instance ? GameManager::Instance->m_GameData.CurrentStage : 0;
    };
}

}  // namespace StageListScene
