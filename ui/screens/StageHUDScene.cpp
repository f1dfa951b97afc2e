/*
 * Builds the stage screen's widget tree in code, then joins it to the stage controller through
 * function hooks. BuildStageHUD makes the objects and stores their pointers in the UI_ThreeMatch
 * fields, BuildStagePopups keeps the popup pointers in hud->m_StagePopups, and BindMatch reads
 * both to fill the closures of the two sides. That is also the order to call them in, since
 * BindMatch copies the popup pointers at the moment it runs. The closures hold raw pointers, so
 * the HUD, the controller, the goal logic and the popups have to live as long as the hooks can be
 * called.
 */
#include "ui/screens/StageHUDScene.h"

#include <string>

#include "core/BaseRestore.h"
#include "core/ObjectPool.h"
#include "core/Prefab.h"
#include "engine/GameObject.h"
#include "engine/UIAnchor.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITexture.h"
#include "engine/UITools.h"
#include "match/board/Board.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "ui/popups/GameContinuePop.h"
#include "ui/popups/GameOverPop.h"
#include "ui/popups/MissionPop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/ResultPopScene.h"
#include "ui/popups/StageClearPop.h"
#include "ui/popups/StagePopupScene.h"
#include "ui/popups/Text_Ani.h"
#include "ui/screens/AdsHightController.h"
#include "ui/screens/BoosterHUDScene.h"
#include "ui/screens/Anim_Text.h"
#include "ui/screens/GoalItem.h"
#include "ui/screens/UIBlock.h"
#include "ui/screens/UI_ThreeMatch.h"
#include "ui/widgets/AnimatorControllers.h"
#include "ui/widgets/ArchedText.h"
#include "ui/widgets/UILocalize.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace {

const Color kPlum = Color::FromHex("3f2260");
const Color kGold = Color::FromHex("ffcc1a");

// banners and flights draw above the HUD and under the popups
constexpr int kBannerDepth = 12;

// The position is local to the parent. A name of "" for the sprite is accepted here and used for
// widgets whose picture is chosen later, such as the goal icons.
UISprite* HudSprite(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth, UISpriteType type = UISpriteType::Simple) {
    auto* s = UITools::AddSprite(parent, sprite, depth, w, h, type);
    s->gameObject->name = name;
    s->transform()->localPosition = pos;
    return s;
}

// The label starts with empty text; callers fill it with SetText or attach a UILocalize key. The
// 2-unit plum outline is the default, and a later SetEffect call replaces it, as the combo words
// do.
UILabel* Label(Transform* parent, const std::string& name, float size, Vector3 pos, int depth, Color color) {
    auto* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetAlignment(TextAlignment::Center);
    l->SetColor(color);
    l->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    return l;
}

// a ribbon banner with one text row on it
GameObject* RibbonBanner(Transform* parent, const std::string& name, int row) {
    // The root is an empty object, so moving or scaling it carries the ribbon and its text
    // together. The text sits one depth above the ribbon, otherwise the two could be drawn in
    // either order.
    GameObject* g = UITools::AddChild(parent, name);
    HudSprite(g->transform(), "Ribbon", "ui_ribbon", 460, 112, {0, 0, 0}, kBannerDepth, UISpriteType::Sliced);
    auto* l = Label(g->transform(), "Text", 44, {0, 8, 0}, kBannerDepth + 1, Color::white());
    l->gameObject->AddComponent<UILocalize>()->key = row;
    return g;
}

// The HUD's pooled templates, one place for all of them. The combo words are rows 380 to
// 385, the shuffle word 386.
const Prefab kAnimText{"PF_Anim_Text", [](Transform* parent) {
                           // Created with no picture and a size of 0 by 0, so a user of this
                           // template has to supply both before anything can be seen.
                           auto* s = UITools::AddSprite(parent, "", kBannerDepth + 1, 0, 0);
                           s->gameObject->name = "PF_Anim_Text";
                           s->gameObject->AddComponent<WidgetAnimator>()->controller = AnimatorControllers::AnimText();
                           s->gameObject->AddComponent<Anim_Text>();
                           return s->gameObject;
                       }};
