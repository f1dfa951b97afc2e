/*
 * Keeps the map's stage records, the few reused rows that show them and the marker on the next
 * stage to play. Init builds the records from saved progress and lays out the rows; scrolling then
 * calls OnInitailizeItem, which gives a row the records for its new place. Rows and list share the
 * same record objects, so a change made by a button is seen here too. After a clear,
 * StageSartSetting starts the star display, which calls NextStageMove to advance, save and open
 * the next stage.
 */
#include "ui/screens/StageItemManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UIWidget.h"
#include "engine/UIWrapContent.h"
#include "ui/screens/DirectPlayUI.h"
#include "ui/screens/StageItem.h"
#include "ui/screens/StageItemLien.h"

using engine::Vector3;

StageItemManager* StageItemManager::Instance = nullptr;

namespace {
// True for screens taller than 16:9. The width test comes first and guards the division.
bool TallScreen() {
    return engine::Screen::width > 0 && (float)engine::Screen::height / (float)engine::Screen::width > 1.7777778f;
}
}  // namespace

void StageItemManager::Awake() {
    // The first instance keeps the place, and OnDestroy clears it just for that one.
    if (!Instance) Instance = this;
    StageItem::isNextPlayButtonClick = true;  // the game scene loads once, when the game starts
}

void StageItemManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StageItemManager::OnEnable() { StartListRoutine(); }

void StageItemManager::Update() {
    // the list holds still while input is held back (a star reveal, a box opening, a popup)
    auto* gm = GameManager::Instance;
    // Compared first, so SetEnabled runs on a change and not on each frame.
    if (m_ScrollView && gm && m_ScrollView->enabled() != gm->m_isTouch) m_ScrollView->SetEnabled(gm->m_isTouch);
}

// The fallback of 1 keeps PostionToIndex from dividing by zero when there is no usable row height.
int StageItemManager::ItemSize() const { return m_WrapContent && m_WrapContent->itemSize > 0 ? m_WrapContent->itemSize : 1; }

Vector3 StageItemManager::StartPos() const {
    bool tall = TallScreen();
    if (TotalnowStage >= 4) return {0, tall ? 800.f : 680.f, 0};
    return {0, tall ? 750.f : 630.f, 0};
}

// TotalnowStage counts cleared stages, so the marker belongs one further: 5 cleared gives stage 6.
// The inner max keeps the clamp's bounds in order if LastStage is 0.
int StageItemManager::MarkerStage() const { return std::clamp(TotalnowStage + 1, 1, std::max(1, LastStage)); }

void StageItemManager::Init() {
    if (m_WrapContent)
        m_WrapContent->onInitializeItem = [this](engine::GameObject* row, int wrapIndex, int realIndex) {
            OnInitailizeItem(row, wrapIndex, realIndex);
        };
    auto* gm = GameManager::Instance;
    // Gives the reference below a valid target when there is no GameManager; the map then shows
    // default progress.
    GameData empty;
    GameData& data = gm ? gm->m_GameData : empty;
    CurrentPart = data.CurrentPart;
    // a damaged stored value opens all stages or none, never more
    CurrentStage = TotalnowStage = std::clamp(data.CurrentStage, 0, LastStage);

    const std::vector<GoldBoxStage>* boxes = nullptr;
    if (auto* tables = TableDataManager::Instance()) boxes = &tables->m_GoldBoxStage;
    m_StageDatas.clear();
    for (int i = 0; i < LastStage; ++i) {
        auto rec = std::make_shared<StageData>();
        rec->StageNum = i + 1;
        // i starts at 0, so with 5 cleared stages the numbers 1 to 6 are open: the cleared ones
        // and the next.
        rec->StageOpne = CurrentStage >= i;
        const GoldBoxStage* box = nullptr;
        if (boxes)
            for (const auto& row : *boxes)
                if (row.stage == i + 1) {
                    box = &row;
                    break;
                }
        rec->isGoldBox = box != nullptr;
        // Collection is not stored separately here: a cleared stage counts as having paid its box.
        rec->isGoldBoxOpen = box && i < TotalnowStage;
        rec->Gold = box ? box->gold : 0;
        rec->StarCount = i < TotalnowStage ? data.GetBestStarCount(i + 1) : 0;
        m_StageDatas.push_back(rec);
    }
    // Four stages to a row, so 300 records give 75 rows. Real indexes run downward from 0, which
    // makes the lowest one -74.
    int rows = (int)m_StageDatas.size() / 4;
    if (m_WrapContent) m_WrapContent->minIndex = 1 - rows;
    if (m_Widget) m_Widget->SetHeight((float)ItemSize() * (rows - 1));
    // the rows show the progress at once, map shown or not: a first launch goes from the
    // title into stage 1, and the clear's steps look for their buttons before the map's
    // own layout pass has run
    LayOutRows();
    StartListRoutine();
}

