/*
 * Shows one stage record on its map button and plays the changes after a clear. Init draws the
 * record, a click starts its stage, and StarDisplay either applies the new stars at once or
 * reveals them in a coroutine. Both ways pay an uncollected gold box and then or beforehand ask
 * StageItemManager to move the marker on.
 */
#include "ui/screens/StageItem.h"

#include <string>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/screens/GoldBox.h"
#include "ui/screens/StageItemManager.h"

bool StageItem::isNextPlayButtonClick = true;

namespace {
void Play(const char* clip) {
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}
void SetTouch(bool on) {
    if (GameManager::Instance) GameManager::Instance->m_isTouch = on;
}
}  // namespace

// Draws the record given before the start again; without one the button switches itself off.
void StageItem::Start() { Init(StageData); }

void StageItem::Init(std::shared_ptr<::StageData> record) {
    StageData = std::move(record);
    if (!StageData) {
        gameObject->SetActive(false);
        return;
    }
    bool cheat = GameManager::Instance && GameManager::Instance->isCheatMode;
    // Cheat mode lifts the cover without changing the record.
    if (m_Cover) m_Cover->SetActive(!StageData->StageOpne && !cheat);
    if (m_StageNum) m_StageNum->SetText(std::to_string(StageData->StageNum));
    if (m_GoldBox) m_GoldBox->Show(StageData->isGoldBox && !StageData->isGoldBoxOpen);
    ShowStars(StageData->StarCount);
    gameObject->SetActive(true);
}

void StageItem::ShowStars(int count) {
    // A count of 2 lights stars 0 and 1 and turns the third off.
    for (size_t i = 0; i < m_Stars.size(); ++i)
        if (m_Stars[i]) m_Stars[i]->SetActive((int)i < count);
}

void StageItem::OnStageStartButtonClick() {
    auto* gm = GameManager::Instance;
    // a locked stage stays locked, and nothing starts while input is held back
    if (!gm || !gm->m_isTouch || !StageData) return;
    if (!StageData->StageOpne && !gm->isCheatMode) return;
    Play("play_click");
    gm->SetGameState(GAMESTATE::ThreeMatch);
    gm->GameStart(StageData->StageNum);
}

void StageItem::StarDisplay(int cnt) {
    if (!StageData) return;
    // Read before the record is overwritten below, since the reveal starts from the old count.
    int previous = StageData->StarCount;
    if (isNextPlayButtonClick) NowPlay(previous, cnt);
    else StartCoroutine(IStarDisplay(previous, cnt));
    StageData->StarCount = cnt;
}

void StageItem::NowPlay(int /*previousStars*/, int cnt) {
    // Cleared on use, so the next clear takes the animated way unless the flag is set again.
    isNextPlayButtonClick = false;
    auto* list = StageItemManager::Instance;
    if (list) list->NextStageMove();
    ShowStars(cnt);
    // the box pays once: a box collected before (or on an earlier next-stage path) is not paid again
    if (StageData && StageData->isGoldBox && !StageData->isGoldBoxOpen) {
        // Marked before paying, so a second pass finds the box already open.
        StageData->isGoldBoxOpen = true;
        if (list) list->PayGoldBox(StageData->Gold);
        if (m_GoldBox) m_GoldBox->Show(false);
    }
}

engine::Routine StageItem::IStarDisplay(int previousStars, int cnt) {
    // Input stays held back until the last line, across the waits.
    SetTouch(false);
    // From 1 star to 3 this lights indexes 1 and 2, with 0.3 seconds after each.
    for (int i = previousStars; i < cnt; ++i) {
        if (i >= 0 && i < (int)m_Stars.size() && m_Stars[i]) m_Stars[i]->SetActive(true);
        Play("star_c");
        co_await engine::WaitForSeconds{0.3f};
    }
    auto* list = StageItemManager::Instance;
    if (StageData && StageData->isGoldBox && !StageData->isGoldBoxOpen) {
        StageData->isGoldBoxOpen = true;
        if (list) {
            list->PayGoldBox(StageData->Gold);
            if (list->hooks.setGiftGold) list->hooks.setGiftGold(StageData->Gold);
        }
        if (m_GoldBox) m_GoldBox->openAniSetting();
        co_await engine::WaitForSeconds{0.5f};
    }
    // The marker leaves after the stars and the box have been shown.
    if (list) list->NextStageMove();
    SetTouch(true);
}
