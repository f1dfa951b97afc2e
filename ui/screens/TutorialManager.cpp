/*
 * Runs a stage's tutorial pages over the board: it dims the screen except for holes, lifts the
 * pieces and widgets to touch, and shows the talk box, finger and arrow. Tutorial_Start picks the
 * pages and Tutorial_Set shows one. A button, a tap or a swap leads to Tutorial_End, whose
 * coroutine takes the page down, waits until the board is at rest and calls Tutorial_Set again.
 * Tutorial_Init does the taking down, either for one page or for the whole tutorial. m_Ending lets
 * one ending run at a time, and isDirty tells whether a page is up that needs clearing.
 */
#include "ui/screens/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/GameManager.h"
#include "engine/UIButton.h"
#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "core/Prefab.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/HoleCollider2D.h"
#include "engine/Log.h"
#include "engine/RectHoles.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "match/board/Board.h"
#include "match/board/GravityDisplayer.h"
#include "match/board/MatchDefine.h"
#include "match/pieces/Item.h"
#include "match/pieces/JellyMon.h"
#include "match/stage/MatchManager.h"
#include "ui/screens/UIMask.h"
#include "ui/screens/UI_ThreeMatch.h"

using namespace engine;

namespace {
constexpr float kHalf = TutorialManager::kCell * 0.5f;
// Height shared by the Next and Skip buttons; SetBtnPostion varies only their x.
constexpr float kButtonY = -83;
}  // namespace

// ---------------------------------------------------------------- engine

void TutorialManager::Awake() {
    Instance = this;
    // empty entries of the page list are dropped
    std::erase_if(List_TutoInfo, [](const TutorialInfo& p) { return p.m_Stage <= 0; });
}

void TutorialManager::OnDestroy() {
    // SwitchingApply is a static of MatchManager and outlives this object, and its handler
    // captures this. Left subscribed, it would call into a destroyed manager. An id of 0 means not
    // subscribed.
    if (m_SwitchingId) MatchManager::SwitchingApply.Remove(m_SwitchingId);
    m_SwitchingId = 0;
    if (Instance == this) Instance = nullptr;
}

// Searched anew on each call; null when there is no talk box or no label under it, so callers
// check the result.
UILabel* TutorialManager::TalkLabel() const {
    return TalkBox ? TalkBox->gameObject->GetComponentInChildren<UILabel>(true) : nullptr;
}

UILabel* TutorialManager::NextLabel() const {
    return Btn_Next ? Btn_Next->GetComponentInChildren<UILabel>(true) : nullptr;
}

bool TutorialManager::LoadData(const std::string& text) {
    std::string error;
    // The text is parsed into a local first, so a failed load leaves the pages, unlock stages and
    // targets already held untouched.
    TutorialData data;
    if (!JsonMapper::FromText(text, data, &error)) {
        Log::Error("TutorialManager: the tutorial pages did not load: " + error);
        return false;
    }
    List_TutoInfo = std::move(data.List_TutoInfo);
    // Awake filters only the list it finds at that moment, so pages loaded here need the same
    // filter.
    std::erase_if(List_TutoInfo, [](const TutorialInfo& p) { return p.m_Stage <= 0; });
    TutorialItemUnlockStage = std::move(data.TutorialItemUnlockStage);
    m_TargetData = std::move(data.List_Tutorial_Target);
    return true;
}

// ---------------------------------------------------------------- start and pages

bool TutorialManager::Tutorial_Start(int stage, int firstPage, int lastPage) {
    if (!MatchMgr) MatchMgr = MatchManager::Instance;
    // the boosters this stage grants are stored before the first page
    ApplyItemCover(stage, true, false);
    // Both page bounds are inclusive. The pages keep their order in List_TutoInfo and are not
    // sorted by m_Page, so the data has to list them in the order they should appear.
    List_CurrentInfo.clear();
    for (const TutorialInfo& p : List_TutoInfo)
        if (p.m_Stage == stage && p.m_Page >= firstPage && p.m_Page <= lastPage) List_CurrentInfo.push_back(p);
    if (List_CurrentInfo.empty()) {
        // With no page to show, no Tutorial_Init will follow to refresh the booster buttons, so it
        // is done at once. False tells the caller that no tutorial is running.
        ApplyItemCover(stage, false, true);
        return false;
    }
    CurrentInfoIndex = 0;
    Tutorial_Set(List_CurrentInfo);
    return true;
}

