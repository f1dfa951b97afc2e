/*
 * Runs the garage's popups: buying trucks, revealing them, the album, a truck's details, a new
 * best and a truck won. An Init puts its popup back to a fresh state, since the same objects are
 * opened again and again, and reads from GameManager or CarPortManager what to show. A purchase
 * takes the coins, closes the shop, stores the grade, opens the reveal and then adds the truck, in
 * that order. Where a coroutine delays the OK button, earlier ones are stopped first. CloseTop
 * pops whatever is on top, so its place among the pushes matters.
 */
#include "ui/garage/TruckPopups.h"

#include <algorithm>
#include <map>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "services/share/GeneralShare.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/garage/TruckText.h"
#include "ui/garage/truckinfotxt.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/StageItemManager.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/widgets/WidgetAnimator.h"

namespace {
GameManager* GM() { return GameManager::Instance; }
// Null without a GameManager. Code that uses the result directly has checked GM() beforehand.
GameData* Data() { return GM() ? &GM()->m_GameData : nullptr; }
// Falls back to 0 without a GameManager, which is also the grade of the first truck.
int Best() { return Data() ? Data()->MyFoodTruckData.m_MyFoodTruckGrade : 0; }
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
void Effect(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}
// Puts the break between lines, not after them: two lines a and b give a, a break, then b. An
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}
// Closes the popup on top, whichever that is, so a popup that means itself must call this before
// it pushes another.
void CloseTop() { Popup_Manager::INSTANCE()->Popup_Pop(); }
int Cleared() { return StageItemManager::Instance ? StageItemManager::Instance->TotalnowStage : 0; }
// coins spent on the garage, stored at once; the map's label follows
void Spend(int price) {
    GameData* d = Data();
    d->MyGold -= price;
    Keys::MyGold.Set(d->MyGold);
    if (auto* map = WorldMapUI::instance) map->GoldRefresh();
}
void ShowBestOnGarage() {
    auto* m = CarPortManager::Instance;
    if (!m || !m->m_myBestFoodTruck) return;
    m->m_myBestFoodTruck->gameObject->SetActive(true);
    // Starts the Change pulse of the truck controller. The object is activated first, so the pulse
    // plays on a visible truck.
    if (m->m_myBestFoodTruck->ani) m->m_myBestFoodTruck->ani->SetBool("TRUCK_CHANGE", true);
    m->MyfoodTruckNameChange();
}
}  // namespace

// ---------------------------------------------------------------- truck shop (36)

int TruckShopPop::OpeningGrade(int best) { return std::max(std::min(best + 1, 13), MIN_TRUCK_GRADE); }

void TruckShopPop::Init() {
    if (GM()) GM()->m_randombestgrade = 0;
    if (titletxt) titletxt->SetText(Text(210));
    // The shop may have been left in the middle of a slide. Clearing the flag, centring the item
    // and bringing the buttons back keeps that from blocking the next visit.
    m_Sliding = false;
    if (ItemRoot) ItemRoot->transform()->localPosition = {0, ItemRoot->transform()->localPosition.y, 0};
    for (auto* b : HideButtons)
        if (b) b->SetActive(true);
    ShowTruck(OpeningGrade(Best()));
}

void TruckShopPop::ShowTruck(int t) {
    engine::Log::Info("Truck index : " + std::to_string(t));
    // The same truck is kept as two numbers: the grade t, and its place counted from 0, which Step
    // needs for wrapping around.
    SelectedItemIndex = t - MIN_TRUCK_GRADE;
    SelectedTruckIndex = t;
    int best = Best();
    bool reachable = Reachable(t, best);
    if (TruckSprite) {
        TruckSprite->SetSpriteName(std::to_string(t));
        TruckSprite->SetColor(reachable ? engine::Color::white() : engine::Color::black());
    }
    if (TruckCover) TruckCover->SetActive(!reachable);
    // Buying is covered in two cases: the truck is still out of reach, or the best truck is
    // already of this grade or higher. In the second case the picture stays in colour and without
    // the lock.
    if (BuyCover) BuyCover->SetActive(!reachable || best >= t);
    if (TruckName) TruckName->SetText(TruckText::Name(t));
    const FoodTruckinfo* row = TruckText::Row(t);
    if (TruckPrice) TruckPrice->SetText(WorldMapUI::FormatN0(row ? row->buyprice : 0));
    if (TruckStatus) TruckStatus->SetText(Join(TruckText::BonusLines(t)));
}

