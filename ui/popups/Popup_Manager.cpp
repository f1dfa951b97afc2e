/*
 * Runs the popups through a stack of open indices and a queue of requests not yet shown.
 * Popup_Push puts the index on the stack and moves the dim background at once, while the object
 * itself is activated later by the coroutine Co_Show, strictly in request order. Popup_Pop takes
 * the top off, cancels its request if that is still waiting, refreshes the popup beneath and runs
 * whatever follows the close. An index can therefore be on the stack before its popup is up, which
 * is what IsShowing tells apart. GameManager's m_isTouch is held false while requests wait, so
 * each path that empties the queue has to give it back.
 */
#include "ui/popups/Popup_Manager.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIPanel.h"
#include "ui/popups/AttendRewardPop.h"
#include "ui/popups/BackClickPop.h"
#include "ui/popups/ShopLinks.h"

using SetUp = Popup_Manager::SetUp;
using Kind = Popup_Manager::Kind;

namespace {

// slot: popup class, set-up when shown, opening sound, kind
const std::array<Popup_Manager::SlotInfo, Popup_Manager::kSlotCount> kSlots{{
    {"DailyRewardPop", SetUp::Init, "reward", Kind::parents},        // 0
    {"OptionPop", SetUp::Init, "popup", Kind::parents},              // 1
    {"ShopPop", SetUp::Init, "popup", Kind::parents},                // 2
    {"GameResultPop", SetUp::None, "", Kind::child},                 // 3: read only, never shown
    {"GameContinuePop", SetUp::Init, "gameover", Kind::child},       // 4
    {"GameinfoPop", SetUp::Init, "popup", Kind::child},              // 5
    {"MissionPop", SetUp::Init, "popup", Kind::child},               // 6
    {"AD_Free", SetUp::Init, "popup", Kind::child},                  // 7
    {"Rate", SetUp::Init, "popup", Kind::child},                     // 8
    {"Special_Gift", SetUp::Init, "reward", Kind::parents},          // 9
    {"Game_Center", SetUp::Init, "popup", Kind::parents},            // 10
    {"GateWayPop", SetUp::Init, "popup", Kind::parents},             // 11
    {"SuperSale", SetUp::Init, "reward", Kind::child},               // 12
    {"GameQuitPop", SetUp::Init, "popup", Kind::parents},            // 13
    {"GameOverPop", SetUp::Init, "popup", Kind::parents},            // 14: always one frame
    {"ItemBuyPop", SetUp::Init, "popup", Kind::child},               // 15
    {"StageClearPop", SetUp::StageClear_Pop, "", Kind::parents},     // 16
    {"PausePop", SetUp::Init, "popup", Kind::parents},               // 17
    {"GameResultPop", SetUp::Init, "", Kind::parents},               // 18
    {"TruckInfoPop", SetUp::Init, "popup", Kind::child},             // 19
    {"FoodTruckSalePop", SetUp::Init, "popup", Kind::child},         // 20
    {"TruckAlbumPop", SetUp::Init, "popup", Kind::parents},          // 21
    {"TruckAlbumPop", SetUp::Init, "popup", Kind::child},            // 22
    {"", SetUp::None, "", Kind::child},                              // 23
    {"RewardtruckPop", SetUp::Init, "reward", Kind::child},          // 24
    {"MyBestTruckPop", SetUp::Init, "reward", Kind::previous},       // 25
    {"SpecialMissionPop", SetUp::Init, "popup", Kind::parents},      // 26
    {"MissionRewardPop", SetUp::Init, "reward", Kind::parents},      // 27
    {"FoodTruckTutorial1", SetUp::Init, "popup", Kind::previous},    // 28
    {"FoodTruckTutorial2", SetUp::Init, "popup", Kind::previous},    // 29: no dim background
    {"FoodTruckTutorial3", SetUp::Init, "popup", Kind::previous},    // 30
    {"FoodTruckTutorial4", SetUp::Init, "popup", Kind::previous},    // 31
    {"LanguagePop", SetUp::Init, "popup", Kind::parents},            // 32
    {"NoticePop", SetUp::Init, "popup", Kind::parents},              // 33
    {"FreeRewardPop", SetUp::Init, "popup", Kind::parents},          // 34
    {"SpecialItemPop", SetUp::Init, "popup", Kind::parents},         // 35
    {"TruckShopPop", SetUp::Init, "popup", Kind::parents},           // 36
    {"RandomBoxTruckPop", SetUp::Init, "popup", Kind::previous},     // 37
    {"SharePop", SetUp::Init, "popup", Kind::parents},               // 38
    {"TermsPage", SetUp::None, "", Kind::previous},                  // 39
    {"PrivacyPage", SetUp::None, "", Kind::previous},                // 40
    {"OneButtonPopup", SetUp::Init, "popup", Kind::parents},         // 41
    {"TwoButtonPopup", SetUp::Init, "popup", Kind::previous},        // 42
    {"AttendRewardPop", SetUp::Init, "popup", Kind::child},          // 43
    {"GiftBoxPop", SetUp::Init, "popup", Kind::child},               // 44
    {"CoinBankPop", SetUp::Init, "popup", Kind::child},              // 45
    {"TimeMachinePop", SetUp::Init, "popup", Kind::child},           // 46
    {"RankPop", SetUp::Init, "popup", Kind::child},                  // 47
}};

constexpr int kQuitPopup = 13;
constexpr int kGameOverPopup = 14;
constexpr int kResultPopup = 18;
constexpr int kPausePopup = 17;
constexpr int kNoDimPopup = 29;
// The depth the dim background returns to when nothing is open; PopupScene::Build creates it with
// the same value.
constexpr int kBgRestDepth = 5;

// An unset hook answers false, so a negated test passes without it: !Ask(hooks.isSwitching) is
// true when nobody has set isSwitching.
bool Ask(const std::function<bool()>& f) { return f && f(); }
void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

Popup_Manager* Popup_Manager::instance = nullptr;

// The lookup is checked: an index of 48 or more throws std::out_of_range, and so does a negative
// one, which the cast turns into a huge number.
const Popup_Manager::SlotInfo& Popup_Manager::Slot(int index) { return kSlots.at((size_t)index); }

// The result is stored, so the scene is searched only while no manager is known. A manager created
// here starts with no background and no popups, and pushes on it are refused until popups are
// registered.
Popup_Manager* Popup_Manager::INSTANCE() {
    if (instance) return instance;
    if (auto* found = engine::GameObject::FindObjectOfType<Popup_Manager>(true)) return instance = found;
    auto* go = engine::GameObject::Create("Popup_Manager");
    auto* pm = go->AddComponent<Popup_Manager>();
    engine::SceneManager::DontDestroyOnLoad(go);
    return instance = pm;
}

void Popup_Manager::Awake() {
    instance = this;
    // Resizing keeps the entries already there, so popups registered before Awake are not lost.
    popup_list.resize(kSlotCount, nullptr);
}

void Popup_Manager::Start() { Init(); }

void Popup_Manager::OnDestroy() {
    // Only the current manager clears the pointer; an older one destroyed late must not wipe out
    // its successor.
    if (instance == this) instance = nullptr;
}

// Requests still waiting are given up together with the input block they hold; otherwise touch
// could stay off after the manager is gone.
void Popup_Manager::OnDisable() { DropPending(); }

// A second registration replaces both the popup and its set-up. Leaving setup empty therefore
// returns the slot to its default set-up, and an index out of range is ignored.
void Popup_Manager::RegisterPopup(int index, engine::GameObject* popup, std::function<void()> setup) {
    if (index < 0 || index >= kSlotCount) return;
    // Registration may come before Awake has sized the list.
    if ((int)popup_list.size() < kSlotCount) popup_list.resize(kSlotCount, nullptr);
    popup_list[index] = popup;
    m_SetUps[index] = std::move(setup);
}

bool Popup_Manager::IsShowing(int index) const {
    return index >= 0 && index < (int)popup_list.size() && popup_list[index] && popup_list[index]->activeSelf();
}

// An empty slot or a popup without a panel counts as depth 0.
int Popup_Manager::DepthOf(int index) const {
    if (index < 0 || index >= (int)popup_list.size() || !popup_list[index]) return 0;
    auto* panel = popup_list[index]->GetComponent<engine::UIPanel>();
    return panel ? panel->depth : 0;
}

void Popup_Manager::SetBgDepth(int depth) {
    if (!popup_bg) return;
    if (auto* panel = popup_bg->GetComponent<engine::UIPanel>()) panel->depth = depth;
}

// Closes everything without the follow-ups of Popup_Pop: neither AfterClose nor RefreshUncovered
// runs. Requests are dropped first, so no waiting Co_Show can bring a popup up after the reset.
// popup_index and m_popuptype keep their values.
void Popup_Manager::Init() {
    DropPending();
    for (auto* p : popup_list)
        if (p) p->SetActive(false);
    popup_stack.clear();
    beforeindex = -1;
    SetBgDepth(kBgRestDepth);
    if (popup_bg) popup_bg->SetActive(false);
}

void Popup_Manager::DropPending() {
    // With no request waiting, m_isTouch is left alone, because input may then be blocked for
    // another reason, such as the gold animation started in AfterClose.
    if (m_Pending.empty()) return;
    m_Pending.clear();
    StopAllCoroutines();
    if (GameManager::Instance) GameManager::Instance->m_isTouch = true;
}

// It only raises the flag and never lowers it; closing slot 7 does that. The deal needs 10 cleared
// stages, ads not yet removed, and an interstitial count of exactly 4 or 8, the count that
// adddisplaysetting increases.
void Popup_Manager::AddFreePopSetting() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    int cleared = hooks.totalNowStage ? hooks.totalNowStage() : gm->m_GameData.CurrentStage;
    int shown = gm->m_fulladdisplaycnt;
    if (cleared >= 10 && !gm->m_GameData.AdsFreeChk && gm->m_addfreedisplaychk && (shown == 4 || shown == 8) &&
        gm->m_GameData.AdsFreeDisplayCnt <= 15)
        addfree_popupchk = true;
}