// Shows pages[CurrentInfoIndex] and moves the index on, so while a page is up the index already
// names the next one. With two pages, the calls find 0, then 1, then 2, and the third one ends the
// tutorial.
void TutorialManager::Tutorial_Set(const std::vector<TutorialInfo>& pages) {
    // 1.
    if (CurrentInfoIndex >= (int)pages.size()) {
        Tutorial_Init(false);
        return;
    }
    // 2.
    const std::vector<TutorialInfo> running = pages;  // pages may be List_CurrentInfo itself
    CurrentInfo = running[(size_t)CurrentInfoIndex];
    // Refers into CurrentInfo, so CurrentInfo must not be reset or replaced before this method is
    // done.
    const TutorialInfo& page = *CurrentInfo;
    isTutorial = true;
    CurrentInfoIndex += 1;
    if (Root) Root->SetActive(true);
    PlayClick("popup");
    // 3.
    if (TalkBox) {
        Transform* t = TalkBox->transform();
        // The previous ending slid the box down to y = -800. Stopping leftover tweens and setting
        // both coordinates afresh brings it back to this page's height before it slides in from
        // the left.
        t->DOKill();
        t->localPosition = {-700, page.m_TalkBox_Hight, 0};
        t->DOLocalMoveX(0, 0.15f).SetEase(Ease::OutSine);
        if (UILabel* label = TalkLabel()) {
            auto* table = TableDataManager::Instance();
            label->SetText(table ? table->GetLocalizeText(page.m_TextTableIndex) : "");
        }
    }
    if (Character) {
        Character->gameObject->SetActive(page.CharacterPosition != TutorialCharacterPosition::None);
        Vector3 p = Character->transform()->localPosition;
        // Position and scale are built from absolute values, so showing several Left pages in a
        // row does not flip the character back and forth. An x of 200 gives -200 for Left and 200
        // otherwise, whatever its sign was.
        float x = std::fabs(p.x);
        p.x = page.CharacterPosition == TutorialCharacterPosition::Left ? -x : x;
        Character->transform()->localPosition = p;
        Vector3 s = Character->transform()->localScale;
        s.x = page.CharacterPosition == TutorialCharacterPosition::Left ? -std::fabs(s.x) : std::fabs(s.x);
        Character->transform()->localScale = s;
    }
    // The two hole passes below append to this list, board cells first, and its size then decides
    // how the page is finished. RebuildDim has to come after both, since it reads the holes they
    // add.
    m_TouchPoints.clear();
    // 4. - 5.
    ShowBoardHoles(page);
    ShowTargetHoles(page);
    RebuildDim();
    // 6.
    ShowFinger();
    // 7.
    const size_t touches = m_TouchPoints.size();
    if (Btn_Next) {
        Btn_Next->SetActive(touches == 0);
        if (touches == 0) {
            SetBtnPostion(Btn_Next, 0);
            // The index has already moved on, so on the second of two pages it is 2 and the button
            // reads DONE.
            if (UILabel* l = NextLabel()) l->SetText(CurrentInfoIndex >= (int)running.size() ? "DONE" : "NEXT");
        }
    }
    // The id check keeps a second handler from being added while one is still registered.
    if (touches >= 2 && !m_SwitchingId) m_SwitchingId = MatchManager::SwitchingApply.Add([this] { Tutorial_End(); });
    if (TapCatcher) {
        // one touch point: a tap on its target ends the page
        TapCatcher->SetActive(touches == 1);
        if (touches == 1) {
            Vector3 p = m_TouchPoints[0];
            TapCatcher->transform()->localPosition = {p.x, p.y, 0};
        }
    }
    if (Btn_Skip) {
        Btn_Skip->SetActive(true);
        // Skip stands left of Next when both are shown, and in the middle when it is alone.
        SetBtnPostion(Btn_Skip, touches == 0 ? 1 : -1);
    }
    // 8.
    if (!page.List_Seed.empty()) {
        Board::List_Seed = page.List_Seed;
        Board::isTutorialSeed = true;
    }
    // 9.
    isDirty = true;
    m_Ending = false;
}

