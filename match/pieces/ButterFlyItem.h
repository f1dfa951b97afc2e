#pragma once
#include <string>
#include <vector>

#include "match/pieces/Item.h"

namespace engine {
class SpriteFrameAnim;
}

// The butterfly: its burst sends a butterfly to a cell the goals need, and two butterflies
// swapped send three. It flaps its wings now and then while it waits, and in a loop while
// it flies.
class ButterFlyItem : public Item {
public:
    static constexpr float kFps = 20;
    static constexpr float kIdleEvery = 4;  // seconds between two idle flaps

    // the flap of each colour RED .. ORANGE (from and back to the resting look), the flight loop
    static std::vector<std::string> IdleFrames(ColorType color);
    static std::vector<std::string> FlyFrames(ColorType color);

    engine::SpriteFrameAnim* SpriteAnim = nullptr;

    void Awake() override;
    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
    void SetSprite(int index) override;

    void Animation_Fly();
    void Animation_Stop();

private:
    engine::Routine Co_Idle();
};
