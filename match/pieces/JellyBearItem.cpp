/*
 * Bursting plays the shared default effect and the bear's own sound, then completes before
 * returning; the goal is reported once per life.
 */
#include "match/pieces/JellyBearItem.h"

#include "match/pieces/PlainItem.h"
#include "match/pieces/SpecialGoals.h"

void JellyBearItem::Brust(Complete complete) {
    PlainItem::DefaultBrustEffect(this);
    PlainItem::PlaySound("bear_destroy");
    if (complete) complete();
}

void JellyBearItem::MissionApply() { SpecialGoals::ReportOnce(this, MissionType::Bear, MissionKind::Bear); }