// A pure query: more than 9 cleared stages, ads not removed, and the display flag still raised.
bool Popup_Manager::addisplaychk() const {
    auto* gm = GameManager::Instance;
    if (!gm) return false;
    int cleared = hooks.totalNowStage ? hooks.totalNowStage() : gm->m_GameData.CurrentStage;
    return cleared > 9 && !gm->m_GameData.AdsFreeChk && gm->m_gameresult_add_displaychk;
}

void Popup_Manager::adddisplaysetting() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    int cleared = hooks.totalNowStage ? hooks.totalNowStage() : gm->m_GameData.CurrentStage;
    // This asks for 14 cleared stages, a higher bar than the 10 that satisfy addisplaychk.
    if (cleared < 14 || gm->m_GameData.AdsFreeChk || !gm->m_gameresult_add_displaychk) return;
    // Lowering the flag first makes a repeated call return above, so one result is counted once.
    // The count rises even when no showInterstitial hook is set.
    gm->m_gameresult_add_displaychk = false;
    gm->m_fulladdisplaycnt += 1;
    gm->GameResultAddChk();
    if (ShopLinks::Get().showInterstitial) ShopLinks::Get().showInterstitial();
}

void Popup_Manager::ShowDailyRewardPopup() { AttendRewardPop::ShowDailyRewardPopup(); }

