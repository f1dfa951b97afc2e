/*
 * Flies a reward box across the stage and grants its prize after a reward video. Init decides by
 * chance whether this stage gets flights, Update counts down the delay, and PlayRewardBox draws
 * the prize into m_CurrentReward and launches. A click offers that prize in a popup, which leads
 * to ShowAd or Close, and RewardResult pays it out when the ad manager calls back. isPlay spans
 * the flight and the open offer, and Update starts nothing while it is set.
 */
#include "ui/screens/RewardBox.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "services/ads/UnifiedAdManager.h"
#include "services/analytics/FirebaseManager.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/TwoButtonPopup.h"
#include "ui/screens/UI_ThreeMatch.h"

using namespace engine;

namespace {
std::vector<FreeBox>* Rows() {
    auto* tables = TableDataManager::Instance();
    return tables ? &tables->m_FreeBoxlist : nullptr;
}
}  // namespace

void RewardBox::Awake() { Instance = this; }

// Cleared only if it still points here, so an old box going away does not wipe out a newer one's
// entry.
void RewardBox::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RewardBox::OnEnable() { Init(); }

// The range is half open: Draw(0, 100) gives 0 to 99, and an empty or reversed range gives min.
// The generator is seeded once, on the first draw.
int RewardBox::Draw(int min, int max) {
    if (!m_Seeded) {
        m_Rng.seed(Random::Seed() ^ 0x5eedb0c5ull);
        m_Seeded = true;
    }
    if (max <= min) return min;
    return min + (int)(m_Rng() % (uint64_t)(max - min));
}

// A negative rate counts as 0, the same as in PickRow. The two have to agree, because this total
// is the upper bound of the r passed there.
int RewardBox::TotalWeight(const std::vector<FreeBox>& rows) {
    int total = 0;
    for (const FreeBox& r : rows) total += std::max(0, r.rate1);
    return total;
}

// Rates 10, 0 and 30 accumulate to 10, 10 and 40. An r of 9 picks row 0 and an r of 10 picks row
// 2, so the row with rate 0 is passed over. The running sums are written into the caller's rows.
// With no weight at all the result is -1.
int RewardBox::PickRow(std::vector<FreeBox>& rows, int r) {
    int sum = 0;
    for (FreeBox& row : rows) row.accumulateRate1 = sum += std::max(0, row.rate1);
    if (rows.empty() || sum <= 0) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].accumulateRate1 > r) return (int)i;
    return (int)rows.size() - 1;
}

// The digits anywhere in the name are joined into one number: "item_02" gives 2 and so index 1,
// while "a1b2" gives 12 and so -1. A name without digits also gives -1.
int RewardBox::BoosterIndex(const std::string& kind) {
    int n = 0;
    bool digits = false;
    for (char c : kind)
        if (c >= '0' && c <= '9') {
            digits = true;
            n = n * 10 + (c - '0');
            // Stops a long run of digits before n could overflow; the value is already out of
            // range.
            if (n > 1000) break;
        }
    return digits && n >= 1 && n <= 3 ? n - 1 : -1;
}

bool RewardBox::PopupOpen() const {
    auto* pm = Popup_Manager::instance;
    return pm && (pm->IsOpen() || pm->IsShowPending());
}

void RewardBox::Init() {
    const int roll = Draw(0, 100);
    const int stage = hud && hud->link.stageIndex ? hud->link.stageIndex() : 0;
    const bool stageExists = hud && hud->link.stage && hud->link.stage();
    std::vector<FreeBox>* rows = Rows();
    // no flight without a prize to offer
    const bool prizes = rows && TotalWeight(*rows) > 0;
    // roll is 0 to 99, so a Percentage of 30 lets 30 rolls in 100 through. Otherwise Count starts
    // at MaxCount, which makes Update return at once until the next Init.
    if (roll < Percentage && stageExists && stage > kFirstStage - 1 && prizes) {
        Count = 0;
        m_Time = 0;
    } else {
        Count = MaxCount;
    }
    m_Sequence.Kill();
    m_StartDelayTiem = Draw(m_StartDelayTiemMin, m_StartDelayTiemMax);
    if (m_ShaftObj) m_ShaftObj->localPosition = {kStartX, 0, 0};
    isPlay = false;
    if (m_RewardBoxObj) m_RewardBoxObj->SetActive(false);
    if (Shine) Shine->SetActive(false);
    CashItemEffectdisable();
}

void RewardBox::Update() {
    if (isPlay || Count >= MaxCount) return;
    // the delay stands still while a popup (pause, goals) is up
    if (PopupOpen()) return;
    m_Time += Time::deltaTime;
    // Once the delay has passed m_Time stays above it, so the flight leaves on the first frame on
    // which the board waits and the match is being played. A link that is not set counts as ready.
    if (m_Time <= (float)m_StartDelayTiem || !hud) return;
    bool waiting = !hud->link.step || hud->link.step() == StepType::Wait;
    bool playing = !hud->link.matchState || hud->link.matchState() == MatchState::Playing;
    if (waiting && playing) PlayRewardBox(false);
}

