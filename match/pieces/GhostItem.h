#pragma once
#include <string>
#include <vector>

#include "match/pieces/Item.h"

namespace engine {
class SpriteFrameAnim;
}

// The ghost: it turns three ordinary pieces into bombs and sets them off, when it bursts and
// when it is swapped with any piece at all (it hits that piece first).
class GhostItem : public Item {
public:
    static constexpr float kFps = 20;
    static constexpr float kIdleEvery = 4;
    static const std::vector<std::string>& IdleFrames();
    static const std::vector<std::string>& PlayFrames();

    engine::SpriteFrameAnim* SpriteAnim = nullptr;

    void Awake() override;
    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;

    void Animation_play();
    void SetBrustSprite();
    void Animation_Stop();

private:
    engine::Routine Co_Idle();
};
