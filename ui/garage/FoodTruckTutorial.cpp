/*
 * Drives the four pages of the food-truck tutorial. Each Init logs its screen and brings in its
 * own mix of talk box, finger and button; the shared base does the tweens. Leaving a page clears
 * these away and pops it, in most cases after a 0.2 second wait that lets the talk box slide out.
 * Completion is kept in two places: StoreDone writes the stored key, while TruckTutorialChk in the
 * game data makes CarPortManager merge at once instead of after a delay.
 */
#include "ui/garage/FoodTruckTutorial.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/UI_CarPort.h"

namespace {
GameData* Data() { return GameManager::Instance ? &GameManager::Instance->m_GameData : nullptr; }
void CloseTop() { Popup_Manager::INSTANCE()->Popup_Pop(); }
}  // namespace

void FoodTruckTutorialPage::LogScreen(const char* name) {
    if (CarPortManager::hooks.logScreen) CarPortManager::hooks.logScreen(name);
}

void FoodTruckTutorialPage::StoreDone() { Keys::trucktutorialchk.Set(true); }

// Slides the talk box in from the left at height y, with the text of the given table row, or empty
// text if the tables are not loaded. Running tweens are killed first so that an earlier slide
// cannot pull the box away from its new start.
void FoodTruckTutorialPage::TalkIn(float y, int row) {
    if (!TalkBox) return;
    if (auto* label = TalkBox->GetComponentInChildren<engine::UILabel>(true)) {
        auto* t = TableDataManager::Instance();
        label->SetText(t ? t->GetLocalizeText(row) : "");
    }
    engine::Transform* tr = TalkBox->transform();
    tr->DOKill();
    tr->localPosition = {-700, y, 0};
    tr->DOLocalMoveX(0, 0.15f).SetEase(engine::Ease::OutSine);
}

void FoodTruckTutorialPage::TalkOut() {
    if (!TalkBox) return;
    TalkBox->transform()->DOKill();
    TalkBox->transform()->DOLocalMoveY(-800, 0.1f).SetEase(engine::Ease::Linear);
}

// Repeats a finger gesture without end: jump to from at full opacity, move to to in moveTime
// seconds, and fade out over 0.2 seconds starting at fadeAt. With 1.0 for both, one round lasts
// 1.2 seconds. Any earlier loop is stopped first, so two never move the same finger.
void FoodTruckTutorialPage::FingerLoop(engine::Vector3 from, engine::Vector3 to, float moveTime, float fadeAt) {
    if (!Finger) return;
    StopFinger();
    engine::UISprite* f = Finger;
    f->gameObject->SetActive(true);
    Finger_Seq = engine::Tweens::Sequence();
    Finger_Seq.SetTarget(f->transform());
    // Runs at the start of every round, undoing the move and the fade of the one before.
    Finger_Seq.AppendCallback([f, from] {
        f->transform()->localPosition = from;
        f->SetColor(engine::Color::white());
    });
    Finger_Seq.Append(f->transform()->DOLocalMove(to, moveTime).SetEase(engine::Ease::Linear));
    // Insert places the fade at an absolute time in the round, so it can overlap the move instead
    // of following it.
    Finger_Seq.Insert(fadeAt, engine::Tweens::ToFloat([f] { return f->color().a; },
                                                      [f](float a) {
                                                          engine::Color c = f->color();
                                                          c.a = a;
                                                          f->SetColor(c);
                                                      },
                                                      0, 0.2f));
    Finger_Seq.SetLoops(-1);
}

void FoodTruckTutorialPage::StopFinger() {
    Finger_Seq.Kill();
    if (Finger) Finger->gameObject->SetActive(false);
}

// ---------------------------------------------------------------- page 1

void FoodTruckTutorial1::Init() {
    m_Ending = false;
    if (auto* s = SoundManager::Instance()) s->PlayEffect("popup");
    TalkIn(-123, 147);
    if (skipbutton) skipbutton->SetActive(true);
    FingerMove();
    LogScreen("food tutorial1");
}

void FoodTruckTutorial1::FingerMove() { FingerLoop({-23, -317, 0}, {-52, -317, 0}, 0.3f, 0.3f); }

// m_Ending lets only the first of tap, skip and back take effect, as the page stays up during the
// closing wait.
void FoodTruckTutorial1::TruckIconClick() {
    if (m_Ending) return;
    m_Ending = true;
    StartCoroutine(Co_End());
}

