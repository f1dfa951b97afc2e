/*
 * Counts visits without an ice cream hit and lets one block spread when a limit is reached.
 * Step_Play does its work in a single call and passes on to ConveyerBelt whatever the outcome;
 * Grow restarts both counters, gathers the possible cells and converts one of them.
 */
#include "match/steps/IceCreamStep.h"

#include "core/SoundManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/panels/IceCreamCreatorPanel.h"
#include "match/panels/IceCreamPanel.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

void IceCreamStep::Step_Init() {
    IceCream_Interval = 0;
    IceCreamCreator_Interval = 0;
    IceCreamPanel::m_IceCreamBrust = false;
}

void IceCreamStep::Step_Play() {
    const bool blocks = IceCreamPanel::m_Count > 0, creators = IceCreamCreatorPanel::m_Count > 0;
    if (!blocks && !creators) return SetStep(StepType::ConveyerBelt);
    // A hit restarts both counts, and clearing the flag lets the next visit count again. With a
    // limit of 3, a hit found after two counted visits means three more are needed.
    if (IceCreamPanel::m_IceCreamBrust) {
        IceCream_Interval = IceCreamCreator_Interval = 0;
        IceCreamPanel::m_IceCreamBrust = false;
        return SetStep(StepType::ConveyerBelt);
    }
    if (blocks) ++IceCream_Interval;
    if (creators) ++IceCreamCreator_Interval;
    const Stage& s = MatchMgr->m_CSD;
    // Either counter can trigger growth on its own.
    if (IceCream_Interval >= s.IceCream_Interval || IceCreamCreator_Interval >= s.IceCreamCreator_Interval) Grow();
    SetStep(StepType::ConveyerBelt);
}

void IceCreamStep::Grow() {
    IceCream_Interval = IceCreamCreator_Interval = 0;
    struct Target {
        Board* cell;
        int strength;
    };
    std::vector<Target> targets;
    for (Board* b : MatchMgr->m_ListBoard) {
        if (b->IsPanelCage()) continue;
        for (Panel* p : b->m_ListPanel) {
            bool block = p->m_PanelType == PanelType::IceCream_Block;
            if (!block && p->m_PanelType != PanelType::IceCream_Creator) continue;
            for (SQR_DIR d : {SQR_DIR::TOP, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::RIGHT}) {
                Board* n = (*b)[d];
                if (!n || !n->m_Item || n->m_Item->m_ItemType != ItemType::Normal) continue;
                if (!n->IsNowItemBrust() || n->m_IsConveyerBeltBoard || !n->IsPanelDestory()) continue;
                // A cell is listed once per ice cream beside it, so one with two such neighbours
                // is twice as likely to be drawn as one with a single neighbour. The new block
                // copies the source block's Defence; a creator gives 1.
                targets.push_back({n, block ? p->Defence : 1});
            }
        }
    }
    if (targets.empty()) return;
    const Target& t = targets[engine::Random::Range(0, (int)targets.size())];
    if (t.strength <= 0) engine::Log::Error("이게머지? defence가 0인 아이스크림을 복사???");
    t.cell->ItemDestroy();
    if (Panel* p = t.cell->GenPanel(PanelType::IceCream_Block, t.strength, 0, std::nullopt)) {
        p->transform()->localScale = {0.25f, 0.25f, 1};
        p->transform()->DOScale(1.f, 0.5f).SetEase(engine::Ease::OutBack);
    }
    // The amount passed is the new block's strength, so a block of strength 3 reports 3.
    if (MissionMgr) MissionMgr->MissionPlusCount(MissionType::IceCream, MissionKind::IceCream, t.strength);
    if (auto* s = SoundManager::Instance()) s->PlayEffect("icecream_grows");
}