void Popup_Manager::Popup_Push(int index) {
    // Index 0 stands for whatever popup_index holds, and any other index is remembered there.
    // After Popup_Push(17), Popup_Push(0) asks for 17 again; slot 0 itself is reached only while
    // popup_index is 0.
    if (index != 0) popup_index = index;
    else index = popup_index;
    if (index < 0 || index >= kSlotCount) {
        engine::Log::Warning("Popup_Push: no popup slot " + std::to_string(index));
        return;
    }
    // A repeated request for the same popup, as from a double tap, is dropped. Popup_Pop and Init
    // reset beforeindex, after which the popup can be asked for again.
    if (index == beforeindex) return;
    if (index >= (int)popup_list.size() || !popup_list[index]) {
        engine::Log::Warning("Popup_Push: popup " + std::to_string(index) + " is not in the scene");
        return;
    }
    // Set only after the checks above, so a refused request does not block the next one.
    beforeindex = index;
    // A slot of kind previous inherits the last type: slot 42 after slot 19 (child) waits one
    // frame, after slot 17 (parents) 0.2 seconds.
    if (kSlots[index].kind != Kind::previous)
        m_popuptype = kSlots[index].kind == Kind::child ? PopUpType::child : PopUpType::parents;

    SetBgDepth(kBgRestDepth);
    popup_stack.push_back(index);
    // The background sits just under the new popup and covers those at lower depths: a popup at
    // depth 60 puts it at 59.
    SetBgDepth(DepthOf(popup_stack.back()) - 1);
    if (popup_bg) popup_bg->SetActive(index != kNoDimPopup);
    // Input stays off from here until Co_Show has worked through the last waiting request.
    if (GameManager::Instance) GameManager::Instance->m_isTouch = false;
    bool oneFrame = m_popuptype == PopUpType::child || index == kGameOverPopup;
    // The index cannot identify a request, since push, pop and push again of slot 17 can leave two
    // entries for 17 in the queue, the first one cancelled.
    uint64_t ticket = m_NextTicket++;
    m_Pending.push_back({ticket, index, false});
    StartCoroutine(Co_Show(ticket, index, oneFrame));
}