const Prefab kGetMissionItem{"PF_GetMissionItem", [](Transform* parent) {
                                 // Depth 14 puts a flying goal item above the ribbon at 12 and the
                                 // banner text at 13.
                                 auto* s = UITools::AddSprite(parent, "", kBannerDepth + 2, 72, 72);
                                 s->gameObject->name = "PF_GetMissionItem";
                                 return s->gameObject;
                             }};
const Prefab kScoreText{"PF_ScoreText", [](Transform* parent) {
                            // Made directly and not through Label, so it carries no outline and no
                            // colour from here; the colour type travels with each ScoreText call.
                            auto* l = UITools::AddLabel(parent, "", 40, kBannerDepth + 1);
                            l->gameObject->name = "PF_ScoreText";
                            l->SetAlignment(TextAlignment::Center);
                            return l->gameObject;
                        }};
const Prefab kComboText{"PF_ComboText", [](Transform* parent) {
                            GameObject* g = UITools::AddChild(parent, "PF_ComboText");
                            auto* ani = g->AddComponent<Text_Ani>();
                            // The loop index ties three things together: the object name, the text
                            // row and the position in text_ArchedText. Index 0 gives row 380 and
                            // index 6 gives row 386, the shuffle word, so reordering the loop
                            // would show the wrong words.
                            for (int i = 0; i < 7; ++i) {
                                auto* l = Label(g->transform(), "word" + std::to_string(i), 72, {0, 160, 0},
                                                kBannerDepth + 1, kGold);
                                l->SetEffect(TextEffect::Outline, kPlum, {3, 3});
                                l->gameObject->AddComponent<UILocalize>()->key = 380 + i;
                                auto* arch = l->gameObject->AddComponent<ArchedText>();
                                arch->textComponent = l;
                                arch->curveScale = 60;
                                // The seven words share one position, so they start hidden and
                                // would overlap if several were active together.
                                l->gameObject->SetActive(false);
                                ani->text_ArchedText.push_back(arch);
                            }
                            return g;
                        }};
const Prefab kBonusTime{"PF_BonusTime", [](Transform* parent) {
                            GameObject* g = RibbonBanner(parent, "PF_BonusTime", 387);
                            g->AddComponent<BaseRestore>();
                            return g;
                        }};
const Prefab kMoveWarning{"PF_MoveWarning", [](Transform* parent) {
                              GameObject* g = RibbonBanner(parent, "PF_MoveWarning", 388);
                              g->AddComponent<BaseRestore>();
                              return g;
                          }};

// The click handler passes the button's own object to ButtonClick, so one HUD method serves the
// whole set of buttons and tells them apart by that object. The hud pointer is captured raw and
// must already exist when a button is made.
UIButton* HudButton(UI_ThreeMatch* hud, Transform* parent, const std::string& name, const std::string& face,
                    const std::string& icon, float size, Vector3 pos, int depth) {
    auto* s = HudSprite(parent, name, face, size, size, pos, depth, UISpriteType::Sliced);
    // The icon takes 70 percent of the face and lies one depth above it: a booster of 110 gets an
    // icon of 77. An empty icon name leaves a plain face.
    if (!icon.empty()) HudSprite(s->transform(), "Icon", icon, size * 0.7f, size * 0.7f, {0, 0, 0}, depth + 1);
    auto* b = s->gameObject->AddComponent<UIButton>();
    GameObject* g = s->gameObject;
    b->onClick.push_back([hud, g] { hud->ButtonClick(g); });
    return b;
}

}  // namespace

