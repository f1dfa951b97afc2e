/*
 * Offers to go on after the player has failed, and carries out the choice. Init works out the
 * price and picks the free, video or gold look from the stage number, failCnt and the ad hook;
 * Click_Continue tests the same conditions again and acts on them. failCnt and continueType must
 * hold their values before Init. m_Acted stops a second continue in one showing, and after a video
 * request Update clears it again once gamecontinuefree has dropped.
 */
#include "ui/popups/GameContinuePop.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/Banner_Pop.h"
#include "ui/popups/Popup_Manager.h"

using namespace engine;

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
void Play(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}
// digit grouping: 12,500
std::string N0(int v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    // Works from the right, so each comma leaves the positions still to come unchanged: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (int i = (int)s.size() - 3; i > 0; i -= 3) s.insert((size_t)i, ",");
    return v < 0 ? "-" + s : s;
}
}  // namespace

// Gives 0 without a manager or hook, which the callers treat like one of the free stages.
int GameContinuePop::StageNumber() const {
    auto* pm = Popup_Manager::instance;
    return pm && pm->hooks.stageIndex ? pm->hooks.stageIndex() : 0;
}

// The first and second fail have a row each, and from the third on they share row 3; a count of 0
// or less costs nothing. A row whose index matches wins. If none does, the place in the table
// counts, so row 2 means m_buyprice[1], and a table too short for that gives 0.
int GameContinuePop::CheckNeedGold() const {
    int row = failCnt > 2 ? 3 : failCnt;
    if (row <= 0) return 0;
    auto* t = TableDataManager::Instance();
    if (!t) return 0;
    for (const auto& r : t->m_buyprice)
        if (r.index == row) return r.buyprice;
    return row <= (int)t->m_buyprice.size() ? t->m_buyprice[(size_t)row - 1].buyprice : 0;
}

// Readiness is asked last, only when stage and count allow a video, and afresh on each call, so
// the answer can differ between Init and a later click.
bool GameContinuePop::ByVideo() const {
    return StageNumber() > kFreeUpToStage && failCnt == 1 && rewardAdReady && rewardAdReady();
}

void GameContinuePop::Init() {
    m_Acted = false;
    m_VideoPending = false;
    if (failCnt > 2) failCnt = 3;
    continueGold = CheckNeedGold();
    int stage = StageNumber();
    if (continuegoldlabel) continuegoldlabel->SetText(N0(continueGold));
    if (titleLavellabel) titleLavellabel->SetText("Level" + std::to_string(stage));
    nowGoldSetting();
    if (endgame) endgame->SetText(Text(45));
    if (keepplay) keepplay->SetText(Text(38));
    if (shopLabel) shopLabel->SetText(Text(41));
    if (limitCoinLabel) limitCoinLabel->SetText(Text(374));
    if (continugold) continugold->SetActive(false);
    // All pictures go off before one comes on, so none stays from an earlier continueType; a type
    // outside the list leaves them all off.
    for (GameObject* g : continuelist)
        if (g) g->SetActive(false);
    if (continueType >= 0 && continueType < (int)continuelist.size() && continuelist[continueType])
        continuelist[continueType]->SetActive(true);
    if (freecontinue) freecontinue->gameObject->SetActive(true);

    // Free stages are tested first, so they never go by video or gold. The gold button is reused
    // with another text; continueGold keeps its price, but Click_Continue does not charge it here.
    if (stage <= kFreeUpToStage) {
        if (continuegoldlabel) continuegoldlabel->SetText("FREE");
        if (continugold) continugold->SetActive(true);
        if (freecontinue) freecontinue->gameObject->SetActive(false);
        if (shopButton) shopButton->SetActive(false);
    } else if (ByVideo()) {
        if (continugold) continugold->SetActive(false);
        if (shopButton) shopButton->SetActive(false);
        // Fit cuts to whole units: 663 * 0.9 = 596.7 gives 596, and 426 gives 383. The gold frame
        // below is taller, at 473, and has the shop button.
        if (popupBG) popupBG->SetDimensions(Fit(663), Fit(426));
        if (freecontinue) freecontinue->gameObject->SetActive(true);
    } else {
        // it takes gold: it shows gold (also on a first offer with no video ready)
        if (continugold) continugold->SetActive(true);
        if (shopButton) shopButton->SetActive(true);
        if (popupBG) popupBG->SetDimensions(Fit(663), Fit(526));
        if (freecontinue) freecontinue->gameObject->SetActive(false);
    }
    if (infotxt) {
        if (continueType >= 0 && continueType <= 2) infotxt->SetText(Text(44));
        else if (continueType == 3 || continueType == 4) infotxt->SetText(Text(46));
        else if (continueType == 5 || continueType == 6) infotxt->SetText(Text(47));
    }
}

void GameContinuePop::nowGoldSetting() {
    auto* gm = GameManager::Instance;
    if (nowgold && gm) nowgold->SetText(N0(gm->m_GameData.MyGold));
}

void GameContinuePop::Click_Continue() {
    if (m_Acted) return;
    Play("play_click");
    Play("buy");
    auto* closer = GetComponent<Banner_Pop>();
    if (StageNumber() <= kFreeUpToStage) {
        m_Acted = true;
        if (closer) closer->MoveToBottom();
        if (continueBonus) continueBonus(continueType);
        return;
    }
    if (ByVideo() && showRewardVideo) {
        // Set before the ad is asked for, so further taps do nothing while the video is pending.
        m_Acted = true;
        m_VideoPending = true;
        // Update takes a lowered flag together with m_VideoPending as the end of the video, so the
        // flag goes up before the ad call.
        if (auto* gm = GameManager::Instance) gm->gamecontinuefree = true;
        // the ad manager pays this one itself: it closes the offer and grants the continue
        // with this popup's continueType
        showRewardVideo("Continue", nullptr);
        return;
    }
    continugoldchk();
}

// A video that ends without its reward (closed early, or it could not be shown) leaves the
// offer up; the ad manager then clears gamecontinuefree, and the offer can be taken again.
void GameContinuePop::Update() {
    auto* gm = GameManager::Instance;
    if (m_VideoPending && gm && !gm->gamecontinuefree) {
        m_VideoPending = false;
        m_Acted = false;
    }
}

void GameContinuePop::continugoldchk() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    // Gold equal to the price is enough. With too little, popup 2 opens and m_Acted stays clear,
    // so the offer can be tried again afterwards.
    if (gm->m_GameData.MyGold < continueGold) {
        Popup_Manager::INSTANCE()->Popup_Push(2);
        return;
    }
    m_Acted = true;
    gm->m_GameData.MyGold -= continueGold;
    // The lower balance is stored before the continue is granted.
    Keys::MyGold.Set(gm->m_GameData.MyGold);
    if (auto* closer = GetComponent<Banner_Pop>()) closer->MoveToBottom();
    if (continueBonus) continueBonus(continueType);
    if (logUseGold) logUseGold(StageNumber(), "Continu", continueGold);
}

void GameContinuePop::Click_EndGame() {
    Play("play_click");
    Play("buy");
    // The pop comes before the push, so that popup 14 is not the one taken away.
    if (auto* closer = GetComponent<Banner_Pop>()) closer->Popup_pop();
    Popup_Manager::INSTANCE()->Popup_Push(14);
}

void GameContinuePop::EndGameClick() {
    auto* pm = Popup_Manager::INSTANCE();
    pm->Popup_Pop();
    pm->Popup_Push(14);
}

void GameContinuePop::SpecialiconClick() { Popup_Manager::INSTANCE()->Popup_Push(35); }