// Gives the hole over a board cell in Root's space, with x and y as its lower left corner. When
// GetBoard has no cell, the place is worked out from the field's origin, with rows running
// downward.
Rect TutorialManager::BoardHoleRect(int x, int y, Vector2 addPos) const {
    Board* cell = MatchMgr ? MatchMgr->GetBoard(x, y) : nullptr;
    Vector3 world;
    if (cell) {
        world = cell->transform()->position();
    } else if (MatchMgr && MatchMgr->GameField) {
        Vector3 f = MatchMgr->GameField->transform()->position();
        world = {f.x + MatchDefine::BoardWidth * x, f.y - MatchDefine::BoardWidth * y, f.z};
    }
    // the cell's centre and width seen through the board camera, in Root's space
    Transform* root = Root ? Root->transform() : nullptr;
    auto toRoot = [root](Vector3 w) {
        Vector3 hud = UI_ThreeMatch::BoardToHud(w);
        return root ? root->InverseTransformPoint(hud) : hud;
    };
    Vector3 c = toRoot(world);
    // The point one cell to the right is converted too, so the hole's size follows the scale at
    // which the board is seen instead of being a fixed number.
    Vector3 r = toRoot({world.x + MatchDefine::BoardWidth, world.y, world.z});
    float size = std::fabs(r.x - c.x);
    // With the centre at (100, 50) and the neighbour at x = 170, the size is 70 and the corner is
    // (65, 15). addPos.y counts downward, so it is subtracted: an addPos of (0, 10) moves the
    // corner to (65, 5).
    return {c.x - size * 0.5f + addPos.x, c.y - size * 0.5f - addPos.y, size, size};
}

// Takes a mask from the pool when there is one, or else makes a plain object. The scale and
// position are set each time because a reused mask may still carry earlier ones. List_Mask keeps
// it until Tutorial_Init returns it.
GameObject* TutorialManager::AddHole(Rect rect) {
    if (!Root) return nullptr;
    GameObject* g = nullptr;
    if (PF_Mask && ObjectPool::Instance) g = ObjectPool::Instance->GetObject(PF_Mask, Root->transform());
    if (!g) {
        g = GameObject::Create("Mask", Root->transform());
        auto* m = g->AddComponent<UIMask>();
        // The opening for touches is cut into DimCollider by RebuildDim, so a mask made here goes
        // without a collider.
        m->createBoxCollider = false;
    }
    g->transform()->localScale = Vector3::one();
    g->transform()->localPosition = {rect.x, rect.y, 0};
    if (auto* m = g->GetComponent<UIMask>()) {
        m->size = {rect.width, rect.height};
        m->Build();
    }
    List_Mask.push_back(g);
    return g;
}

void TutorialManager::ShowBoardHoles(const TutorialInfo& page) {
    for (const BoardInfo& b : page.List_MaskBoard) {
        int x = (int)b.coordinate.x, y = (int)b.coordinate.y;
        Rect r = BoardHoleRect(x, y, {b.addPos.x, b.addPos.y});
        AddHole(r);
        if (!b.touch) continue;
        Board* cell = MatchMgr ? MatchMgr->GetBoard(x, y) : nullptr;
        Item* item = cell ? cell->m_Item : nullptr;
        // The hole stays but no touch point is added. If this was the page's only target, the page
        // then counts no touches and gets the Next button, so the player is not stuck.
        if (!item) {
            Log::Warning("TutorialManager: stage " + std::to_string(page.m_Stage) + " page " + std::to_string(page.m_Page) +
                         ": cell " + std::to_string(x) + "," + std::to_string(y) + " holds no piece to touch");
            continue;
        }
        item->isTutorialTarget = true;
        // Finishes a running move before Raise notes the z, so the value put back later is the
        // resting one and not one from halfway through a tween.
        item->transform()->DOKill(true);
        Raise(item->transform());
        m_TargetItems.push_back(item);
        Vector2 c = r.center();
        m_TouchPoints.push_back({c.x, c.y, -10});
    }
}

// Stage, page and index must all match, and the first match wins. Only ThreeMatch and Popup have a
// list here; other types, an unset hook or a null list give null, which ShowTargetHoles logs and
// skips.
GameObject* TutorialManager::FindTarget(const TutorialInfo& page, const TargetInfo& target) const {
    const std::vector<TutorialTarget>* list = nullptr;
    if (target.type == UIType::ThreeMatch && hooks.hudTargets) list = hooks.hudTargets();
    else if (target.type == UIType::Popup && hooks.popupTargets) list = hooks.popupTargets();
    if (!list) return nullptr;
    for (const TutorialTarget& t : *list)
        if (t.Stage == page.m_Stage && t.Page == page.m_Page && t.Index == target.index) return t.Obj;
    return nullptr;
}

