/*
 * Fills the goal popup shown before a stage, rolls the booster that the video offer adds, and pays
 * that offer out. Init keeps the rolled slot in booster and the reward callback reads it later, so
 * the picture shown and the booster given match. The back key and the paid reward both leave
 * through Click_MissionPop; the event at the end of the close clip then calls Mission_Pop, which
 * pops the popup and calls startPlay.
 */
#include "ui/popups/MissionPop.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "core/Stage.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/Banner_Pop.h"
#include "ui/screens/GoalItem.h"
#include "ui/screens/UI_ThreeMatch.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

void MissionPop::Init() {
    // the close clip's last event starts play
    if (auto* ani = GetComponent<WidgetAnimator>()) ani->SetEventHandler("Popup_pop", [this] { Mission_Pop(); });
    if (missiontxt) missiontxt->SetText(Text(43));
    if (movePlusButtonLabel) movePlusButtonLabel->SetText(Text(356));
    // The offer stays hidden when no readiness callback is set, just as when the callback answers
    // no.
    if (movePlusAdObject) movePlusAdObject->SetActive(rewardAdReady && rewardAdReady());
    if (boosterSprite) boosterSprite->gameObject->SetActive(false);

    int unlocked = 0;
    // A cover still set means a locked slot, so only slots with the cover gone are counted.
    for (int i = 0; i < 4; ++i)
        if (!Keys::ItemCovers(i).Get()) ++unlocked;
    if (unlocked == 0) {
        booster = -1;
        if (movePlusLabel) {
            movePlusLabel->transform()->localPosition = {-3, 48, 0};
            movePlusLabel->SetText(Text(355));
        }
    } else {
        booster = Random::Range(0, unlocked);
        if (boosterSprite) {
            boosterSprite->gameObject->SetActive(true);
            // Slots count from 0 and the sprite names from 1, so slot 2 shows "c_item_03".
            boosterSprite->SetSpriteName("c_item_0" + std::to_string(booster + 1));
            boosterSprite->MakePixelPerfect();
            boosterSprite->transform()->localScale = {0.45f, 0.45f, 1};
        }
        if (movePlusLabel) {
            movePlusLabel->transform()->localPosition = {-28, 48, 0};
            movePlusLabel->SetText(Text(355) + "  +");
        }
    }
}

void MissionPop::MissioninfoSetting(const Stage& stage) {
    for (MissionMenu& m : missionmenu)
        if (m.root) m.root->SetActive(false);
    const auto& goals = stage.missionInfo;
    if (goals.empty()) {
        Log::Error("미션이 세팅되어 있지 않습니다.!");
        return;
    }
    // The index is the goal count less one, capped at the last layout: 2 goals use layout 1, 6
    // goals use layout 3. The empty check above keeps it from becoming -1.
    int layout = std::min((int)goals.size(), 4) - 1;
    if (layout >= (int)missionmenu.size()) return;
    MissionMenu& m = missionmenu[layout];
    if (m.root) m.root->SetActive(true);
    for (size_t i = 0; i < m.miconlist.size() && i < goals.size(); ++i) {
        GameObject* icon = m.miconlist[i];
        if (auto* s = icon->GetComponent<UISprite>()) s->SetSpriteName(GoalItem::GetMissionSpriteName(goals[i].kind));
        if (auto* l = icon->GetComponentInChildren<UILabel>(true)) l->SetText(std::to_string(goals[i].count));
    }
}

void MissionPop::Click_MissionPop() {
    if (auto* closer = GetComponent<Banner_Pop>()) closer->MoveToBottom();
}

void MissionPop::Mission_Pop() {
    if (auto* closer = GetComponent<Banner_Pop>()) closer->Popup_pop();
    if (startPlay) startPlay();
}

void MissionPop::ADtoMovePlus() {
    // Readiness is asked again because a video that was ready at Init may be gone by the tap. The
    // reward callback runs later on this popup's own members, so the popup object must still exist
    // then.
    if (!rewardAdReady || !rewardAdReady() || !showRewardVideo) return;
    showRewardVideo("PostMovePlus", [this] {
        if (movePlus) movePlus(3);
        if (movePlusAdObject) movePlusAdObject->SetActive(false);
        auto* hud = UI_ThreeMatch::Instance;
        if (booster >= 0 && booster < 4 && hud) {
            hud->activatedBooster[booster] = true;
            if (booster < (int)hud->CashItemBooster.size() && hud->CashItemBooster[booster])
                hud->CashItemBooster[booster]->SetActive(true);
        }
        Click_MissionPop();
    });
}