void TruckShopPop::OnClickLeftItem() { Step(-1); }
void TruckShopPop::OnClickRightItem() { Step(1); }

void TruckShopPop::Step(int delta) {
    if (m_Sliding || !ButtonsLive()) return;
    // Wraps at both ends. In C++ -1 % TRUCK_COUNT is -1, so the count is added and the remainder
    // taken again: a step left from index 0 lands on TRUCK_COUNT - 1, and a step right from there
    // on 0.
    int p = ((SelectedItemIndex + delta) % TRUCK_COUNT + TRUCK_COUNT) % TRUCK_COUNT;
    for (auto* b : HideButtons)
        if (b) b->SetActive(false);
    if (!ItemRoot) {
        ShowTruck(p + MIN_TRUCK_GRADE);
        return;
    }
    m_Sliding = true;
    engine::Transform* t = ItemRoot->transform();
    // A step left pushes the old truck out to 450, and the new one enters from -450; a step right
    // does the reverse. The truck is swapped between the two moves, while the item is out at the
    // side.
    float out = delta < 0 ? 450.f : -450.f;
    auto seq = engine::Tweens::Sequence();
    seq.SetTarget(t);
    seq.Append(t->DOLocalMoveX(out, 0.25f).SetEase(engine::Ease::OutQuad));
    seq.AppendCallback([this, p, t, out] {
        ShowTruck(p + MIN_TRUCK_GRADE);
        t->localPosition = {-out, 0, 0};
    });
    seq.AppendInterval(0.01f);
    seq.Append(t->DOLocalMoveX(0, 0.25f).SetEase(engine::Ease::OutQuad));
    seq.AppendCallback([this] {
        m_Sliding = false;
        for (auto* b : HideButtons)
            if (b) b->SetActive(true);
    });
}

// Gold is tested before the grade, so a player short of coins gets popup 2. A grade without a
// table row counts as price 0 there and is turned away by the next check, before coins are taken.
void TruckShopPop::OnClickBuyItem() {
    if (!ButtonsLive() || !GM()) return;
    GM()->m_randombestgrade = 0;
    int t = SelectedTruckIndex;
    const FoodTruckinfo* row = TruckText::Row(t);
    int price = row ? row->buyprice : 0;
    GameData* d = Data();
    if (d->MyGold < price) {
        Popup_Manager::INSTANCE()->Popup_Push(2);
        return;
    }
    int best = Best();
    // the covers say what can be bought; the shop checks it too
    if (!row || !Buyable(t, best)) return;
    Spend(price);
    CloseTop();
    // The grade must be stored before the push because the reveal's Init reads it. AddFoodTruck
    // comes last: the new-best hook then finds popup 37 showing and does not open popup 25 as
    // well. best was read before the truck was added, so the comparison is with the old best.
    GM()->m_randomGrade = t;
    Popup_Manager::INSTANCE()->Popup_Push(37);
    if (best < t) GM()->m_randombestgrade = 1;
    if (auto* m = CarPortManager::Instance) m->AddFoodTruck(t);
}

void TruckShopPop::ExitClick() {
    if (auto* c = GetComponent<Parent_Pop>()) c->ComeBackGame();
}

// ---------------------------------------------------------------- random boxes

void RandomTruckBox::Init(int index) {
    // The index is used for the price array and the text rows, so it is held to 0 to 2. Box 2
    // reads row 213 for its name line and 217 for its lock text.
    randomboxindex = std::clamp(index, 0, 2);
    int b = randomboxindex;
    // Cover and text are first switched on and then off again if the box is open, so the result
    // does not depend on how the last visit left them.
    if (closebg) closebg->gameObject->SetActive(true);
    if (opentext) opentext->gameObject->SetActive(true);
    if (infotext1) infotext1->SetText(Text(211 + b));
    if (Locked(b, Cleared())) {
        if (opentext) opentext->SetText(Text(215 + b));
    } else {
        if (closebg) closebg->gameObject->SetActive(false);
        if (opentext) opentext->gameObject->SetActive(false);
    }
    if (pricetext) pricetext->SetText(std::to_string(price[b]));
    if (infotext2) infotext2->SetText(Text(214));
}

