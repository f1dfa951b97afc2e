#pragma once
#include "match/pieces/Item.h"

namespace engine {
class TextMesh;
}

// The time bomb: it shows a count of moves that drops by one after each player move; the
// stage fails when a count is out (TimeBombStep). It starts at the stage's first count, or at
// the count it is handed when it is made as a copy, and pulses with a ticking sound on every
// move while the count is 5 or less.
class TimeBombItem : public Item {
public:
    static constexpr int PulseFrom = 5;

    engine::TextMesh* m_TextMesh = nullptr;
    bool firstset = true;  // the count set up by Init is shown without a pulse

    // the count is the piece's value
    int m_TimeBombCnt() const { return m_Value; }
    void SetTimeBombCnt(int count);
    // one player move
    void SwitchingApply();

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Complete complete) override;
    void MissionApply() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_Subscription = 0;
    engine::Tween m_Pulse;
};