// Each request shows the popup it pushed, after its delay and after every earlier request.
engine::Routine Popup_Manager::Co_Show(uint64_t ticket, int index, bool oneFrame) {
    if (oneFrame) co_await engine::NextFrame{};
    else co_await engine::WaitForSeconds{0.2f};
    // A short delay must not overtake a longer one: if 17 waits 0.2 seconds and 19 is pushed right
    // after with one frame, 19 still holds here until 17 has left the queue. An empty queue also
    // ends the wait, because there is then nothing left to show.
    co_await engine::WaitUntil{[this, ticket] { return m_Pending.empty() || m_Pending.front().ticket == ticket; }};
    if (m_Pending.empty() || m_Pending.front().ticket != ticket) co_return;
    // Read before pop_front, which destroys the entry.
    bool cancelled = m_Pending.front().cancelled;
    m_Pending.pop_front();
    // This comes before the cancelled test on purpose: a cancelled request that is last in the
    // queue must still give input back.
    if (m_Pending.empty() && GameManager::Instance) GameManager::Instance->m_isTouch = true;
    if (cancelled) co_return;
    popup_list[index]->SetActive(true);
    engine::Log::Info("popup_index::::::::::::::::::::" + std::to_string(index));
    engine::Log::Info("popup_stack::::::::::::::::::::" + std::to_string(popup_stack.size()));
    RunSetUp(index);
}

// For SetUp::None neither a registered set-up nor a sound runs. Otherwise a registered set-up
// takes the place of BackClickPop::Init, and the sound plays in both cases. StageClear_Pop has no
// default, so slot 16 does its set-up only if one was registered.
void Popup_Manager::RunSetUp(int index) {
    const SlotInfo& slot = kSlots[index];
    if (slot.setup == SetUp::None) return;
    if (m_SetUps[index]) {
        m_SetUps[index]();
    } else if (slot.setup == SetUp::Init) {
        if (auto* pop = popup_list[index]->GetComponent<BackClickPop>()) pop->Init();
    }
    // Tests the first character, so an empty name means silence.
    if (*slot.sound)
        if (auto* sound = SoundManager::Instance()) sound->PlayEffect(slot.sound, false, 1);
}