void RandomTruckBox::RandomBoxClick() {
    auto* gm = GM();
    if (!gm) return;
    int b = randomboxindex;
    if (Locked(b, Cleared())) return;  // the cover shows it; the box checks it too
    gm->m_randombestgrade = 0;
    GameData* d = Data();
    if (d->MyGold < price[b]) {
        Popup_Manager::INSTANCE()->Popup_Push(2);
        return;
    }
    Spend(price[b]);
    CloseTop();
    // randomgrade[b] is the lowest grade the box can give, and the random part is added to it.
    // From here on the order is the same as in OnClickBuyItem, and for the same reasons.
    int grade = randomgrade[b] + engine::Random::Range(0, 4);
    gm->m_randomGrade = grade;
    Popup_Manager::INSTANCE()->Popup_Push(37);
    if (Best() < grade) gm->m_randombestgrade = 1;
    if (auto* m = CarPortManager::Instance) m->AddFoodTruck(grade);
}

// ---------------------------------------------------------------- the reveal (37)

void RandomBoxTruckPop::Init() {
    infotxtlist.clear();
    // OK stays hidden until Co_Reveal has waited 0.5 + 1.0 seconds. A coroutine left from an
    // earlier opening is stopped below, or it could bring the button back too soon.
    if (okbtn) okbtn->SetActive(false);
    truckGrade = GM() ? GM()->m_randomGrade : 0;
    if (MyTruck) MyTruck->SetInfo(TruckText::Row(truckGrade), true);
    if (mybesttruck) mybesttruck->gameObject->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(Co_Reveal());
    if (titletxt) titletxt->SetText(TruckText::TitleLine(truckGrade));
}

engine::Routine RandomBoxTruckPop::Co_Reveal() {
    infotxtlist = TruckText::BonusLines(truckGrade);
    if (info) info->Show(infotxtlist);
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{1.0f};
    if (okbtn) okbtn->SetActive(true);
}

void RandomBoxTruckPop::Okclick() {
    if (!ButtonsLive()) return;
    CloseTop();
    // The flag was set by the purchase when the truck beat the old best. The podium is refreshed
    // after the popup closes, so the change is seen, and the flag is cleared so that a later
    // reveal does not repeat it.
    if (GM() && GM()->m_randombestgrade) {
        ShowBestOnGarage();
        GM()->m_randombestgrade = 0;
    }
}

// ---------------------------------------------------------------- album (21, 22)

void AlbumTruck::setinfo(int grade) {
    Grade = grade;
    if (truckicon) {
        truckicon->gameObject->SetActive(true);
        truckicon->SetSpriteName(std::to_string(grade));
    }
    if (gradelabel) {
        gradelabel->SetText(TruckText::TitleLine(grade));
        gradelabel->SetColor(PopupScene::kPlum);
    }
    if (bg) bg->SetColor(engine::Color::white());
}

void AlbumTruck::Truckinfo() {
    // A locked card carries its grade too, so the comparison with the best truck is what keeps its
    // details closed. The index is stored before the push because TruckInfoPop::Init reads it.
    if (!GM() || !GM()->m_isTouch || Best() < Grade) return;
    GM()->m_FoodTruckAlbumIndex = Grade;
    Popup_Manager::INSTANCE()->Popup_Push(19);
}

void TruckAlbumPop::Init() {
    if (titletxt) titletxt->SetText(Text(128));
    GridSetting();
    if (m_grid) m_grid->Reposition();
    // back to the top of the list
    if (m_scrollView && m_scrollView->panel()) {
        // Spring and momentum are stopped first, or what is left of an old swipe could move the
        // list again. Position and clipOffset are zeroed together, because the clip window has to
        // match where the panel stands.
        m_scrollView->DisableSpring();
        m_scrollView->ResetMomentum();
        m_scrollView->panel()->transform()->localPosition = {0, 0, 0};
        m_scrollView->panel()->clipOffset = {0, 0};
        m_scrollView->RestrictWithinBounds(true);
    }
}

void TruckAlbumPop::GridSetting() {
    if (!m_grid) return;
    int best = Best();
    auto cells = m_grid->GetChildList();
    auto* t = TableDataManager::Instance();
    int rows = t ? (int)t->m_Foodtruck.size() : 0;
    for (int g = 0; g < rows && g < (int)cells.size(); ++g) {
        auto* cell = cells[(size_t)g]->gameObject->GetComponent<AlbumTruck>();
        if (!cell) continue;
        if (g <= best) {
            cell->setinfo(g);
        } else {
            // a locked card is a black silhouette; a hair off pure black so it reads as art, and
            // its caption turns light to stay legible on it
            if (cell->bg) cell->bg->SetColor(engine::Color::FromHex("15101c"));
            if (cell->truckicon) cell->truckicon->gameObject->SetActive(false);
            cell->Grade = g;
            if (cell->gradelabel) {
                cell->gradelabel->SetText(std::to_string(g + 1) + ". ???? ");
                cell->gradelabel->SetColor(engine::Color::FromHex("d9cfe6"));
            }
        }
    }
}

