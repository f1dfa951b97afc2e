#pragma once
#include "match/panels/Panel.h"

// One quarter of a 2 x 2 cake. Each counted hit takes a layer off the quarter; the last layer
// stays as crumbs that take no more hits. The eighth counted hit on the cake sets off its blast
// (AbilityManager::Ability_CakePanel), which clears the four quarters and hits the board in
// rings around the block.
class CakePanel : public Panel {
public:
    static constexpr int kBlastHits = 8;
    CakePanel* CakePanel_A = nullptr;  // the top-left quarter (itself for A)
    int CakeBrustCnt = 0;              // counted hits on the cake, kept on A
    bool m_Blasted = false;            // A: the blast has gone off; the cake takes no more hits
    // the blast runs: side hits on cakes are refused meanwhile
    static inline bool IsCakeAbility = false;

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
};
