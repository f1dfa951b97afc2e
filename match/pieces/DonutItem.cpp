/*
 * Plays its effect and sound and completes in the same call; its goal goes through the shared
 * helper for single reports.
 */
#include "match/pieces/DonutItem.h"

#include "match/effects/EffectManager.h"
#include "match/pieces/PlainItem.h"
#include "match/pieces/SpecialGoals.h"

void DonutItem::Brust(Complete complete) {
    if (auto* fx = EffectManager::Instance) fx->DonutEffect(PlainItem::EffectPos(this));
    PlainItem::PlaySound("w_crush");
    if (complete) complete();
}

void DonutItem::MissionApply() { SpecialGoals::ReportOnce(this, MissionType::OrderN, MissionKind::Donut); }
