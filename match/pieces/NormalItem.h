/*
 * Joins the ordinary piece to the rainbow interface, through which its effect can be shown apart
 * from its burst.
 */
#pragma once
#include "match/pieces/IRainbowBurst.h"
#include "match/pieces/Item.h"

// The ordinary coloured piece.
class NormalItem : public Item, public IRainbowBurst {
public:
    // Set through setRainbowBurst and cleared by Co_Brust, but only when m_BrustEffect is on;
    // otherwise the value stays.
    bool m_isRainbowBurst = false;

    int GetDestoryScore(bool combo) override;
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
    // once per piece: the goal of its colour
    void MissionApply() override;

    bool isRainbowBurst() const override { return m_isRainbowBurst; }
    void setRainbowBurst(bool on) override { m_isRainbowBurst = on; }
    void RainbowBurstEffect() override;

private:
    engine::Routine Co_Brust(Complete complete);
    engine::Routine Co_CombineBrust(Complete complete);
};