// The HUD component is created first because the buttons capture it, and its fields are filled
// while the tree grows. The returned object has its widgets but no link to a match yet; BindMatch
// adds that.
UI_ThreeMatch* StageHUDScene::BuildStageHUD(Transform* uiRoot) {
    // The pool is created just when none exists, so building the HUD again keeps the pool already
    // in use.
    if (!ObjectPool::Instance) GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();

    GameObject* g = GameObject::Create("UI_ThreeMatch", uiRoot);
    // The root stays inactive until the end of this function, so it becomes active with its
    // fields, boosters and templates already in place.
    g->SetActive(false);
    g->AddComponent<UIPanel>()->depth = 0;
    auto* hud = g->AddComponent<UI_ThreeMatch>();
    Transform* t = g->transform();

    // ---- the masks above and below the board, under the bars
    auto* block = UITools::AddChild(t, "UIBlock")->AddComponent<UIBlock>();
    // The loop walks over the addresses of the two fields, so one body both picks the object name,
    // by comparing the address, and stores the finished texture back into the right field.
    for (UIWidget** mask : {&block->Top_spr, &block->Bottom_spr}) {
        auto* tex = UITools::AddChild(block->transform(), mask == &block->Top_spr ? "Top_spr" : "Bottom_spr")
                        ->AddComponent<UITexture>();
        tex->SetTexture("stage_bg");  // the backdrop's own picture
        // The 8 extra units leave 4 to spare on either side when the mask is centred.
        tex->SetDimensions(UIRoot::manualWidth + 8, 420);
        tex->depth = 0;
        *mask = tex;
    }

    // ---- top bar: pause and ranking, moves, goals, then the stage and the score gauge; the
    // bar moves down under the top banner
    auto* top = UITools::AddChild(t, "Top_Anchor");
    top->AddComponent<UIAnchor>()->side = UIAnchorSide::Top;
    // The anchor places the outer object and the controller works on this inner one, so the two do
    // not fight over one position. Top_Point and the skip label hang below the inner object too
    // and follow it when it moves.
    auto* bar = UITools::AddChild(top->transform(), "AdsHight");
    bar->AddComponent<AdsHightController>();
    Transform* tt = bar->transform();
    // With a centred pivot, a height of 262 around -129 reaches from 2 above the anchor down to
    // -260, just short of Top_Point at -262.
    hud->m_TopBG = HudSprite(tt, "m_TopBG", "hud_panel_top", 632, 262, {0, -129, 0}, 1, UISpriteType::Sliced);
    HudButton(hud, tt, "Pause", "booster_button", "ui_icon_pause", 76, {-262, -58, 0}, 3);
    auto* rank = HudButton(hud, tt, "RankButton", "booster_button", "ui_icon_rank", 76, {-262, -140, 0}, 3);
    hud->rankText = Label(rank->transform(), "rankText", 16, {0, -44, 0}, 5, Color::white());
    // Longer rank texts are fitted into 92 by 22 units instead of running over the neighbouring
    // moves counter.
    hud->rankText->ShrinkInto(92, 22);

    auto* moves = UITools::AddChild(tt, "Moves");
    moves->transform()->localPosition = {-150, -100, 0};
    hud->MovesGroup = moves->transform();
    HudSprite(moves->transform(), "MovesBG", "hud_goal_slot", 124, 124, {0, 0, 0}, 2);
    hud->MoveLabel = Label(moves->transform(), "MoveLabel", 64, {0, 2, 0}, 4, Color::white());
    hud->MoveLabel->SetText("0");

    // four goal slots between the moves and the column of videos at the bar's right end
    for (int i = 0; i < 4; ++i) {
        // The resting places are -44, 30, 104 and 178. A step of 74 with slots 70 wide leaves a
        // gap of 4.
        float x = -44 + i * 74.f;
        auto* slotGo = UITools::AddChild(tt, "GoalItem" + std::to_string(i));
        slotGo->transform()->localPosition = {x + 420, -100, 0};  // slides in from the right
        auto* goal = slotGo->AddComponent<GoalItem>();
        // The slot is created 420 units to the right of this point, so slot 0 starts at 376 and
        // ends at -44. Changing x alone keeps both ends in step.
        goal->targetPos = {x, -100, 0};
        goal->moveDuration = 0.5f;
        HudSprite(slotGo->transform(), "Slot", "hud_goal_slot", 70, 70, {0, 0, 0}, 2);
        goal->m_Sprite = HudSprite(slotGo->transform(), "m_Sprite", "", 56, 56, {0, 6, 0}, 3);
        goal->m_Label = Label(slotGo->transform(), "m_Label", 28, {0, -30, 0}, 5, Color::white());
        goal->m_Check = HudSprite(slotGo->transform(), "m_Check", "ui_tick", 36, 36, {20, -24, 0}, 5);
        goal->m_Check->gameObject->SetActive(false);
        // Slots start hidden because a stage may have fewer than four goals. The list keeps them
        // from left to right.
        slotGo->SetActive(false);
        hud->m_ListGoalItem.push_back(goal);
    }

    auto* caption = Label(tt, "StageCaption", 24, {-245, -210, 0}, 4, Color::white());
    // Centred on -245 and at most 92 wide, the caption ends at -199, which leaves 6 units before
    // the number at -193.
    caption->ShrinkInto(92, 32);
    caption->gameObject->AddComponent<UILocalize>()->key = 39;
    // the number starts just after its caption, so three digits neither touch the caption nor
    // the gauge
    hud->Stage = Label(tt, "Stage", 30, {-193, -210, 0}, 4, kGold);
    // With the left pivot the number grows to the right from a fixed start, whatever its digit
    // count.
    hud->Stage->pivot = UIPivot::Left;
    hud->Stage->SetAlignment(TextAlignment::Left);
    // the gauge keeps its 136-unit scale; the group makes it wide enough to read
    auto* gauge = UITools::AddChild(tt, "ScoreGauge_Group");
    gauge->transform()->localPosition = {10, -212, 0};
    // The scale applies to the children as well: the background of 142 becomes about 270 wide,
    // while marks and fill go on using positions in the unscaled gauge.
    gauge->transform()->localScale = {1.9f, 1.9f, 1};
    HudSprite(gauge->transform(), "GaugeBG", "ui_bar_bg", 142, 20, {0, 0, 0}, 2, UISpriteType::Sliced);
    hud->ScoreGauge = HudSprite(gauge->transform(), "ScoreGauge", "ui_bar_fill", 136, 14, {0, 0, 0}, 3);
    // A filled sprite is cut by fillAmount, from 0 to 1, and keeps its size, so the score moves
    // the edge without stretching the picture.
    hud->ScoreGauge->type = UISpriteType::Filled;
    hud->ScoreGauge->fillDirection = FillMethod::Horizontal;
    hud->ScoreGauge->fillAmount = 0;
    Transform* marks[3];
    GameObject* stars[3];
    // The fill runs from -68 to 68, so these places stand at about 35, 65 and 94 percent of it.
    // They are the positions at build time; the transforms are handed to the HUD as Score1_trm to
    // Score3_trm.
    const float markX[3] = {-20, 20, 60};
    for (int i = 0; i < 3; ++i) {
        auto* m = UITools::AddChild(gauge->transform(), "Score" + std::to_string(i + 1) + "_trm");
        m->transform()->localPosition = {markX[i], 0, 0};
        // the stars still to earn stay readable on the dark, empty gauge
        HudSprite(m->transform(), "Mark", "ui_star_mark", 20, 20, {0, 0, 0}, 4);
        // The earned star has the size and place of its mark and lies one depth higher, so
        // switching it on covers the mark and switching it off brings the mark back.
        stars[i] = HudSprite(m->transform(), "Star" + std::to_string(i + 1), "ui_star", 20, 20, {0, 0, 0}, 5)->gameObject;
        stars[i]->SetActive(false);
        marks[i] = m->transform();
    }
    hud->Score1_trm = marks[0], hud->Score2_trm = marks[1], hud->Score3_trm = marks[2];
    hud->Star1 = stars[0], hud->Star2 = stars[1], hud->Star3 = stars[2];
    hud->ScoreLabel = Label(tt, "ScoreLabel", 30, {235, -212, 0}, 4, Color::white());
    hud->ScoreLabel->SetText("0");
    auto* topPoint = UITools::AddChild(tt, "Top_Point");
    // This point marks where the board area may begin. The fieldAnchors hook converts its position
    // to board space, so moving it changes the room the board gets.
    topPoint->transform()->localPosition = {0, -262, 0};
    hud->Top_Point = topPoint->transform();

    // ---- bottom bar: the four boosters (their locks, glows and block: BoosterHUDScene)
    auto* bottom = UITools::AddChild(t, "Bottom_Anchor");
    bottom->AddComponent<UIAnchor>()->side = UIAnchorSide::Bottom;
    Transform* bt = bottom->transform();
    hud->BOTTOM_UI = bt;
    HudSprite(bt, "BottomBG", "hud_panel_bottom", 632, 150, {0, 78, 0}, 1, UISpriteType::Sliced);
    // The order fixes the button names CashItem1 to CashItem4 and the index in the three lists
    // filled below, so a booster must keep the same place in all of them.
    static const char* kBoosters[4] = {"booster_hammer", "booster_crossbomb", "booster_thunder", "booster_timemachine"};
    for (int i = 0; i < 4; ++i) {
        // The centres are -219, -73, 73 and 219, symmetric about the middle, with 36 units between
        // buttons of 110.
        auto* b = HudButton(hud, bt, "CashItem" + std::to_string(i + 1), "booster_button", kBoosters[i], 110,
                            {-219 + i * 146.f, 80, 0}, 3);
        auto* count = Label(b->transform(), "Count", 24, {38, -38, 0}, 6, Color::white());
        hud->List_CashItemLabel.push_back(count);
        // The plus shares its place and depth with the count, so it starts hidden to keep the
        // number readable.
        auto* plus = HudSprite(b->transform(), "Plus", "ui_plus", 32, 32, {38, -38, 0}, 6);
        plus->gameObject->SetActive(false);
        hud->List_CashItemPlus.push_back(plus->gameObject);
        // At depth 2 the glow lies behind the face at depth 3. Being 130 wide against 110, it
        // shows as a rim of 10 units.
        auto* booster = HudSprite(b->transform(), "Booster", "ui_glow", 130, 130, {0, 0, 0}, 2);
        booster->gameObject->SetActive(false);
        hud->CashItemBooster.push_back(booster->gameObject);
    }
    auto* bottomPoint = UITools::AddChild(bt, "Bottom_Point");
    // Three units above the panel, which reaches up to 153; this is the lower limit that
    // fieldAnchors reports for the board.
    bottomPoint->transform()->localPosition = {0, 156, 0};
    hud->Bottom_Point = bottomPoint->transform();

    // ---- hint labels, banners, test buttons
    // in the band between the top bar and the board, clear of the booster bar's edge
    auto* skip = Label(tt, "skipLabel", 30, {0, -283, 0}, 6, Color::white());
    // Both pointers lead to the same label: the object is for showing and hiding, the label for
    // changing the text.
    hud->skipLabel = skip->gameObject;
    hud->skipLabelText = skip;
    skip->gameObject->SetActive(false);
    // Attached to the root and not to the top bar, so it stays put when the bar moves.
    auto* jellyMon = Label(t, "UI_JellyMonText", 30, {0, -420, 0}, 6, Color::white());
    hud->UI_JellyMonText = jellyMon->gameObject;
    jellyMon->gameObject->SetActive(false);
    auto* banners = UITools::AddChild(t, "Banners");
    hud->BannerParent = banners->transform();
    hud->m_StartButton = UITools::AddChild(t, "Button_Start");
    hud->m_EndButton = UITools::AddChild(t, "Button_End");
    // The HUD keeps addresses of the templates above. They have static storage, so the pointers
    // stay valid however often the HUD is built.
    hud->PF_GetMissionItem = &kGetMissionItem;
    hud->PF_ScoreText = &kScoreText;
    hud->PF_ComboText = &kComboText;
    hud->PF_BonusTime = &kBonusTime;
    hud->PF_MoveWarning = &kMoveWarning;
    hud->PF_Anim_Text = &kAnimText;
    // These repeat the colours MoveLabel was built with, so the HUD can return to them after
    // changing the label. Change them together with the label.
    hud->MovesColor = Color::white();
    hud->MovesEffectColor = kPlum;
    // Runs after the booster lists are filled and while the root is still inactive.
    BoosterHUDScene::Build(hud);

    g->SetActive(true);
    return hud;
}

