/*
 * Builds the ranking popup's object tree in code and hands the finished parts to RankPop through
 * its public pointers. Build makes the frame, title, exit cross, loading ring, scroll list and the
 * player's own row, but no board rows. Those come later from RowTemplate, a prefab whose function
 * runs BuildRow for a given parent, so RankPop can draw them from the object pool. Positions are
 * local to each part's parent, which is why the list's children are placed relative to its centre.
 */
#include "ui/popups/RankPopScene.h"

#include "core/Prefab.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIDragScrollView.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UITools.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RankItem.h"
#include "ui/popups/RankPop.h"

using namespace engine;
using PopupScene::kGold;
using PopupScene::kPlum;


namespace {

constexpr int kSlot = 47;
// The list's centre follows from its top and height: 400 - 640 / 2 = 80. At a pitch of 100 it
// shows 6.4 rows at a time.
constexpr float kRowPitch = 100, kListTop = 400, kListHeight = 640, kListY = kListTop - kListHeight / 2;

UILabel* Text(Transform* parent, const std::string& name, float size, Vector3 pos, int depth, Color color,
              TextAlignment align = TextAlignment::Center) {
    auto* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetAlignment(align);
    l->SetColor(color);
    return l;
}

// one row: the card, a medal or the rank, the picture, the name and the score
GameObject* BuildRow(Transform* parent) {
    auto* card = PopupScene::Sprite(parent, "RankItem", "ui_panel", 540, 90, {}, 2, true);
    GameObject* g = card->gameObject;
    auto* item = g->AddComponent<RankItem>();
    item->medalSprite = PopupScene::Sprite(g->transform(), "Medal", "ui_rank_goldmedal", 64, 64, {-225, 0, 0}, 3);
    // Shares the medal's spot at x = -225, since RankItem::Init shows only one of the two.
    item->userRank = Text(g->transform(), "Rank", 34, {-225, 2, 0}, 3, kPlum);
    item->userImage = PopupScene::Sprite(g->transform(), "Picture", "", 64, 64, {-150, 0, 0}, 3);
    item->userName = Text(g->transform(), "Name", 28, {0, 14, 0}, 3, kPlum);
    item->userName->pivot = UIPivot::Left;
    // With a left pivot the name runs rightward from -105, just past the picture, whose right edge
    // is at -150 + 32 = -118.
    item->userName->transform()->localPosition = {-105, 14, 0};
    item->userScore = Text(g->transform(), "Score", 24, {-105, -18, 0}, 3, {0.55f, 0.35f, 0.1f, 1});
    item->userScore->pivot = UIPivot::Left;
    return g;
}

}  // namespace

const Prefab& RankPopScene::RowTemplate() {
    // A function-local static is made on the first call and lasts until the program ends, so the
    // address that Build stores in the popup stays valid.
    static const Prefab row{"RankItem", [](Transform* parent) {
                                GameObject* g = BuildRow(parent);
                                return g;
                            }};
    return row;
}

RankPop* RankPopScene::Build(Popup_Manager* pm) {
    GameObject* g = PopupScene::MakePopup(pm, kSlot, "RankPop", PopupScene::Closer::Child);
    Transform* t = g->transform();
    auto* pop = g->AddComponent<RankPop>();
    pop->increasingRate = 40;
    // The height starts at 0 because RankPop grows it up to kFullHeight once the rows are ready.
    pop->backgroundImage = PopupScene::Sprite(t, "Background", "ui_popup", 600, 0, {0, -20, 0}, 0, true);

    auto* title = UITools::AddChild(t, "Title");
    PopupScene::Sprite(title->transform(), "Ribbon", "ui_ribbon", 460, 112, {0, 470, 0}, 4, true);
    pop->titleText = Text(title->transform(), "TitleText", 40, {0, 478, 0}, 5, Color::white());
    pop->titleText->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    pop->title = title;

    auto* cross = PopupScene::Sprite(t, "Exit", "ui_close", 84, 84, {270, 440, 0}, 8);
    cross->gameObject->AddComponent<UIButton>()->onClick.push_back([pop] {
        // The press counts only while ButtonsLive answers true; it then takes the same path as the
        // back button.
        if (pop->ButtonsLive()) pop->BackButtonClick();
    });
    pop->exit = cross->gameObject;

    auto* loading = UITools::AddChild(t, "Loading");
    PopupScene::Sprite(loading->transform(), "Ring", "fx_ring", 96, 96, {}, 6);
    pop->loading = loading;

    auto* content = UITools::AddChild(t, "Content");
    content->SetActive(false);  // shown once the rows are in
    pop->content = content;
    // the list: a clipped panel that scrolls, its rows under a grid
    auto* listGo = UITools::AddChild(content->transform(), "RankScroll");
    listGo->transform()->localPosition = {0, kListY, 0};
    auto* panel = listGo->AddComponent<UIPanel>();
    // One step above the slot's depth, so the list's own panel ranks over the popup's frame.
    panel->depth = PopupScene::SlotDepth(kSlot) + 1;
    panel->clipping = UIClipping::SoftClip;
    panel->SetBaseClipRegion(0, 0, 560, kListHeight);
    auto* sv = listGo->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    sv->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;
    pop->rankScroll = sv;
    // The drag area sits beside the list rather than under it, so it stays put while the rows
    // scroll. Its collider matches the 560 by 640 clip region, so a drag can also start in the
    // gaps between rows.
    auto* drag = UITools::AddChild(content->transform(), "DragArea");
    drag->transform()->localPosition = {0, kListY, 0};
    drag->AddComponent<BoxCollider2D>()->size = {560, kListHeight};
    drag->AddComponent<UIDragScrollView>()->scrollView = sv;
    auto* gridGo = UITools::AddChild(listGo->transform(), "Grid");
    // The first row's centre lies half a pitch under the top edge: 320 - 50 = 270. Its card, 90
    // high, then spans 225 to 315 and is not cut by the clip at 320.
    gridGo->transform()->localPosition = {0, kListHeight / 2 - kRowPitch / 2, 0};
    auto* grid = gridGo->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellWidth = 540;
    grid->cellHeight = kRowPitch;
    grid->pivot = UIPivot::Top;
    pop->rankScrollGrid = grid;
    pop->rowTemplate = &RowTemplate();

    // the player's own row under the list
    auto* mine = PopupScene::Sprite(content->transform(), "LocalUser", "ui_panel", 560, 100, {0, -370, 0}, 2, true);
    mine->SetColor({1, 0.92f, 0.6f, 1});
    pop->localUserRank = Text(mine->transform(), "Rank", 32, {-230, 2, 0}, 3, kPlum);
    pop->localUserImage = PopupScene::Sprite(mine->transform(), "Picture", "ui_mascot", 68, 68, {-155, 0, 0}, 3);
    pop->localUserName = Text(mine->transform(), "Name", 28, {-110, 14, 0}, 3, kPlum);
    pop->localUserName->pivot = UIPivot::Left;
    pop->localUserScore = Text(mine->transform(), "Score", 26, {-110, -18, 0}, 3, kGold);
    pop->localUserScore->pivot = UIPivot::Left;
    pop->localUserScore->SetEffect(TextEffect::Outline, kPlum, {1.5f, 1.5f});
    return pop;
}