void TutorialManager::ShowTargetHoles(const TutorialInfo& page) {
    for (const TargetInfo& t : page.List_MaskTarget) {
        GameObject* obj = FindTarget(page, t);
        if (!obj) {
            // the page still shows, without this hole
            Log::Error(kTargetNotFound);
            continue;
        }
        Vector3 p = obj->transform()->position();
        if (Root) p = Root->transform()->InverseTransformPoint(p);
        // The size comes from the page data, not from the widget, and is centred on the widget's
        // position. A target at (100, -200) with a bound of 80 by 60 gives the corner (60, -230).
        Rect r{p.x - t.bound.x * 0.5f, p.y - t.bound.y * 0.5f, t.bound.x, t.bound.y};
        AddHole(r);
        Vector2 c = r.center();
        if (t.touch) {
            Raise(obj->transform());
            m_TouchPoints.push_back({c.x, c.y, -10});
            // Remembered for OnTapTarget, which passes the tap on to this widget once the page is
            // gone.
            m_TapTarget = obj;
        }
        if (t.arrow) ShowArrow(r, page.m_ArrowBottom);
    }
}

// There is one arrow object, so if a page asks for several, the last call decides where it stands.
// The old tween must be stopped first, or it would keep pulling the arrow to the former target.
void TutorialManager::ShowArrow(Rect hole, bool bottom) {
    if (!Arrow) return;
    Transform* a = Arrow->transform();
    m_ArrowTween.Kill();
    a->DOKill();
    Arrow->SetActive(true);
    Vector2 c = hole.center();
    // Half the hole plus 50, so a hole 60 high puts the arrow 80 from its centre. From there it
    // swings 20 further away and back without end.
    float off = hole.height * 0.5f + 50;
    if (bottom) {
        a->localRotationZ = 0;
        a->localPosition = {c.x, c.y - off, 0};
        m_ArrowTween = a->DOLocalMoveY(c.y - off - 20, 0.4f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    } else {
        a->localRotationZ = 180;
        a->localPosition = {c.x, c.y + off, 0};
        m_ArrowTween = a->DOLocalMoveY(c.y + off + 20, 0.4f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    }
}

void TutorialManager::ShowFinger() {
    if (!Finger) return;
    Finger_Seq.Kill();
    Transform* f = Finger->transform();
    f->DOKill();
    if (m_TouchPoints.empty()) {
        Finger->gameObject->SetActive(false);
        return;
    }
    Finger->gameObject->SetActive(true);
    Vector3 p0 = m_TouchPoints[0];
    f->localPosition = {p0.x, p0.y, 0};
    // A fade stopped halfway leaves the sprite partly transparent, so the colour is reset for each
    // page.
    Finger->SetColor(Color::white());
    if (m_TouchPoints.size() < 2) return;
    Vector3 p1 = m_TouchPoints[1];
    UISprite* finger = Finger;
    Finger_Seq = Tweens::Sequence();
    // One round lasts 1.2 seconds: a one-second move from the first touch point to the second,
    // then a fade of 0.2 seconds inserted at second 1. The callback puts the finger back at the
    // start, opaque again, and further touch points are not used.
    Finger_Seq.AppendCallback([f, finger, p0] {
                  f->localPosition = {p0.x, p0.y, 0};
                  finger->SetColor(Color::white());
              })
        .Append(f->DOLocalMove({p1.x, p1.y, 0}, 1).SetEase(Ease::Linear))
        .Insert(1, finger->DOFade(0, 0.2f))
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(f);
}

// Cuts the current masks out of both the collider and the picture, so touches pass exactly where
// the dim is open. With List_Mask empty, as in Tutorial_Init, this restores an unbroken dim.
void TutorialManager::RebuildDim() {
    std::vector<Rect> holes;
    for (GameObject* g : List_Mask)
        if (auto* m = g->GetComponent<UIMask>()) holes.push_back(m->ParentRect());
    const Rect outer{-DimSize.x * 0.5f, -DimSize.y * 0.5f, DimSize.x, DimSize.y};
    // the dim and its collider sit at Root's origin
    if (DimCollider) {
        DimCollider->size = DimSize;
        DimCollider->offset = {0, 0};
        DimCollider->holes = holes;
    }
    if (!Dim) return;
    // one tinted sprite per rectangle left around the holes
    std::vector<Rect> left = RectMinusHoles(outer, holes);
    // Parts are created only when there are too few and are kept for later pages; those beyond the
    // number needed are switched off below.
    while (m_DimParts.size() < left.size()) {
        auto* part = UITools::AddSprite(Dim->transform(), "ui_dim", 0, 1, 1);
        part->gameObject->name = "DimPart";
        // With this pivot a part's position is the rectangle's own corner, so no half sizes need
        // adding.
        part->pivot = UIPivot::BottomLeft;
        part->SetColor(DimColor);
        m_DimParts.push_back(part);
    }
    for (size_t i = 0; i < m_DimParts.size(); ++i) {
        UISprite* part = m_DimParts[i];
        part->gameObject->SetActive(i < left.size());
        if (i >= left.size()) continue;
        part->transform()->localPosition = {left[i].x, left[i].y, 0};
        part->SetDimensions(left[i].width, left[i].height);
    }
}

void TutorialManager::Raise(Transform* t) {
    if (!t) return;
    // Notes the z before the change. An object raised twice from 0 leaves the notes 0 and -1 and
    // stands at -2; undoing them backwards gives -1 and then 0.
    m_Raised.push_back({t, t->localPosition.z});
    Vector3 p = t->localPosition;
    p.z -= 1;  // in front of its neighbours
    t->localPosition = p;
}

// Writes through the stored pointers, so the raised widgets and pieces must still exist when a
// page is taken down.
void TutorialManager::RestoreRaised() {
    // the last raise first, so an object raised twice gets its first z back
    for (auto it = m_Raised.rbegin(); it != m_Raised.rend(); ++it) {
        Vector3 p = it->t->localPosition;
        p.z = it->z;
        it->t->localPosition = p;
    }
    m_Raised.clear();
    for (Item* it : m_TargetItems) it->isTutorialTarget = false;
    m_TargetItems.clear();
}

// ---------------------------------------------------------------- ending a page

void TutorialManager::Tutorial_End() {
    if (m_Ending || !isTutorial) return;  // one ending at a time: a second Next does not skip a page
    m_Ending = true;
    StartCoroutine(Co_Tutorial_End());
}

Routine TutorialManager::Co_Tutorial_End() {
    if (TalkBox) TalkBox->transform()->DOLocalMoveY(-800, 0.1f).SetEase(Ease::Linear);
    co_await WaitForSeconds{0.2f};
    // Only the page is cleared here; the page list and the index survive for the Tutorial_Set call
    // below. The board is then free of the dim while the player's move plays out.
    Tutorial_Init(true);
    while (true) {
        // the stage was left: the tutorial ends with it
        auto* gm = GameManager::Instance;
        if (!MatchMgr || (gm && gm->GetGameState() != GAMESTATE::ThreeMatch)) {
            Tutorial_Init(false);
            break;
        }
        StepType step = MatchMgr->m_StepType;
        // An index past the end makes Tutorial_Set take its closing branch, so a cleared stage
        // shows no more pages. This works for lists of up to 99 pages.
        if (step == StepType::Clear) CurrentInfoIndex = 99;
        // Any other step means the board is still busy, so the check is repeated on the next
        // frame.
        if (step == StepType::Wait || step == StepType::Clear) {
            m_Ending = false;
            Tutorial_Set(List_CurrentInfo);
            break;
        }
        co_await NextFrame{};
    }
    m_Ending = false;
    // The tap that ended the page is now given to the widget it was aimed at, after the page is
    // gone. exchange clears the field so it fires once, and a widget hidden in the meantime is not
    // clicked.
    if (GameObject* g = std::exchange(m_ForwardTap, nullptr); g && g->activeInHierarchy())
        if (auto* b = g->GetComponent<UIButton>()) b->OnClick();
}

void TutorialManager::OnTapTarget() {
    // m_TapTarget is set only for widget targets, so a tap on a single board piece ends the page
    // and forwards nothing.
    m_ForwardTap = m_TouchPoints.size() == 1 ? m_TapTarget : nullptr;
    OnClick_Next();
}

void TutorialManager::OnClick_Next() {
    PlayClick("play_click");
    Tutorial_End();
}

void TutorialManager::OnClick_Skip() {
    PlayClick("play_click");
    m_ForwardTap = nullptr;
    // An ending may be waiting in its coroutine and would show the next page after the skip.
    // Stopping it means its own cleanup no longer runs, which is why m_Ending and m_ForwardTap are
    // reset by hand here.
    StopAllCoroutines();
    m_Ending = false;
    Tutorial_Init(false);
}

// With pageOnly the page is removed but the tutorial goes on; without it the page list, index and
// isTutorial are reset as well.
void TutorialManager::Tutorial_Init(bool pageOnly) {
    // 1.
    if (!pageOnly) {
        List_CurrentInfo.clear();
        CurrentInfo.reset();
        CurrentInfoIndex = 0;
        isTutorial = false;
        if (MatchMgr && !GravityDisplayer::useDefaultGravity) MatchMgr->ShowGravity();
    }
    // 2.
    if (!isDirty) return;
    if (m_SwitchingId) MatchManager::SwitchingApply.Remove(m_SwitchingId);
    m_SwitchingId = 0;
    if (Root) Root->SetActive(false);
    if (Btn_Skip) Btn_Skip->SetActive(false);
    if (Btn_Next) Btn_Next->SetActive(false);
    if (TapCatcher) TapCatcher->SetActive(false);
    m_ArrowTween.Kill();
    if (Arrow) {
        Arrow->transform()->DOKill();
        Arrow->SetActive(false);
    }
    Finger_Seq.Kill();
    if (Finger) {
        Finger->transform()->DOKill();
        Finger->gameObject->SetActive(false);
    }
    for (GameObject* g : List_Mask) ObjectPool::Return(g);
    // Emptied before RebuildDim runs, or the old holes would be cut into the dim again.
    List_Mask.clear();
    m_TouchPoints.clear();
    // m_ForwardTap holds its own copy of the pointer, so a tap waiting to be passed on is not lost
    // here.
    m_TapTarget = nullptr;
    RebuildDim();
    RestoreRaised();
    if (MatchMgr) ApplyItemCover(MatchMgr->m_StageIndex, false, true);
    isDirty = false;
    Log::Info("::::::::::::::::::::::::Tutorial Init ::::::::::::::::::::::::::::");
}

// ---------------------------------------------------------------- boosters and the rest

void TutorialManager::ApplyItemCover(int stage, bool data, bool effect) {
    // The position in the list is the booster's index, and at most four are looked at. With {5, 9,
    // 12, 20}, stage 9 picks booster 1. data lifts the cover in the stored keys and in the loaded
    // game data, while effect only calls the hook; Tutorial_Start does the first before the pages
    // and leaves the second for when a page closes.
    for (int i = 0; i < (int)TutorialItemUnlockStage.size() && i < 4; ++i) {
        if (TutorialItemUnlockStage[(size_t)i] != stage) continue;
        if (data) {
            Keys::ItemCovers(i).Set(false);
            if (auto* gm = GameManager::Instance) gm->m_GameData.CashItemCover[(size_t)i] = false;
        }
        if (effect && hooks.cashItemInit) hooks.cashItemInit(i);
    }
}

// Points into List_TutoInfo, so the result is good only until that list changes, for example
// through LoadData. Null when no page matches.
const TutorialInfo* TutorialManager::GetTutorialInfo(int stage, int page) const {
    for (const TutorialInfo& p : List_TutoInfo)
        if (p.m_Stage == stage && p.m_Page == page) return &p;
    return nullptr;
}

// The flag is a static of JellyMon and so carries over from one stage to the next until it is set
// again.
void TutorialManager::Tutorial_Stage_Init() { JellyMon::firstFullJellyMon = true; }

void TutorialManager::SetBtnPostion(GameObject* button, int index) {
    if (!button) return;
    // -1 is the middle, 0 the right side where Next stands, and other values the left side, used
    // for Skip beside Next.
    float x = index == -1 ? 0.f : index == 0 ? 120.f : -150.f;
    button->transform()->localPosition = {x, kButtonY, 0};
}

// Plays whichever clip is named, the page's popup sound included, and stays silent when there is
// no sound manager.
void TutorialManager::PlayClick(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}
