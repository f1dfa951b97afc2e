/*
 * Shows the stage to play next and starts it, and opens the pages of a story strip as stars are
 * gained. SetPanelElementsByData refreshes the labels, then CheckStoryUnLock drops the locks and
 * scrolls the strip. The button's shake clears GameManager's m_isTouch until it ends, and
 * PlayDirectly refuses to start a stage while that flag is clear.
 */
#include "ui/screens/DirectPlayUI.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpringPanel.h"
#include "engine/Tween.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "ui/screens/StageItemManager.h"

DirectPlayUI* DirectPlayUI::instance = nullptr;

namespace {
int MyStar() { return GameManager::Instance ? GameManager::Instance->m_GameData.MyStar : 0; }
}  // namespace

void DirectPlayUI::Awake() {
    instance = this;
    if (cam) originOrthoSize = cam->orthographicSize;
}

void DirectPlayUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Without a stage list the answer is 1. Otherwise CurrentStage 11 of 500 gives 12, and 500 stays
// 500 because LastStage caps it.
int DirectPlayUI::GetDirectPlayStage() const {
    auto* list = StageItemManager::Instance;
    if (!list) return 1;
    return std::min(list->CurrentStage + 1, list->LastStage);
}

void DirectPlayUI::SetPanelElementsByData() {
    if (nextLevelLabel) nextLevelLabel->SetText(std::to_string(GetDirectPlayStage()));
    int stars = MyStar();
    for (size_t i = 0; i < lockStarLabel.size(); ++i)
        if (lockStarLabel[i])
            lockStarLabel[i]->SetText(std::to_string(stars) + "/" + std::to_string(lockStarInverval * (int)(i + 1)));
    CheckStoryUnLock();
}

// At 300 stars a page, 750 stars give 2; the result is capped at the last lock's index. An
// interval of 0 skips the division and gives 0.
int DirectPlayUI::GetLastUnLockedStoryIndex() const {
    int earned = lockStarInverval == 0 ? 0 : MyStar() / lockStarInverval;
    return std::min(earned, (int)lockObjects.size() - 1);
}

void DirectPlayUI::CheckStoryUnLock() {
    int u = GetLastUnLockedStoryIndex();
    auto* gm = GameManager::Instance;
    auto hide = [this](int i) {
        if (i >= 0 && i < (int)lockObjects.size() && lockObjects[i]) lockObjects[i]->SetActive(false);
    };
    // With a saved index of 1 and u at 2, locks 0 and 1 go now and lock 2 waits for the slide to
    // finish. The new index is stored first, so the next call with the same stars takes the quick
    // path below.
    if (gm && gm->m_GameData.UnlockedStoryIndex < u) {
        // a page newly earned: the strip slides there slowly and its lock goes on arrival
        gm->m_GameData.UnlockedStoryIndex = u;
        Keys::UnlockedStoryIndex.Set(u);
        for (int i = 0; i < u; ++i) hide(i);
        RepositionStoryScroll(u, 5);
        // Set after the slide has been started; hide and u are captured by copy because this
        // function may have returned by the time it runs.
        if (storyScrollPanel)
            if (auto* sp = storyScrollPanel->GetComponent<engine::SpringPanel>()) sp->onFinished = [hide, u] { hide(u); };
        return;
    }
    for (int i = 0; i <= u; ++i) hide(i);
    RepositionStoryScroll(u, 1000);
}

void DirectPlayUI::RepositionStoryScroll(int page, float strength) {
    if (!storyScrollPanel) return;
    engine::SpringPanel::Begin(storyScrollPanel, {-kStoryPageWidth * page, -200, 0}, strength);
}

void DirectPlayUI::ActivateChildPanels(bool on) {
    for (auto* part : {playPanel, skyParallaxPanel, storyScrollPanel})
        if (part) part->SetActive(on);
    isDirectPlayActive = on;
    // Switching on restores the size Awake read, so cam has to be assigned before Awake runs.
    if (cam) cam->orthographicSize = on ? originOrthoSize : 1;
}

void DirectPlayUI::TweenDirectPlayButton() {
    if (!playButton) return;
    engine::Transform* t = playButton->transform();
    t->DOKill();
    t->localScale = {1, 1, 1};
    if (GameManager::Instance) GameManager::Instance->m_isTouch = false;
    t->DOShakeScale(0.5f, 0.3f, 10, 90, true).OnComplete([this] {
        if (nextLevelLabel) nextLevelLabel->SetText(std::to_string(GetDirectPlayStage()));
        if (GameManager::Instance) GameManager::Instance->m_isTouch = true;
    });
}

void DirectPlayUI::PlayDirectly() {
    auto* gm = GameManager::Instance;
    if (!gm || !gm->m_isTouch) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("play_click");
    gm->SetGameState(GAMESTATE::ThreeMatch);
    gm->GameStart(GetDirectPlayStage());
}

void DirectPlayUI::ResizeCamOrthoSize(float size) {
    if (cam) cam->orthographicSize = size;
}
