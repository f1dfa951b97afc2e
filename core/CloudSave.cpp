/*
 * Judges a save record without changing it, and stops at the first value out of range.
 */
#include "core/CloudSave.h"

bool CloudSave::Valid(const GameData& d, int worldStages) {
    if ((int)d.BestStartData.size() > worldStages) return false;
    for (char c : d.BestStartData)
        if (c < '0' || c > '3') return false;
    for (int n : {d.MyGold, d.MyStar, d.usedStar, d.GainedStarPerWeek, d.MyTruckGrade, d.NowClearStageIndex,
                  d.NowMyStarIndex, d.NowComboIndex, d.NowClearPointIndex, d.MyBestScore, d.bankCoin, d.giftBoxLevel,
                  d.CurrentStage, d.CurrentPart, d.NowMissionLevel, d.AdsFreeDisplayCnt, d.RateStageIndex})
        if (n < 0) return false;
    for (int n : d.MyItemCnt)
        if (n < 0) return false;
    // The lists are parallel and the loop below indexes both by TruckIndex's size, so unequal
    // lengths must fail before it runs.
    if (d.TruckIndex.size() != d.TruckGrade.size()) return false;
    for (size_t i = 0; i < d.TruckIndex.size(); ++i)
        if (d.TruckIndex[i] < 0 || d.TruckGrade[i] < 0) return false;
    return d.usedStar <= d.MyStar && d.CurrentStage <= worldStages;
}
