/*
 * Runs the garage field by keeping the truck objects, the saved grade list and the carried truck
 * in step. MyFoodTruckSetting rebuilds the field from the saved list, and AddFoodTruck extends
 * both. A press reaches TruckTapped, which hides the truck and shows its picture on the cursor;
 * the release ends in a second TruckTapped on the truck below, or in CursorTruckDrop over empty
 * ground. A drop on an equal grade goes to Combine, which raises the target and removes the
 * carried truck. The truck index ties an object to its saved entry throughout.
 */
#include "ui/garage/CarPortManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/garage/CursorManager.h"
#include "ui/garage/TruckText.h"
#include "ui/popups/Popup_Manager.h"

CarPortManager* CarPortManager::Instance = nullptr;
CarPortManager::Hooks CarPortManager::hooks;

namespace {
GameData* Data() { return GameManager::Instance ? &GameManager::Instance->m_GameData : nullptr; }
void Effect(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}
// the field: where a truck may stand (local to the field)
engine::Vector3 RandomSpot() {
    return {(float)engine::Random::Range(-170, 170), (float)engine::Random::Range(-340, 250), 0};
}
bool InField(engine::Vector3 p) { return p.x >= -224 && p.x <= 224 && p.y >= -341 && p.y <= 262; }
}  // namespace

void CarPortManager::Awake() { Instance = this; }

// Another instance may have taken over the pointer by now, so it is cleared only while it still
// refers to this one.
void CarPortManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CarPortManager::Init() {
    GameData* d = Data();
    int best = d ? d->MyFoodTruckData.m_MyFoodTruckGrade : 0;
    if (m_myBestFoodTruck) m_myBestFoodTruck->SetInfo(TruckText::Row(best), true);
    MyfoodTruckNameChange();
    m_mybesttruckclickchk = false;
}

void CarPortManager::MyfoodTruckNameChange() {
    GameData* d = Data();
    if (m_mytruckname && d) m_mytruckname->SetText(TruckText::Name(d->MyFoodTruckData.m_MyFoodTruckGrade));
}

// Builds one truck with the current m_nowTruckIndex but does not advance it; the caller does that
// after storing the same number in the saved entry. The index is set before SetInfo because
// SetInfo writes it to the truck's label. Returns null without a template or field.
CarPortTruck* CarPortManager::MakeTruck(int grade) {
    if (!FoodTruck || !field) return nullptr;
    CarPortTruck* t = FoodTruck(field);
    if (!t) return nullptr;
    engine::GameObject* g = t->gameObject;
    t->index = m_nowTruckIndex;
    g->SetActive(true);
    t->SetInfo(TruckText::Row(grade), true);
    g->transform()->localPosition = RandomSpot();
    g->transform()->localScale = {0.6f, 0.6f, 0};
    return t;
}

void CarPortManager::MyFoodTruckSetting() {
    Init();
    for (auto* t : m_MyFoodTruckList)
        if (t) engine::GameObject::Destroy(t->gameObject);
    m_MyFoodTruckList.clear();
    // Both pointers may refer to trucks just destroyed. Clearing m_MergePending also makes a
    // delayed merge still waiting in Co_CombineLater do nothing when it wakes.
    m_Carried = nullptr;
    m_MergePending = nullptr;
    GameData* d = Data();
    if (!d) return;
    for (Mytruck& e : d->MyFoodTruckData.gradelist) {
        CarPortTruck* t = MakeTruck(e.truckgrade);
        if (!t) break;
        // Saved entries are renumbered to match their new objects, since merging and removal look
        // them up by index. The counter keeps running across rebuilds: three trucks numbered 0, 1,
        // 2 become 3, 4, 5 the next time.
        e.truckindex = m_nowTruckIndex;
        m_MyFoodTruckList.push_back(t);
        ++m_nowTruckIndex;
    }
}

void CarPortManager::AddFoodTruck(int Grade) {
    auto* gm = GameManager::Instance;
    if (gm && gm->m_startCarport) {
        // The first purchase after m_startCarport is set rebuilds the field from the saved list.
        // This has to come before the new entry is added below, or the new truck would be built
        // twice.
        MyFoodTruckSetting();
        gm->m_startCarport = false;
    }
    const FoodTruckinfo* row = TruckText::Row(Grade);
    GameData* d = Data();
    if (!row || !d) return;  // no such grade: nothing to add
    CarPortTruck* t = MakeTruck(Grade);
    if (t) {
        t->StopTruck();
        m_MyFoodTruckList.push_back(t);
    }
    bool best = MyFoodTruckChange(*row);
    // The entry is stored even if no object could be built, so a later rebuild can still show the
    // truck.
    d->MyFoodTruckData.gradelist.push_back({m_nowTruckIndex, Grade});
    SaveRecord();
    ++m_nowTruckIndex;
    if (best && hooks.newBest) hooks.newBest();
}

