/*
 * Shows one truck's picture and animation state, and passes taps and merges on to CarPortManager,
 * which decides what they mean. SetInfo fills or empties the truck; the animation calls all go
 * through SetAnimatorBool.
 */
#include "ui/garage/CarPortTruck.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CursorManager.h"
#include "ui/widgets/WidgetAnimator.h"

void CarPortTruck::SetInfo(const FoodTruckinfo* iteminfo, bool useFixelPerfect) {
    if (!ani) ani = gameObject->GetComponentInChildren<WidgetAnimator>();
    if (iteminfo) {
        // The row is copied, so the truck does not depend on the table row afterwards.
        m_Item = *iteminfo;
        m_isMyTruck = true;
        if (m_sprIcon) {
            m_sprIcon->gameObject->SetActive(true);
            m_sprIcon->SetSpriteName(std::to_string(iteminfo->grade));
            if (useFixelPerfect) m_sprIcon->MakePixelPerfect();
        }
    } else {
        // A null row empties the truck: grade() then gives -1 and the icon is hidden.
        m_Item.reset();
        m_isMyTruck = false;
        if (m_sprIcon) m_sprIcon->gameObject->SetActive(false);
    }
    if (gradetxt) {
        gradetxt->gameObject->SetActive(false);
        gradetxt->SetText(std::to_string(index));
    }
}

void CarPortTruck::SetAnimatorBool(const char* name) {
    if (!ani) ani = gameObject->GetComponentInChildren<WidgetAnimator>();
    if (!ani) return;
    // All three flags are cleared first so that only the requested state is on. A truck without an
    // animator skips this.
    for (const char* b : {"STOP_CHK", "IDLE_CHK", "MOVE_CHK"}) ani->SetBool(b, false);
    ani->SetBool(name, true);
}

void CarPortTruck::StopTruck() { SetAnimatorBool("STOP_CHK"); }
void CarPortTruck::IdleTruck() { SetAnimatorBool("IDLE_CHK"); }
void CarPortTruck::MoveTruck() { SetAnimatorBool("MOVE_CHK"); }

void CarPortTruck::CalculateTruck() {
    if (auto* m = CarPortManager::Instance) m->TruckTapped(this);
}

void CarPortTruck::FoodTruckCombine() {
    if (auto* m = CarPortManager::Instance) m->Combine(this);
}

void CarPortTruck::UpdateCursor() {
    auto* c = CursorManager::instance;
    // The cursor shows the grade it holds, not this truck's; with its sprite disabled or no item
    // it is cleared.
    if (c && c->mSprite && c->mSprite->enabled() && c->m_Item) CursorManager::Set(std::to_string(c->m_Item->grade));
    else CursorManager::Clear();
}