void Popup_Manager::Popup_Pop() {
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("button_click");
    // Cleared before the possible quit request below, which would otherwise be dropped as a repeat
    // if slot 13 had been the last one asked for.
    beforeindex = -1;
    if (popup_stack.empty()) {
        if (popup_bg) popup_bg->SetActive(false);
        // a close with nothing open, outside a stage, asks whether to quit
        if (!GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch)) Popup_Push(kQuitPopup);
        return;
    }
    int closed = popup_stack.back();
    popup_stack.pop_back();
    // a popup closed before it came up never comes up
    for (auto it = m_Pending.rbegin(); it != m_Pending.rend(); ++it) {
        if (it->cancelled) continue;
        if (it->index == closed) it->cancelled = true;
        break;
    }
    if (popup_list[closed]) popup_list[closed]->SetActive(false);
    if (popup_stack.empty()) {
        if (popup_bg) popup_bg->SetActive(false);
    } else {
        // The background drops to just under the popup now on top, and that popup gets the chance
        // to update values that changed while it was covered.
        SetBgDepth(DepthOf(popup_stack.back()) - 1);
        RefreshUncovered(popup_stack.back());
    }
    // Runs last, when the stack no longer holds the closed popup; case 24 there relies on this.
    AfterClose(closed);
}

// Called with the popup that is now on top, not the one that closed. Slots without a case need no
// refresh.
void Popup_Manager::RefreshUncovered(int index) {
    switch (index) {
        case 1: Call(hooks.optionInit); break;
        case 4: Call(hooks.continueGoldSetting); break;
        case 11: Call(hooks.gatewayGoldSetting); break;
        case 24:
            if (!(GameManager::Instance && GameManager::Instance->gameresultchk)) Call(hooks.resultButtonDisplay);
            break;
        default: break;
    }
}

// what follows the close of a popup, chosen by the popup that closed
void Popup_Manager::AfterClose(int index) {
    auto* gm = GameManager::Instance;
    switch (index) {
        case 0:
            // m_adsRewardchk suppresses the reward hook and the daily setting for one close only;
            // it is lowered below in either case.
            if (!(gm && gm->m_adsRewardchk)) {
                Call(hooks.myInfoSetting);
                if (auto* time = TimeManager::Instance()) time->DailySetting();
            }
            if (gm) gm->m_adsRewardchk = false;
            break;
        case 1:
            // Gold from a coupon is passed on when the options close, and the flag is then cleared
            // so that the next close does not pass it on again.
            if (gm && gm->m_coupongoldechk && hooks.goldSetting) hooks.goldSetting(gm->m_coupongold);
            if (gm) gm->m_coupongoldechk = false;
            break;
        case 2: shopActive = false; break;
        case 7:
            addfree_popupchk = false;
            if (gm && gm->newstageclear) Call(hooks.stageStartSetting);
            break;
        case 8:
            if (gm) gm->m_ratepopchk = false;
            if (gm && gm->newstageclear) Call(hooks.stageStartSetting);
            break;
        case 9:
            // the gold animation gives input back when it ends; without it nothing is blocked
            if (hooks.dailyRewardGold) {
                if (gm) gm->m_isTouch = false;
                hooks.dailyRewardGold();
            }
            break;
        case 24:
            // The stack has already been popped, so this asks whether another popup remains under
            // the one just closed.
            if (!popup_stack.empty() && !(gm && gm->gameresultchk)) Call(hooks.resultButtonDisplay);
            break;
        case 33:
            // Happens once, at a total of exactly 29. The flag is raised in memory and stored
            // under its key before worldmapStart runs, so later closes of the notice skip this.
            if (hooks.totalNowStage && hooks.totalNowStage() == 29 && gm && !gm->m_specialPopchk) {
                gm->m_specialPopchk = true;
                Keys::SpecialPopchk.Set(true);
                Call(hooks.worldmapStart);
            }
            break;
        default: break;
    }
}