// Raises the best truck if the given grade beats the displayed one, or the saved one when there is
// no display, and returns whether it did. An equal grade changes nothing. The record is changed in
// memory only, so callers save afterwards. Grades count from 0 but are reported from 1: grade 4
// goes out as 5.
bool CarPortManager::MyFoodTruckChange(const FoodTruckinfo& iteminfo) {
    GameData* d = Data();
    if (!d) return false;
    int shown = m_myBestFoodTruck ? m_myBestFoodTruck->grade() : d->MyFoodTruckData.m_MyFoodTruckGrade;
    if (shown >= iteminfo.grade) return false;
    if (m_myBestFoodTruck) m_myBestFoodTruck->SetInfo(&iteminfo, true);
    d->MyFoodTruckData.m_MyFoodTruckGrade = iteminfo.grade;
    // the weekly stars board is not a truck board: only the achievement series hears of it
    if (hooks.achievement) hooks.achievement(1, iteminfo.grade + 1);
    return true;
}

void CarPortManager::SaveRecord() {
    if (GameData* d = Data()) d->SaveTruckData();
}

CarPortTruck* CarPortManager::FindTruck(int index) const {
    for (auto* t : m_MyFoodTruckList)
        if (t && t->index == index) return t;
    return nullptr;
}

CarPortTruck* CarPortManager::TruckAt(engine::Vector3 world) const {
    for (auto* t : m_MyFoodTruckList) {
        if (!t || t == m_Carried || t->m_isFoodTruckMove) continue;
        engine::Vector3 p = t->transform()->position();
        engine::Vector3 s = t->transform()->lossyScale();
        // Half the picture's size, taken as 256 by 160 before scaling. At a world scale of 0.6 a
        // point hits within 76.8 to either side and 48 above or below.
        float hw = 128 * std::abs(s.x), hh = 80 * std::abs(s.y);
        if (std::abs(world.x - p.x) <= hw && std::abs(world.y - p.y) <= hh) return t;
    }
    return nullptr;
}

bool CarPortManager::SameGradePair(CarPortTruck*& a, CarPortTruck*& b) const {
    for (size_t i = 0; i < m_MyFoodTruckList.size(); ++i)
        for (size_t j = i + 1; j < m_MyFoodTruckList.size(); ++j) {
            auto *x = m_MyFoodTruckList[i], *y = m_MyFoodTruckList[j];
            // Empty trucks (grade -1) and top-grade ones cannot merge, so they never form a pair.
            // With grades 2, 5, 2 the first and third trucks are returned.
            if (x && y && x->grade() >= 0 && x->grade() == y->grade() && x->grade() < kTopGrade) {
                a = x;
                b = y;
                return true;
            }
        }
    return false;
}

// Serves both ends of a carry, told apart by whether the cursor sprite is enabled: disabled means
// pick up t, enabled means the carried truck was released over t.
void CarPortManager::TruckTapped(CarPortTruck* t) {
    auto* cursor = CursorManager::instance;
    if (!t || !cursor) return;
    if (!cursor->carrying()) {
        if (m_MergePending || m_Carried) return;  // a merge is on its way: pick-ups wait
        Effect("button_click");
        cursor->m_Item = t->m_Item;
        m_Carried = t;
        m_CarriedFrom = t->transform()->localPosition;
        t->m_isFoodTruckMove = true;
        t->gameObject->SetActive(false);
        if (cursor->mSprite) cursor->mSprite->SetEnabled(true);
        cursor->m_truckindex = -1;
        // UpdateCursor shows a picture only if the sprite is enabled and m_Item is set, so both
        // are done before it.
        t->UpdateCursor();
        return;
    }
    // a truck is carried and t is where it was dropped
    if (cursor->mSprite) cursor->mSprite->SetEnabled(false);
    if (!m_Carried) return;  // a cursor left over from a cancelled carry
    int carried = cursor->m_Item ? cursor->m_Item->grade : -1;
    // The target must be below the top grade: two of grade 28 give one of 29, while two of 29 just
    // fall through to a plain drop.
    if (t != m_Carried && t->grade() >= 0 && t->grade() <= kTopGrade - 1 && t->grade() == carried) {
        GameData* d = Data();
        if (d && d->TruckTutorialChk) {
            Combine(t);
        } else {
            if (hooks.tutorialPage) hooks.tutorialPage(-2);  // page 2's finger has done its work
            // While this is set the carried truck stays hidden, new pick-ups are refused, and a
            // tap on the background does not drop it.
            m_MergePending = t;
            StartCoroutine(Co_CombineLater(t));
        }
        return;
    }
    CursorTruckDrop();
    CursorManager::Clear();
}