engine::Routine FoodTruckTutorial1::Co_End() {
    auto* gm = GameManager::Instance;
    if (gm) gm->gameresultchk = true;
    if (skipbutton) skipbutton->SetActive(false);
    TalkOut();
    StopFinger();
    co_await engine::WaitForSeconds{0.2f};
    // Two popups are popped here, where skipping pops one, and only then does the game state
    // change to the garage.
    CloseTop();
    CloseTop();
    if (gm) gm->SetGameState(GAMESTATE::CarPort);
    StoreDone();
}

void FoodTruckTutorial1::SkipClick() {
    if (m_Ending) return;
    m_Ending = true;
    if (auto* gm = GameManager::Instance) gm->gameresultchk = false;
    // Skipping counts as finishing the tutorial, so merges no longer wait for its pages.
    if (auto* d = Data()) d->TruckTutorialChk = true;
    if (skipbutton) skipbutton->SetActive(false);
    TalkOut();
    StopFinger();
    CloseTop();
    StoreDone();
}

void FoodTruckTutorial1::BackButtonClick() {
    if (m_Ending) return;
    // Takes the whole skip path, then pops one popup more than the skip button does.
    SkipClick();
    CloseTop();
}

// ---------------------------------------------------------------- page 2

void FoodTruckTutorial2::Init() {
    if (auto* s = SoundManager::Instance()) s->PlayEffect("popup");
    TalkIn(-332, 148);
    if (skipbutton) skipbutton->SetActive(true);
    FingerMove();
    LogScreen("food tutorial2");
}

void FoodTruckTutorial2::FingerMove() {
    // the finger shows a pair that can merge, from one truck onto the other
    CarPortTruck *a = nullptr, *b = nullptr;
    auto* m = CarPortManager::Instance;
    // With no two mergeable trucks of the same grade there is nothing to point at, so the finger
    // is hidden.
    if (!m || !m->SameGradePair(a, b)) {
        StopFinger();
        return;
    }
    engine::Transform* parent = Finger ? Finger->transform()->parent() : nullptr;
    // Trucks and finger have different parents, so the truck's world position is converted to the
    // finger's local space.
    auto local = [parent](CarPortTruck* t) {
        engine::Vector3 w = t->transform()->position();
        return parent ? parent->InverseTransformPoint(w) : w;
    };
    FingerLoop(local(a), local(b), 1.0f, 1.0f);
}

void FoodTruckTutorial2::FingerEnd() {
    StopFinger();
    StartCoroutine(Co_End());
}

void FoodTruckTutorial2::trucktutorialend() { StartCoroutine(Co_End()); }

engine::Routine FoodTruckTutorial2::Co_End() {
    TalkOut();
    if (skipbutton) skipbutton->SetActive(false);
    co_await engine::WaitForSeconds{0.2f};
    CloseTop();
}

// Leaves at once, without the wait in Co_End, and marks the tutorial finished in both places.
void FoodTruckTutorial2::BackButtonClick() {
    StopFinger();
    if (skipbutton) skipbutton->SetActive(false);
    TalkOut();
    if (auto* d = Data()) d->TruckTutorialChk = true;
    StoreDone();
    CloseTop();
}

// ---------------------------------------------------------------- page 3

void FoodTruckTutorial3::Init() {
    m_Ending = false;
    if (auto* s = SoundManager::Instance()) s->PlayEffect("popup");
    TalkIn(-332, 149);
    if (donebutton) donebutton->gameObject->SetActive(true);
    LogScreen("food tutorial3");
}

void FoodTruckTutorial3::DonebtnClick() {
    if (m_Ending) return;
    m_Ending = true;
    StartCoroutine(Co_End());
}

engine::Routine FoodTruckTutorial3::Co_End() {
    // Stored before the wait, so completion is kept even if the page goes away during it.
    StoreDone();
    if (donebutton) donebutton->gameObject->SetActive(false);
    TalkOut();
    co_await engine::WaitForSeconds{0.2f};
    CloseTop();
}

// ---------------------------------------------------------------- page 4

void FoodTruckTutorial4::Init() {
    LogScreen("food tutorial4");
    FingerMove();
}

// The fade starts at 0.2 seconds and ends at 0.4, so the finger covers only the first part of its
// path visibly and stays unseen until the one-second move ends.
void FoodTruckTutorial4::FingerMove() { FingerLoop({-160, 487, 0}, {-180, 487, 0}, 1.0f, 0.2f); }

// Both completion marks are set before the move to the world map, so they already hold when the
// garage is left.
void FoodTruckTutorial4::trucktutorialend() {
    StopFinger();
    CloseTop();
    if (auto* d = Data()) d->TruckTutorialChk = true;
    StoreDone();
    if (auto* root = UI_CarPort::Instance) root->MoveToWorldMap();
}