void StageItemManager::LayOutRows() {
    MyPostionSetting();
    if (m_WrapContent) m_WrapContent->WrapContent();
}

void StageItemManager::StartListRoutine() {
    // While the list is inactive no coroutine is started; OnEnable does it later.
    if (!gameObject || !isActiveAndEnabled()) return;
    // A restart replaces the running routine, so two of them do not lay out the list side by side.
    if (m_StartRoutine.IsRunning()) StopCoroutine(m_StartRoutine);
    m_StartRoutine = StartCoroutine(Co_Start());
}

engine::Routine StageItemManager::Co_Start() {
    co_await engine::NextFrame{};
    LayOutRows();
    // with every stage cleared the marker stays on the last one
    co_await engine::WaitUntil{[this] { return FindStageToStageIndex(MarkerStage()) != nullptr; }};
    PlaceMarker();
}

void StageItemManager::MyPostionSetting() {
    if (!m_SpringPnael) return;
    int p = ItemSize();
    // The view starts scrolling once three rows are passed. With 20 stages cleared it is 20 / 4 -
    // 3 = 2 rows down; up to 15 cleared it stays at the start.
    int b = p * (TotalnowStage / 4 - 3);
    float y = StartPos().y + (b > 0 ? (float)b : 0.f);
    // the panel goes straight there: the rows are laid out from where it stands
    if (m_ScrollView) {
        // A leftover spring or momentum would pull the panel away from the place set next.
        m_ScrollView->DisableSpring();
        m_ScrollView->ResetMomentum();
    }
    m_SpringPnael->transform()->localPosition = {0, y, 0};
    // The order matters: the clip offset and the row places are derived from the panel position
    // just set, and ItemAllUpdata reads its records from the row places.
    SetClipOffset();
    ItemAllRePostion();
    ItemAllUpdata();
    // near the end of the list the view stops where the last row meets the bottom of the
    // clip region, so the last stages stay in sight
    if (m_ScrollView) m_ScrollView->RestrictWithinBounds(true);
}

void StageItemManager::SetClipOffset() {
    if (!m_SpringPnael) return;
    // In the second case the offset cancels the panel's movement: at y 1000 it is -900, so the
    // visible window stays at 100 in the parent's space.
    if (TotalnowStage < 3) m_SpringPnael->clipOffset = {0, TallScreen() ? -640.f : -500.f};
    else m_SpringPnael->clipOffset = {0, 100 - m_SpringPnael->transform()->localPosition.y};
}

void StageItemManager::ItemAllRePostion() {
    if (!m_SpringPnael) return;
    // Subtracting the panel position keeps the first row at the top of the view. With the panel 2
    // rows down, row 0 gets a local y of -2 row heights, which PostionToIndex turns into index 2,
    // stages 9 to 12.
    Vector3 start = StartPos() - m_SpringPnael->transform()->localPosition;
    for (size_t i = 0; i < m_NewStageItemLiens.size(); ++i)
        if (auto* row = m_NewStageItemLiens[i])
            row->transform()->localPosition = start - Vector3{0, (float)(i * ItemSize()), 0};
}

std::vector<std::shared_ptr<StageData>> StageItemManager::RowRecords(int row) const {
    std::vector<std::shared_ptr<StageData>> out;
    // An incomplete row gives an empty list, which switches the row off. Row 2 needs record 11 to
    // exist.
    if (row < 0 || (row + 1) * 4 - 1 >= (int)m_StageDatas.size()) return out;
    for (int i = row * 4; i < row * 4 + 4; ++i) out.push_back(m_StageDatas[i]);
    return out;
}

void StageItemManager::ItemAllUpdata() {
    for (auto* row : m_NewStageItemLiens)
        if (row) row->Init(RowRecords(PostionToIndex(row->transform()->localPosition.y)));
    PlaceMarker();
}

void StageItemManager::OnInitailizeItem(engine::GameObject* rowObject, int, int realIndex) {
    auto* row = rowObject ? rowObject->GetComponent<StageItemLien>() : nullptr;
    if (!row) return;
    // Rows further down have negative indexes, so -5 means row 5.
    row->Init(RowRecords(std::abs(realIndex)));
    PlaceMarker();
}

int StageItemManager::PostionToIndex(float y) const {
    return std::abs((int)std::nearbyint(y / (float)ItemSize()));  // a tie goes to the even one
}

StageItem* StageItemManager::FindStageToStageIndex(int n) const {
    for (auto* row : m_NewStageItemLiens) {
        // A hidden row is no place for the marker or a star display, so its buttons do not count
        // as found.
        if (!row || !row->gameObject->activeSelf()) continue;
        if (auto* item = row->FindStageToStageIndex(n)) return item;
    }
    return nullptr;
}