void TruckAlbumPop::BackButtonClick() {
    if (auto* c = GetComponent<Parent_Pop>()) c->MoveToBottom();
    else if (auto* c2 = GetComponent<Child_Pop>()) c2->MoveToTop();
}

// ---------------------------------------------------------------- truck info (19)

void TruckInfoPop::Init() {
    if (MyTruck) MyTruck->StopTruck();
    infotxtlist.clear();
    for (auto* b : infolist)
        if (b) b->SetActive(false);
    if (truckbg) truckbg->SetSpriteName("Theme" + std::to_string((StageItemManager::Instance ? StageItemManager::Instance->CurrentPart : 0) + 1));
    if (firsttrucklabel) firsttrucklabel->gameObject->SetActive(false);
    if (sharetxt) sharetxt->SetText(Text(125));
    auto* m = CarPortManager::Instance;
    // The garage's best truck and the album both open this popup. The flag tells them apart and is
    // used up on the next line, so the following visit from the album shows the album's choice.
    truckGrade = (m && m->m_mybesttruckclickchk) ? Best() : (GM() ? GM()->m_FoodTruckAlbumIndex : 0);
    if (m) m->m_mybesttruckclickchk = false;
    if (sharetxt) sharetxt->gameObject->SetActive(true);
    if (titletxt) titletxt->SetText(TruckText::TitleLine(truckGrade));
    if (oktxt) oktxt->SetText(Text(10));
    if (MyTruck) MyTruck->SetInfo(TruckText::Row(truckGrade), true);
    TruckinfoSetting();
}

void TruckInfoPop::TruckinfoSetting() {
    // One line picks infolist[0], four lines pick infolist[3]. A truck without bonus lines gets
    // the text of row 180 in place of a box.
    infotxtlist = TruckText::BonusLines(truckGrade, true);
    size_t n = infotxtlist.size();
    if (n >= 1 && n <= infolist.size() && infolist[n - 1]) {
        infolist[n - 1]->SetActive(true);
        if (auto* box = infolist[n - 1]->GetComponent<truckinfotxt>()) box->Show(infotxtlist);
    } else if (n == 0 && firsttrucklabel) {
        firsttrucklabel->gameObject->SetActive(true);
        firsttrucklabel->SetText(Text(180));
    }
}

void TruckInfoPop::OnShareButton() {
    if (!ButtonsLive()) return;
    GeneralShare().shareText("MyGameApp", "Message");
}

void TruckInfoPop::BackButtonClick() {
    if (auto* c = GetComponent<Child_Pop>()) c->MoveToTop();
}

// ---------------------------------------------------------------- best truck (25)

void MyBestTruckPop::Init() {
    infotxtlist.clear();
    if (okbtn) okbtn->SetActive(false);
    effect_index = 0;
    truckGrade = Best();
    if (MyTruck) MyTruck->SetInfo(TruckText::Row(truckGrade), true);
    if (mybesttruck) mybesttruck->gameObject->SetActive(true);
    auto* m = CarPortManager::Instance;
    StopAllCoroutines();
    // With the flag set, the details and OK appear at once; otherwise EffectStart holds OK back
    // for about 1.5 seconds.
    if (m && m->m_mybesttruckclickchk) mybesttruckinfosetting();
    else StartCoroutine(EffectStart());
    if (m) m->m_mybesttruckclickchk = false;
    if (titletxt) titletxt->SetText(TruckText::TitleLine(truckGrade));
}

void MyBestTruckPop::TruckinfoSetting() {
    infotxtlist = TruckText::BonusLines(truckGrade);
    if (info) info->Show(infotxtlist);
}

void MyBestTruckPop::mybesttruckinfosetting() {
    TruckinfoSetting();
    if (Data() && !Data()->TruckTutorialChk) Popup_Manager::INSTANCE()->Popup_Push(30);
    if (okbtn) okbtn->SetActive(true);
}

engine::Routine MyBestTruckPop::EffectStart() {
    TruckinfoSetting();
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{1.0f};
    if (Data() && !Data()->TruckTutorialChk) {
        Popup_Manager::INSTANCE()->Popup_Push(30);
        // A short pause after tutorial page 3 has opened on top, before OK appears on the popup
        // beneath it.
        co_await engine::WaitForSeconds{0.2f};
    }
    if (okbtn) okbtn->SetActive(true);
}

