/*
 * Fills one goal slot and slides it in together with its figure. SetInfo sets the icon, hands the
 * count or the jam share to SetLabel and starts the slides towards targetPos and
 * characterTargetPos, which have to be set beforehand. Start records the resting places that
 * OnDisable puts back, so the next slide begins from the same spot.
 */
#include "ui/screens/GoalItem.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

using namespace engine;

// The kind's number is the index into the table, so moving or dropping an entry would give other
// kinds the wrong icon. Numbers outside 1 to 41 give an empty name.
std::string GoalItem::GetMissionSpriteName(MissionKind kind) {
    static const std::array<const char*, 42> kNames{
        "",                                                                      // 0
        "item_01", "item_02", "item_03", "item_04", "item_05", "item_06",        // 1..6
        "item_donut", "item_spiral",                                             // 7, 8
        "panel_bread_01", "panel_lolly_cage_00", "panel_ice_cage_01", "panel_cracker_rnd", "panel_bottle_01",
        "panel_s_tree_03",                                                       // 9..14
        "Mission_L", "Mission_LL", "Mission_C", "Mission_LC", "Mission_CC",      // 15..19
        "Mission_B", "Mission_LB", "Mission_BC", "Mission_BB",                   // 20..23
        "item_rainbow", "Mission_LR", "Mission_CR", "Mission_BR", "Mission_RR",  // 24..28
        "Mission_TimeBomb", "panel_wafer_01",                                    // 29, 30
        "Food_01", "Food_02", "Food_03", "Food_04", "Food_05", "Food_06",        // 31..36
        "Mission_Bear", "panel_icecream_01", "panel_jam", "panel_candybar", "",  // 37..41
    };
    int k = (int)kind;
    if (k < 1 || k >= (int)kNames.size()) return "";
    return kNames[k];
}

void GoalItem::SetInfo(const MissionInfo& info, int /*index*/, int /*total*/, int jamRemain) {
    m_Info = info;
    if (m_Sprite) m_Sprite->SetSpriteName(GetMissionSpriteName(info.kind));
    if (m_Label) m_Label->gameObject->SetActive(true);
    if (m_Check) m_Check->gameObject->SetActive(false);
    if (info.type == MissionType::Jam) {
        // info.count is what is left to cover: 10 of 40 gives (40 - 10) * 100 / 40 = 75 percent. A
        // jamRemain of 0 shows 0 and avoids the division.
        int done = jamRemain == 0 ? 0 : (jamRemain - info.count) * 100 / jamRemain;
        SetLabel(done, true);
    } else {
        SetLabel(info.count, false);
    }
    transform()->DOLocalMoveX(targetPos.x, moveDuration);
    if (character) {
        GameObject* b = basket;
        character->transform()->DOLocalMoveX(characterTargetPos.x, moveDuration).OnComplete([b] {
            if (b) b->SetActive(true);
        });
    }
}

void GoalItem::SetLabel(int number, bool percent) {
    // A plain count turns into the tick at 0 or below; a percentage stays a number, since 0
    // percent means nothing is covered yet.
    bool done = number <= 0 && !percent;
    if (m_Label) {
        m_Label->gameObject->SetActive(!done);
        if (!done) m_Label->SetText(std::to_string(number) + (percent ? "%" : ""));
    }
    if (m_Check) m_Check->gameObject->SetActive(done);
}

void GoalItem::Start() {
    originPos = transform()->localPosition;
    if (character) characterOriginPos = character->transform()->localPosition;
    m_Stored = true;
}

void GoalItem::OnEnable() {
    if (character) character->SetActive(true);
}

void GoalItem::OnDisable() {
    // The slides are killed before the reset, or they could go on moving the slot afterwards.
    // Until Start has run there is no recorded place to return to, which m_Stored guards.
    transform()->DOKill();
    if (m_Stored) transform()->localPosition = originPos;
    if (character) {
        character->transform()->DOKill();
        if (m_Stored) character->transform()->localPosition = characterOriginPos;
        character->SetActive(false);
    }
    if (basket) basket->SetActive(false);
}