void StageItemManager::PlaceMarker() {
    if (!m_MyCharacter) return;
    // the rows are reused: the marker goes with whichever row shows its stage
    StageItem* item = FindStageToStageIndex(MarkerStage());
    if (!item) {
        m_MyCharacter->SetActive(false);
        return;
    }
    // Reparenting during the move would break the tween's path; its completion calls this method
    // again.
    if (engine::Tweens::IsTweening(m_MyCharacter->transform())) return;  // on its way there
    if (m_MyCharacter->transform()->parent() != item->transform()) {
        m_MyCharacter->transform()->SetParent(item->transform(), false);
        m_MyCharacter->transform()->localPosition = {0, 0, 0};
    }
    m_MyCharacter->SetActive(true);
}

void StageItemManager::StageSartSetting(int cnt) {
    // nowplaystage counts from 0, the stage numbers from 1.
    StageItem* item = FindStageToStageIndex(nowplaystage + 1);
    // The display runs when cnt beats the stars shown. Otherwise, or when the button is not on a
    // row, the record takes the stored best and the marker does not advance from here.
    if (item && item->StageData && item->StageData->StarCount < cnt) item->StarDisplay(cnt);
    else UpdateStageData(nowplaystage + 1);
    rewardstar = 0;
}

void StageItemManager::UpdateStageData(int n) {
    if (n < 1 || n > (int)m_StageDatas.size()) return;
    if (auto* gm = GameManager::Instance) m_StageDatas[n - 1]->StarCount = gm->m_GameData.GetBestStarCount(n);
}

void StageItemManager::NextStageMove() {
    auto* gm = GameManager::Instance;
    // Replaying an older stage fails the comparison: with 5 cleared, just index 5, stage 6, moves
    // the progress on.
    if (!m_StageDatas.empty() && TotalnowStage == nowplaystage && gm && gm->newstageclear) CharactermoveStart();
}

void StageItemManager::CharactermoveStart() {
    auto* gm = GameManager::Instance;
    StageItem* here = FindStageToStageIndex(TotalnowStage + 1);
    if (here && m_MyCharacter) {
        // Puts the marker on the cleared stage's button first, so the move starts there.
        m_MyCharacter->transform()->SetParent(here->transform(), false);
        m_MyCharacter->transform()->localPosition = {0, 0, 0};
        m_MyCharacter->SetActive(true);
    }
    // With 299 of 300 cleared there is no next button, so the count goes to 300 without a move.
    if (TotalnowStage + 1 >= LastStage) {
        // the last stage: counted and stored like any other clear, the marker stays on it
        TotalnowStage = CurrentStage = LastStage;
        if (gm) {
            gm->newstageclear = false;
            gm->m_GameData.CurrentStage = CurrentStage;
        }
        Keys::CurrentStage.Set(CurrentStage);
        return;
    }
    TotalnowStage += 1;
    CurrentStage += 1;
    StageItem* next = FindStageToStageIndex(TotalnowStage + 1);
    if (next && m_MyCharacter) {
        engine::Transform* marker = m_MyCharacter->transform();
        engine::Transform* target = next->transform();
        // The tween uses the world position because the two buttons have different parents; on
        // arrival the marker joins the target and its local position becomes zero.
        marker->DOMove(target->position(), 0.1f).OnComplete([this, marker, target] {
            marker->SetParent(target, false);
            marker->localPosition = {0, 0, 0};
            if (arrivedeffect) {
                arrivedeffect->transform()->SetParent(target, false);
                arrivedeffect->transform()->localPosition = marker->localPosition - Vector3{0, 10, 0};
                arrivedeffect->Play();
            }
            if (auto* sound = SoundManager::Instance()) sound->PlayEffect("5m");
            PlaceMarker();
        });
    }
    // the progress moves on even when the next button is not on a built row
    if (gm) {
        // Clearing the flag keeps a further NextStageMove from counting the same clear twice.
        gm->newstageclear = false;
        gm->m_GameData.CurrentStage = CurrentStage;
    }
    Keys::CurrentStage.Set(CurrentStage);
    if (DirectPlayUI::instance) DirectPlayUI::instance->TweenDirectPlayButton();
    // CurrentStage is already raised: after stage 5 it is 5, and stage 6 opens.
    OpneStage(CurrentStage + 1);
}

void StageItemManager::OpneStage(int n) {
    if (n < 1 || n > (int)m_StageDatas.size()) return;
    auto& rec = m_StageDatas[n - 1];
    rec->StageOpne = true;
    // If no row shows the stage now, the changed record is drawn when a row reaches it.
    if (StageItem* item = FindStageToStageIndex(n)) item->Init(rec);
}

int StageItemManager::GetGainedStarCount() const {
    int sum = 0;
    for (const auto& r : m_StageDatas) sum += r->StarCount;
    return sum;
}

void StageItemManager::PayGoldBox(int gold) {
    auto* gm = GameManager::Instance;
    // A box with 0 gold changes nothing and writes nothing.
    if (!gm || gold == 0) return;
    gm->m_GameData.MyGold += gold;
    // Stores the new total, not the amount added.
    Keys::MyGold.Set(gm->m_GameData.MyGold);
}