void RewardBox::PlayRewardBox(bool) {
    std::vector<FreeBox>* rows = Rows();
    int total = rows ? TotalWeight(*rows) : 0;
    int pick = rows && total > 0 ? PickRow(*rows, Draw(0, total)) : -1;
    if (pick < 0) {  // the table went away: no flight
        Count = MaxCount;
        return;
    }
    m_Time = 0;
    m_Sequence.Kill();
    // Each launch lengthens the wait for the next one: a delay of 20 with an extension of 10
    // becomes 30. That wait is counted only after isPlay is cleared.
    m_StartDelayTiem += m_ExtensionDelayTiem;
    if (m_RewardBoxObj) m_RewardBoxObj->SetActive(true);
    if (Shine) Shine->SetActive(true);
    isPlay = true;
    Count += 1;
    // Copied, so the offer and the payout use the same prize even if the table changes meanwhile.
    m_CurrentReward = (*rows)[pick];
    // Draw gives 0 to 10000, which maps to -100 to 100; 7500 becomes 50.
    auto y = [this] { return ((float)Draw(0, 10001) / 10000.f - 0.5f) * 200; };
    float y0 = y(), y1 = y();
    if (m_ShaftObj) {
        m_ShaftObj->localPosition = {kStartX, y0, 0};
        const float leg = (float)VisibleTime;
        m_Sequence = Tweens::Sequence();
        // With a leg of 3 seconds the box reaches the middle at 3, rests there until 6 because the
        // second move is inserted at twice the leg, and leaves on the far side at 9. The callback
        // then ends the flight.
        m_Sequence.Append(m_ShaftObj->DOLocalMove({0, (y0 + y1) / 2, 0}, leg).SetEase(Ease::Linear))
            .Insert(2 * leg, m_ShaftObj->DOLocalMove({-kStartX, y1, 0}, leg).SetEase(Ease::Linear))
            .AppendCallback([this] {
                if (m_RewardBoxObj) m_RewardBoxObj->SetActive(false);
                if (Shine) Shine->SetActive(false);
                isPlay = false;
            });
        m_Sequence.SetTarget(m_ShaftObj);
    }
    int stage = hud && hud->link.stageIndex ? hud->link.stageIndex() : 0;
    if (auto* fb = FirebaseManager::Instance) fb->LogEvent_AdLocation(stage, "RewardBox_Validate");
}

void RewardBox::OnRewardBoxClick() {
    if (!isPlay || PopupOpen()) return;
    if (auto* gm = GameManager::Instance; gm && !gm->m_isTouch) return;
    // The popup's shared fields are filled before the push, so that popup 42 finds this prize and
    // these actions when it opens.
    OneButtonPopup::TitleIndex = 288;
    OneButtonPopup::NoticeIndex = 289;
    OneButtonPopup::Count = m_CurrentReward.reward;
    OneButtonPopup::ImageName = m_CurrentReward.kind;
    OneButtonPopup::OKButtonAction = [this] { ShowAd(); };
    TwoButtonPopup::CloseButtonAction = [this] { Close(); };
    Popup_Manager::INSTANCE()->Popup_Push(42);
    if (auto* ads = UnifiedAdManager::instance) ads->adRewardResult = [this] { RewardResult(); };
    if (Shine) Shine->SetActive(false);
    if (m_RewardBoxObj) m_RewardBoxObj->SetActive(false);
    // The killed flight no longer runs its closing callback, so isPlay stays set until ShowAd or
    // Close clears it.
    m_Sequence.Kill();
    m_Time = 0;
}

// adRewardResult stays in place here, since the video's result has to come back through it to
// RewardResult.
void RewardBox::ShowAd() {
    if (auto* ads = UnifiedAdManager::instance) ads->ShowRewardVideo("RewardBox");
    isPlay = false;
}

void RewardBox::Close() {
    isPlay = false;
    if (Shine) Shine->SetActive(false);
    if (m_RewardBoxObj) m_RewardBoxObj->SetActive(false);
    m_Time = 0;
    // the offer refused: its reward must not reach a later video
    if (auto* ads = UnifiedAdManager::instance) ads->adRewardResult = nullptr;
}

void RewardBox::RewardResult() {
    auto* gm = GameManager::Instance;
    const FreeBox& r = m_CurrentReward;
    switch (r.type) {
        case 2:
            if (hud && hud->link.moveAdd) hud->link.moveAdd(r.reward);
            break;
        case 1: {
            int i = BoosterIndex(r.kind);
            if (i < 0) {
                Log::Warning("RewardBox: the prize " + r.kind + " names no booster 1 to 3; nothing granted");
                break;
            }
            if (gm) {
                gm->m_adsRewardchk = true;
                // The list is padded with zeros up to the booster's slot, so index 2 on an empty
                // list makes three entries before the count goes up and is saved.
                auto& owned = gm->m_GameData.MyItemCnt;
                while ((int)owned.size() <= i) owned.push_back(0);
                owned[i] += 1;
                Keys::MyItem(i).Set(owned[i]);
            }
            if (ChshItemEffects[i]) ChshItemEffects[i]->SetActive(true);
            Invoke("CashItemEffectdisable", 2, [this] { CashItemEffectdisable(); });
            if (hud) hud->CashItemUpdate(i);
            break;
        }
        case 0:
            OneButtonPopup::TitleIndex = 18;
            OneButtonPopup::NoticeIndex = -1;
            OneButtonPopup::Count = r.reward;
            OneButtonPopup::ImageName = r.kind;
            // Clears the action left by the offer, or OK on this popup would start another video.
            OneButtonPopup::OKButtonAction = nullptr;
            Popup_Manager::INSTANCE()->Popup_Push(41);
            if (gm) {
                gm->m_GameData.MyGold += r.reward;
                Keys::MyGold.Set(gm->m_GameData.MyGold);
                gm->m_adsRewardchk = true;
            }
            break;
        default: break;
    }
}

void RewardBox::CashItemEffectdisable() {
    for (GameObject* g : ChshItemEffects)
        if (g) g->SetActive(false);
}

// Cuts a flight short. Its closing callback will not run, so isPlay is cleared here or Update
// would stay blocked. Count is kept, so the broken-off flight still counts towards MaxCount.
void RewardBox::ResetTime() {
    m_Sequence.Kill();
    isPlay = false;
    if (m_RewardBoxObj) m_RewardBoxObj->SetActive(false);
}