engine::Routine CarPortManager::Co_CombineLater(CarPortTruck* target) {
    co_await engine::WaitForSeconds{0.5f};
    // The field may have been rebuilt during the wait; then the pending pointer no longer matches
    // and target must not be touched.
    if (m_MergePending == target) Combine(target);
}

// Merges the carried truck into target: two of grade 3 leave one of grade 4 in target's place. If
// there is no next grade, no record or nothing carried, any carried truck is put back instead. The
// record is saved once, after the target's entry is raised and the carried one's removed, so no
// half-done merge is stored.
void CarPortManager::Combine(CarPortTruck* target) {
    m_MergePending = nullptr;
    GameData* d = Data();
    const FoodTruckinfo* next = target ? TruckText::Row(target->grade() + 1) : nullptr;
    if (!d || !next || !m_Carried) {
        CursorTruckDrop();
        return;
    }
    Effect("car_up");
    truckcombineeffect(target->transform()->position());
    bool best = MyFoodTruckChange(*next);
    target->StopTruck();
    target->SetInfo(next, true);
    for (Mytruck& e : d->MyFoodTruckData.gradelist)
        if (e.truckindex == target->index) {
            e.truckgrade = next->grade;
            break;
        }
    target->UpdateCursor();
    FoodTruckDestroy();
    SaveRecord();
    if (best && hooks.newBest) hooks.newBest();
}

// Removes the carried truck for good, from the record, the list and the scene. The entry is found
// by index because several trucks can share a grade. Saving is left to the caller.
void CarPortManager::FoodTruckDestroy() {
    CarPortTruck* t = m_Carried;
    m_Carried = nullptr;
    if (!t) return;
    if (GameData* d = Data()) {
        auto& list = d->MyFoodTruckData.gradelist;
        auto it = std::find_if(list.begin(), list.end(), [t](const Mytruck& e) { return e.truckindex == t->index; });
        if (it != list.end()) list.erase(it);
    }
    m_MyFoodTruckList.erase(std::remove(m_MyFoodTruckList.begin(), m_MyFoodTruckList.end(), t), m_MyFoodTruckList.end());
    engine::GameObject::Destroy(t->gameObject);
}

void CarPortManager::CursorTruckDrop() {
    CarPortTruck* t = m_Carried;
    m_Carried = nullptr;
    if (!t) return;
    t->m_isFoodTruckMove = false;
    t->gameObject->SetActive(true);
    auto* cursor = CursorManager::instance;
    // The cursor has a different parent, so its world position is converted into the field's
    // coordinates before the bounds test.
    engine::Vector3 at = cursor ? field->InverseTransformPoint(cursor->transform()->position()) : m_CarriedFrom;
    // outside the field it goes back where it stood
    t->transform()->localPosition = InField(at) ? engine::Vector3{at.x, at.y, 0} : m_CarriedFrom;
    t->StopTruck();
}

void CarPortManager::truckcombineeffect(engine::Vector3 position) {
    combinePos = position;
    combineindex = 0;
    StartCoroutine(combineeffect());
}

// Shows up to three sprites in turn at the merge point, 0.07 seconds each, about 0.21 seconds in
// all. Hiding all of them first clears anything left from an earlier run.
engine::Routine CarPortManager::combineeffect() {
    for (auto* s : combinespr)
        if (s) {
            s->gameObject->SetActive(false);
            s->transform()->SetPosition(combinePos);
        }
    for (size_t i = 0; i < combinespr.size() && i < 3; ++i) {
        if (combinespr[i]) combinespr[i]->gameObject->SetActive(true);
        co_await engine::WaitForSeconds{0.07f};
        if (combinespr[i]) combinespr[i]->gameObject->SetActive(false);
    }
}

void CarPortManager::MoveToAlbum() { Popup_Manager::INSTANCE()->Popup_Push(21); }

void CarPortManager::truckshopClick() {
    Effect("button_click");
    Popup_Manager::INSTANCE()->Popup_Push(36);
}
