/*
 * Checks a typed code against a setting, opens the panel through the static Instance and, on a
 * click, rewrites the stored progress. The reset depends on its order: stage records and keys are
 * written and saved first, then the data in memory is rebuilt from them, and the afterReset hook
 * comes last so that screens redraw from the new values. ResetProgress is static and also works
 * without a panel or a GameManager.
 */
#include "editor/CheatStage.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "platform/Settings.h"

void CheatStage::Awake() { Instance = this; }

void CheatStage::OnDestroy() {
    // Only the registered panel clears the pointer, so destroying an older one does not unhook its
    // successor.
    if (Instance == this) Instance = nullptr;
}

void CheatStage::OnEnable() { CommandInput.clear(); }

bool CheatStage::IsAccessCode(const std::string& label) {
    std::string code = Settings::GetString("debugAccessCode", "");
    // A setting of any other form is refused even when the label equals it: 1234567 has seven
    // digits and never opens the panel.
    bool eightDigits = code.size() == 8 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    return eightDigits && label == code;
}

bool CheatStage::SubmitPassword(const std::string& label) {
    if (!IsAccessCode(label) || !Instance) return false;
    // Clears the message of an earlier reset before the panel shows again.
    if (Instance->StatusText) Instance->StatusText->SetText("");
    Instance->gameObject->SetActive(true);
    return true;
}

void CheatStage::ResetProgress() {
    GameData reader;
    // 1. the stage records lose their bests; the play, clear and fail totals stay
    for (int stage = 1; stage <= 600; ++stage) {
        // The record is read first and only three fields change, so the others are written back as
        // they were.
        SSD r = reader.SSD_GetData(stage);
        r.BestScore = 0;
        r.BestStartCnt = 0;
        r.FailCount = 0;
        reader.SSD_Save(stage, r);
    }
    // 2.
    Keys::GamePalyFirst.Set(true);
    Keys::Login.Set(false);
    Keys::CurrenPart.Set(0);
    Keys::CurrentStage.Set(0);
    Keys::myfoodtruckdata.Set("null");
    Keys::MyGold.Set(0);
    Keys::MyStar.Set(0);
    // the stars spent go with the stars, and the best-star digits with the stage records, or
    // the spendable stars go negative and cleared stars come back on the map
    Keys::USEDSTAR.Set(0);
    Keys::BestStartData.Set("");
    Keys::trucktutorialchk.Set(false);
    Keys::GPGSclearstageindex.Set(0);
    Keys::GPGSmybesttruckindex.Set(0);
    Keys::GPGSmystarindex.Set(0);
    Keys::GPGScomboindex.Set(0);
    Keys::GPGSclearpoint.Set(0);
    Keys::addfreechk.Set(false);
    Keys::raterecodechk.Set(false);
    Keys::ratestageindex.Set(24);
    Keys::FreeCoinTime.Set(0);
    Keys::FreeRewardnowindex.Set(0);
    Keys::SpecialPopchk.Set(false);
    int boosters = (int)GameData::kBoosters;
    // The loaded booster list decides how many keys are cleared; kBoosters stands in when there is
    // no GameManager or the list is still empty.
    if (auto* gm = GameManager::Instance; gm && !gm->m_GameData.MyItemCnt.empty()) boosters = (int)gm->m_GameData.MyItemCnt.size();
    for (int i = 0; i < boosters; ++i) Keys::MyItem(i).Set(0);
    for (int n = 1; n <= 4; ++n) Keys::Packageitembuychk(n).Set(false);
    Keys::FreeUsecnt.Set(0);
    Keys::FreeUseTruckGrade.Set(0);
    Keys::sharechk.Set(false);
    int covers = coverCount ? coverCount() : 0;
    if (covers <= 0) covers = 4;
    for (int i = 0; i < covers; ++i) Keys::ItemCovers(i).Set(true);
    SecurityPlayerPrefs::Save();
    // 3. the game's data in memory reads the store again, so nothing older is written over it
    if (auto* gm = GameManager::Instance) {
        // Loading into a fresh GameData means that a field the load does not touch falls back to
        // its default instead of keeping the old progress.
        gm->m_GameData = GameData{};
        gm->m_GameData.LoadData_PlayerPrefs(false);
        // These three values live on the GameManager itself, outside GameData, so replacing the
        // data does not reset them.
        gm->FreeUseTruckGrade = Keys::FreeUseTruckGrade.Get();
        gm->FreeUsecnt = Keys::FreeUsecnt.Get();
        gm->m_specialPopchk = Keys::SpecialPopchk.Get();
    }
    // The TimeManager holds its own copy of the cool-down's end, which would go on counting after
    // the key was zeroed.
    if (auto* time = TimeManager::Instance()) time->m_freecointime = 0;
    if (afterReset) afterReset();
}

void CheatStage::OnClickReSet() {
    ResetProgress();
    if (StatusText) StatusText->SetText("Progress reset: the game is as on a first launch.");
}

void CheatStage::OnClickClose() { gameObject->SetActive(false); }