// Without a HUD the stage popups are not built, while the result and booster popups still are.
void StageHUDScene::BuildStagePopups(UI_ThreeMatch* hud) {
    if (hud) hud->m_StagePopups = StagePopupScene::Build(Popup_Manager::instance);
    ResultPopScene::Build(Popup_Manager::instance);
    BoosterHUDScene::BuildPopups(Popup_Manager::instance, hud);
}

// Two sets of closures are filled: hud->link lets the HUD ask the match, mm->hooks lets the match
// drive the HUD. They read their values when called, so a new stage needs no new binding. A null
// mission is accepted and leaves the goal-related hooks as they were; a null HUD or controller
// makes the call do nothing.
void StageHUDScene::BindMatch(UI_ThreeMatch* hud, MatchManager* mm, MissionManager* mission) {
    if (!hud || !mm) return;
    const StagePopupScene::Built& popups = hud->m_StagePopups;
    auto& l = hud->link;
    // Hands out the address of the controller's own stage data, so the HUD sees changes to it at
    // once and must not keep the pointer beyond the controller's life.
    l.stage = [mm] { return &mm->m_CSD; };
    l.stageIndex = [mm] { return mm->m_StageIndex; };
    l.matchState = [mm] { return mm->m_MatchState; };
    l.step = [mm] { return mm->m_StepType; };
    l.isSwitching = [mm] { return mm->isSwitching; };
    l.isTutorial = [mm] { return mm->IsTutorial(); };
    l.startGameTest = [mm] { mm->StartGame(); };
    l.failTest = [mm, mission] {
        // The reason is stored before the state changes, so code run by the change to GameFail
        // already finds Limit_Move.
        if (mission) mission->m_FailType = FailType::Limit_Move;
        mm->SetMatchState(MatchState::GameFail);
    };
    if (mission) {
        l.jamRemain = [mission] { return mission->Jam_RemainCnt; };
        mission->MatchUI = hud;
    }

    auto& h = mm->hooks;
    h.uiInit = [hud] { hud->UI_Init(); };
    h.scoreUpdate = [hud](int score) { hud->ScoreUpdate(score); };
    h.scoreText = [hud](int score, Board* at, ColorType color) {
        // A score without a board cell has no place to appear, so it gets no floating text.
        if (at) hud->ScoreText(score, at->transform()->position(), color);
    };
    h.comboText = [hud](int combo) { hud->ComboText(combo); };
    h.shufflingText = [hud] { hud->ShufflingText(); };
    h.bonusTime = [hud] { hud->BonusTime(); };
    h.skipLabel = [hud](bool show) {
        if (hud->skipLabel) hud->skipLabel->SetActive(show);
    };
    h.moveLabel = [hud](int moves) { hud->MoveLimitSetting(moves); };
    h.jellyMonSelect = [hud](bool on) { hud->JellyMon_Select(on); };
    h.cashUseCnt = [hud] {
        // The counts are copied into a new array, so the caller holds a snapshot that later
        // booster use does not alter.
        std::array<int, 4> a{};
        for (int i = 0; i < 4; ++i) a[i] = hud->CashUseCnt[i];
        return a;
    };
    h.fieldAnchors = [hud](float& top, float& bottom) {
        // On false both outputs keep the values the caller gave them, so the caller has to test
        // the result before using them.
        if (!hud->Top_Point || !hud->Bottom_Point) return false;
        // The positions are read on each call, so a top bar shifted by the banner is taken into
        // account the next time the match asks.
        top = UI_ThreeMatch::HudToBoard(hud->Top_Point->position()).y;
        bottom = UI_ThreeMatch::HudToBoard(hud->Bottom_Point->position()).y;
        return true;
    };
    h.closeTopPopup = [] {
        // Popping is limited to an open popup, so the match may ask for this without knowing
        // whether one is up.
        if (auto* pm = Popup_Manager::instance; pm && pm->IsOpen()) pm->Popup_Pop();
    };
    MissionPop* mp = popups.mission;
    h.openMissionPop = [mp](const Stage& stage) {
        // False tells the match that no mission popup exists, so no MissionPopClosed call will
        // follow from it.
        if (!mp) return false;
        // The popup is pushed first and filled afterwards, the reverse of the continue popup
        // below.
        Popup_Manager::INSTANCE()->Popup_Push(6);
        mp->MissioninfoSetting(stage);
        return true;
    };
    GameContinuePop* cp = popups.cont;
    h.openContinuePop = [cp](int continueType, int failCnt) {
        if (!cp) return;
        // Both values are set before the push, so they are in place for whatever the popup does on
        // opening.
        cp->continueType = continueType;
        cp->failCnt = failCnt;
        Popup_Manager::INSTANCE()->Popup_Push(4);
    };
    h.openGameOverPop = [] { Popup_Manager::INSTANCE()->Popup_Push(14); };
    h.openStageClearPop = [] { Popup_Manager::INSTANCE()->Popup_Push(16); };

    if (mp) {
        // This closes the circle begun by openMissionPop: the popup calls back and the controller
        // goes on with the stage.
        mp->startPlay = [mm] { mm->MissionPopClosed(); };
        // Moves added from the popup go through the goal logic with the type Post, and not
        // straight to the HUD label.
        if (mission) mp->movePlus = [mission](int n) { mission->MoveAddCnt(MissionManager::MoveAddType::Post, n); };
    }
    if (cp && mission) cp->continueBonus = [mission](int type) { mission->ContinueBonus(type); };
    ResultPopScene::Bind(mm);
    if (GameOverPop* op = popups.over) {
        op->gameEndAnalytics = [mm] { mm->Analytics_GameEnd(false); };
        op->playTimeCheck = [mm] { mm->PlayTimeCheck(); };
    }

    // what the popup framework asks of the stage, where nobody has answered yet
    if (auto* pm = Popup_Manager::instance) {
        auto& p = pm->hooks;
        // The tests keep an answer installed earlier by other code; without them this binding
        // would replace it.
        if (!p.stepIsWait) p.stepIsWait = [mm] { return mm->m_StepType == StepType::Wait; };
        if (!p.isSwitching) p.isSwitching = [mm] { return mm->isSwitching; };
        if (!p.timeMachineState) p.timeMachineState = [hud] { return hud->TimeMachineState; };
        if (!p.isGameClear) p.isGameClear = [mm] { return mm->m_MatchState == MatchState::GameClear; };
        if (!p.isStageEnding)
            p.isStageEnding = [mm] {
                auto s = mm->m_MatchState;
                // The bonus time counts as ending too, although the result is not on screen yet.
                return s == MatchState::BonusTime || s == MatchState::GameClear || s == MatchState::GameFail;
            };
        if (!p.stageIndex) p.stageIndex = [mm] { return mm->m_StageIndex; };
        if (!p.endGame) p.endGame = [mm] { mm->EndGame(); };
        // Needs the continue popup, so the hook stays empty when that popup was not built.
        if (!p.continueGoldSetting && cp) p.continueGoldSetting = [cp] { cp->nowGoldSetting(); };
    }
}

// The instances are looked up at the time of the call. Without a MatchManager in the scene nothing
// is bound.
void StageHUDScene::BindMatch(UI_ThreeMatch* hud) { BindMatch(hud, MatchManager::Instance, MissionManager::Instance); }
