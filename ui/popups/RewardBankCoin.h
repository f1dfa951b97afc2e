#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Transform;
class UISprite;
}  // namespace engine

// One coin of the result popup flying on a curve into the coin bank. The coins are credited
// when the popup opens; the flight only shows them arriving.
class RewardBankCoin : public engine::Behaviour {
public:
    engine::Transform* bankCoinLabel = nullptr;  // the flight's target
    engine::Vector3 startPosition{};              // local
    float offsetSecondPosX = -0.32f * 568;        // canvas pixels
    float offsetThirdPosY = -0.2f * 568;
    float delta = 0;
    std::function<void()> arrived;  // the popup punches the bank and counts the coin in

    void Init();
    void Update() override;

private:
    engine::Vector3 TargetLocal() const;
    engine::Vector3 m_P1{}, m_P2{};
    float m_Speed = 0, m_Accel = 0;
    bool m_Flying = false;
};