void Popup_Manager::Update() {
    if (engine::Input::backKeyDown()) BackKey();
}

// The order of the tests sets the priority: the tutorial takes the key even while input is
// blocked, then a block swallows it, then the top popup gets it, and only with nothing open does
// the game state decide.
void Popup_Manager::BackKey() {
    auto* gm = GameManager::Instance;
    if (Ask(hooks.isTutorial)) {
        Call(hooks.tutorialSkip);
        return;
    }
    if (gm && !gm->m_isTouch) return;
    // Without a GameManager the state counts as Main, so the key with nothing open asks whether to
    // quit.
    GAMESTATE state = gm ? gm->GetGameState() : GAMESTATE::Main;
    if (!popup_stack.empty()) {
        int top = popup_stack.back();
        // The result popup in the garage is not closed by the key; it leads straight back to the
        // world map.
        if (state == GAMESTATE::CarPort && gm && gm->gameresultchk && top == kResultPopup) {
            Call(hooks.moveToWorldMap);
            return;
        }
        // The top may be on the stack and not up yet; the key is then ignored instead of reaching
        // an inactive popup.
        if (!IsShowing(top)) return;
        // The popup decides for itself how to close, so its animation can run before Popup_Pop.
        // One without a BackClickPop ignores the key.
        if (auto* pop = popup_list[top]->GetComponent<BackClickPop>()) pop->BackButtonClick();
        return;
    }
    switch (state) {
        case GAMESTATE::Main:
        case GAMESTATE::WorldMap: Popup_Push(kQuitPopup); break;
        case GAMESTATE::ThreeMatch: {
            // During a stage the pause opens only while the board waits for a move, with no swap
            // and no time-machine display, or once the stage is cleared. With stepIsWait unset,
            // idle is false.
            bool idle = Ask(hooks.stepIsWait) && !Ask(hooks.isSwitching) && !Ask(hooks.timeMachineState);
            if (idle || Ask(hooks.isGameClear)) Popup_Push(kPausePopup);
            break;
        }
        case GAMESTATE::CarPort: Call(hooks.moveToWorldMap); break;
    }
}

void Popup_Manager::OnApplicationPause(bool paused) {
    auto* gm = GameManager::Instance;
    // a first launch plays on to its first stage undisturbed
    if (gm && gm->m_GameData.GamePlayFirst) return;
    if (paused) {
        isPause = true;
    } else if (isPause) {
        isPause = false;
        ResumeCheck();
    }
}

// One reason is handled per return: a rewarded video comes before the rate page, and only when
// neither flag is set may the pause popup open. If both flags are set, m_ratechk stays raised for
// the next return.
void Popup_Manager::ResumeCheck() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    if (gm->freemovechk) {
        // back from a rewarded video
        gm->ResumeAdsTimechk();
        gm->freemovechk = false;
    } else if (gm->m_ratechk) {
        // back from the store's rate page
        gm->ResumeAdsTimechk();
        gm->m_ratechk = false;
    } else {
        GAMESTATE state = gm->GetGameState();
        if (state == GAMESTATE::WorldMap) {
            // An open popup already holds the game, so no pause is put on top of it; a return from
            // the game services screen does not open one either.
            if (!Ask(hooks.isShowingGPGSUI) && popup_stack.empty()) {
                Popup_Push(kPausePopup);
                gm->OnResumechk = true;
            }
        } else if (state == GAMESTATE::ThreeMatch) {
            // A running tutorial and a stage that is ending are left undisturbed as well.
            if (!Ask(hooks.isTutorial) && !Ask(hooks.isStageEnding) && popup_stack.empty()) {
                Popup_Push(kPausePopup);
                gm->OnResumechk = true;
            }
        }
    }
    // Kept after the branches because the world map test above reads isShowingGPGSUI; clearing it
    // sooner would let the pause open on the way back from that screen.
    Call(hooks.clearShowingGPGSUI);
}
