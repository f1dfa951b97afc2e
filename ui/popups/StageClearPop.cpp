/*
 * Runs the clear celebration and then swaps this popup for the next one. OnShown resets the
 * pieces, the start methods launch one coroutine for the truck and one for the star bursts, and
 * the truck's coroutine ends in StageClear_Pop. That method decides between the result popup and
 * the two special-mission popups.
 */
#include "ui/popups/StageClearPop.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UISprite.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/widgets/WidgetAnimator.h"

using engine::WaitForSeconds;

namespace {
void Play(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}
}  // namespace

void StageClearPop::OnShown() {
    m_HandedOver = false;
    if (cleartxt) cleartxt->SetActive(false);
    if (truck) {
        // A tween left from an earlier showing would go on moving the truck, so it is killed
        // before the start position is restored.
        truck->transform()->DOKill();
        truck->transform()->localPosition.x = kTruckOffX;
        if (auto* gm = GameManager::Instance) truck->SetSpriteName(std::to_string(gm->m_GameData.MyTruckGrade));
    }
    for (auto* p : effectstar)
        if (p) p->Stop(true, true);
}

void StageClearPop::StageClear_Pop() {
    // the truck's exit and the character's last event may both ask: one hand-over only
    if (m_HandedOver) return;
    // Set before the pop and push, so a call that arrives while they run is turned away too.
    m_HandedOver = true;
    if (cleartxt) cleartxt->SetActive(false);
    auto* pm = Popup_Manager::INSTANCE();
    pm->Popup_Pop();
    auto* gm = GameManager::Instance;
    if (gm && gm->m_specialmissionchk) {
        // The level is raised and saved before the choice: 3 becomes 4 and opens popup 26 again, 4
        // becomes 5 and opens popup 27.
        gm->m_GameData.NowMissionLevel += 1;
        Keys::nowmissionlevel.Set(gm->m_GameData.NowMissionLevel);
        pm->Popup_Push(gm->m_GameData.NowMissionLevel <= 4 ? kSpecialMissionPopup : kMissionRewardPopup);
        // With the flags down, the next clear takes the ordinary result path unless the play
        // button of popup 26 raises them again.
        gm->m_specialmissionchk = false;
        gm->m_specialmissionstart = false;
        return;
    }
    pm->Popup_Push(kResultPopup);
}

void StageClearPop::StageClearTxt_Ani() {
    if (cleartxt) cleartxt->SetActive(true);
    Play("clear");
}

void StageClearPop::TruckStart() { StartCoroutine(Co_Truck()); }

// Takes two seconds: 0.5 in, 1 at rest with the text, 0.5 out. The waits repeat the tween lengths
// by hand, so change both together. Without a truck it hands over at once, otherwise the popup
// would wait for an exit that never comes.
engine::Routine StageClearPop::Co_Truck() {
    if (!truck) {
        StageClear_Pop();
        co_return;
    }
    engine::Transform* t = truck->transform();
    t->DOLocalMoveX(0, 0.5f).SetEase(engine::Ease::OutQuart);
    co_await WaitForSeconds{0.5f};
    StageClearTxt_Ani();
    co_await WaitForSeconds{1};
    t->DOLocalMoveX(-450, 0.5f).SetEase(engine::Ease::InQuart);
    co_await WaitForSeconds{0.5f};
    StageClear_Pop();
}

void StageClearPop::EffectStart() { StartCoroutine(Co_Effects()); }

engine::Routine StageClearPop::Co_Effects() {
    // A negative effect_index counts as 0. A null entry still plays its sound and uses its 0.25
    // seconds, so the rhythm holds.
    for (size_t i = (size_t)std::max(0, effect_index); i < effectstar.size(); ++i) {
        if (auto* p = effectstar[i]) {
            p->gameObject->SetActive(true);
            p->Play();
        }
        Play("hiscore");
        co_await WaitForSeconds{0.25f};
    }
}

void StageClearCharacter::StageClearCharacter_Down() {
    if (auto* a = GetComponent<WidgetAnimator>()) a->SetBool("CHARACTER_DOWN", true);
}

void StageClearCharacter::StageClearTxt_Ani() {
    if (cleartxt) cleartxt->SetActive(true);
    Play("clear");
}

void StageClearCharacter::StageClear_Pop() {
    if (cleartxt) cleartxt->SetActive(false);
    gameObject->SetActive(false);
    if (auto* a = GetComponent<WidgetAnimator>()) a->SetBool("CHARACTER_DOWN", false);
    if (auto* pop = gameObject->GetComponentInParent<StageClearPop>()) pop->StageClear_Pop();
}