void MyBestTruckPop::Okclick() {
    if (!ButtonsLive()) return;
    // This popup must be popped before page 4 is pushed, or CloseTop would take the tutorial page
    // away instead.
    CloseTop();
    ShowBestOnGarage();
    if (Data() && !Data()->TruckTutorialChk) Popup_Manager::INSTANCE()->Popup_Push(31);
}

// ---------------------------------------------------------------- reward truck (24)

int RewardtruckPop::MergeableCount(const std::vector<int>& grades) {
    std::map<int, int> count;
    for (int g : grades) ++count[g];
    int n = 0;
    for (int g : grades) n += count[g] >= 2;
    return n;
}

void RewardtruckPop::Init() {
    gradecnt = 0;
    icondisplaycnt = 0;
    tutorialstatus = false;
    isClicked = false;
    if (MyTruck) MyTruck->StopTruck();
    infotxtlist.clear();
    effect_index = 0;
    if (okbtn) okbtn->SetActive(false);
    if (fadeinbg) fadeinbg->gameObject->SetActive(false);
    truckGrade = GM() ? GM()->rewardTruckgrade : 0;
    if (titletxt) titletxt->SetText(TruckText::TitleLine(truckGrade));
    if (gotocarport) gotocarport->SetActive(false);
    // Counts the mergeable trucks before EffectStart is started, which reads gradecnt half a
    // second later to decide on the warning and the way to the garage.
    foodtruckdisplayChk();
    StopAllCoroutines();
    StartCoroutine(EffectStart());
    if (oktxt) oktxt->SetText(Text(10));
    if (garagetxt) garagetxt->SetText(Text(2701));
    if (MyTruck) MyTruck->SetInfo(TruckText::Row(truckGrade), true);
    TruckinfoSetting();
    // the first truck won opens the garage tutorial over this popup
    if (Data() && !Data()->TruckTutorialChk && !Keys::trucktutorialchk.Get()) {
        // Remembers that page 1 lies over this popup, so carportmoveclick knows it has two popups
        // to close. Both the game data and the saved key must say the tutorial has not been seen.
        tutorialstatus = true;
        Popup_Manager::INSTANCE()->Popup_Push(28);
    }
}

void RewardtruckPop::foodtruckdisplayChk() {
    std::vector<int> grades;
    if (Data())
        for (const Mytruck& e : Data()->MyFoodTruckData.gradelist) grades.push_back(e.truckgrade);
    gradecnt = MergeableCount(grades);
}

void RewardtruckPop::TruckinfoSetting() {
    infotxtlist = TruckText::BonusLines(truckGrade);
    if (info) info->Show(infotxtlist);
}

engine::Routine RewardtruckPop::EffectStart() {
    co_await engine::WaitForSeconds{0.5f};
    if (gradecnt >= 1) {
        if (warnninglabel) warnninglabel->SetText(Text(140));
        if (gotocarport) gotocarport->SetActive(true);
    }
    if (carporticonAnimator) carporticonAnimator->SetBool("IDLE_ANI", true);
    co_await engine::WaitForSeconds{0.5f};
    if (okbtn) okbtn->SetActive(true);
}

void RewardtruckPop::OnShareButton() { GeneralShare().shareText("MyGameApp", "Message"); }

void RewardtruckPop::buttonclick() {
    if (!ButtonsLive()) return;
    // In the garage the button shares; elsewhere it moves the game to the garage and starts the
    // popup manager afresh.
    if (GameManager::EqualCurrentGameState(GAMESTATE::CarPort)) {
        OnShareButton();
        return;
    }
    GM()->SetGameState(GAMESTATE::CarPort);
    Popup_Manager::INSTANCE()->Init();
}

void RewardtruckPop::carportmoveclick() {
    // isClicked lets one tap through per opening, since a second would close further popups. Init
    // sets it back.
    if (!ButtonsLive() || isClicked) return;
    isClicked = true;
    if (carporticonAnimator) carporticonAnimator->SetBool("BUTTON_PRESS", false);
    GM()->gameresultchk = true;
    GM()->SetGameState(GAMESTATE::CarPort);
    CloseTop();
    // With the tutorial page on top, the first CloseTop removed that page, and the second removes
    // this popup.
    if (tutorialstatus) {
        tutorialstatus = false;
        CloseTop();
    }
}

void RewardtruckPop::BackButtonClick() { CloseTop(); }
