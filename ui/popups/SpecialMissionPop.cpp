/*
 * Init writes the texts, chooses between the truck and the last-mission picture, lights the
 * finished levels and starts an endless coroutine that blinks the next one. Both buttons set the
 * same two GameManager flags and then close the popup: true for play, false for exit.
 * StageClearPop later reads m_specialmissionchk to decide whether a cleared stage counts as a
 * mission level.
 */
#include "ui/popups/SpecialMissionPop.h"

#include <string>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/Parent_Pop.h"

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
int MissionLevel() { return GameManager::Instance ? GameManager::Instance->m_GameData.NowMissionLevel : 0; }
}  // namespace

void SpecialMissionPop::Init() {
    tempcnt = 0;
    if (missiontruck) missiontruck->gameObject->SetActive(false);
    if (lastmission) lastmission->gameObject->SetActive(false);
    if (titletxt) titletxt->SetText(Text(141));
    if (subtitletxt) subtitletxt->SetText(Text(142));
    if (buttontxt) buttontxt->SetText(Text(143));
    int part = GameManager::Instance ? GameManager::Instance->m_GameData.CurrentPart : 0;
    // CurrentPart counts from zero and the sprite names from one, so part 0 shows "Theme1".
    if (Missionbg) Missionbg->SetSpriteName("Theme" + std::to_string(part + 1));
    MissionTruckSetting();
    MissionLevelSetting();
    // A loop left from an earlier Init never ends by itself. Two loops would both advance tempcnt
    // and break the even blink.
    if (m_Notice.IsRunning()) StopCoroutine(m_Notice);
    m_Notice = StartCoroutine(NowMissionNotice());
}

void SpecialMissionPop::MissionTruckSetting() {
    if (MissionLevel() == 4) {
        if (missiontruck) missiontruck->gameObject->SetActive(false);
        if (lastmission) lastmission->gameObject->SetActive(true);
        return;
    }
    if (!missiontruck) return;
    int grade = GameManager::Instance ? GameManager::Instance->m_GameData.MyFoodTruckData.m_MyFoodTruckGrade : 0;
    // the truck picture is named by the grade of its row in the food-truck table
    if (auto* tables = TableDataManager::Instance())
        for (const auto& row : tables->m_Foodtruck)
            if (row.grade == grade) {
                // When no table row has the player's grade, this is never reached and the truck
                // appears with the picture it already had.
                missiontruck->SetSpriteName(std::to_string(row.grade));
                missiontruck->MakePixelPerfect();
                break;
            }
    missiontruck->gameObject->SetActive(true);
}

// At level 2 marks 0 and 1 are on and 2 and 3 off; mark 2 is then left to the blink.
void SpecialMissionPop::MissionLevelSetting() {
    int level = MissionLevel();
    for (size_t i = 0; i < missionlevel.size(); ++i)
        if (missionlevel[i]) missionlevel[i]->gameObject->SetActive((int)i < level);
}

// The level is read again on each tick. The tick at 0.5 seconds has tempcnt 0 and keeps the mark
// off, the one at 1 second turns it on.
engine::Routine SpecialMissionPop::NowMissionNotice() {
    while (true) {
        co_await engine::WaitForSeconds{0.5f};
        int level = MissionLevel();
        // only a mark that exists blinks (level 4 is the last-mission picture)
        if (level >= 0 && level < (int)missionlevel.size() && missionlevel[level])
            missionlevel[level]->gameObject->SetActive(tempcnt % 2 == 1);
        tempcnt += 1;
    }
}

void SpecialMissionPop::PlayButtonClick() {
    if (auto* gm = GameManager::Instance) {
        gm->m_specialmissionchk = true;
        gm->m_specialmissionstart = true;
    }
    if (auto* s = SoundManager::Instance()) s->PlayEffect("play_click");
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
}

void SpecialMissionPop::ExitButtonClick() {
    if (auto* gm = GameManager::Instance) {
        gm->m_specialmissionchk = false;
        gm->m_specialmissionstart = false;
    }
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}

void SpecialMissionPop::BackButtonClick() { ExitButtonClick(); }
