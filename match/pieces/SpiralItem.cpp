/*
 * Plays the spiral's burst effect and sound, then calls completion at once, and reports the piece
 * to its goal through SpecialGoals.
 */
#include "match/pieces/SpiralItem.h"

#include "match/effects/EffectManager.h"
#include "match/pieces/PlainItem.h"
#include "match/pieces/SpecialGoals.h"

void SpiralItem::Brust(Complete complete) {
    if (auto* fx = EffectManager::Instance) fx->SpiralEffect(PlainItem::EffectPos(this));
    PlainItem::PlaySound("spiral_destroy");
    if (complete) complete();
}

void SpiralItem::MissionApply() { SpecialGoals::ReportOnce(this, MissionType::OrderN, MissionKind::Spiral); }
