#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}

// The opened gold box: shown by its GoldBox when the opening ends, it stands out of the
// list for a second with the coins, asks for the gold-box popup, then goes back hidden to its
// box (the buttons are reused for other stages, so it is kept rather than destroyed).
class OpenGoldBox : public engine::Behaviour {
public:
    float showTime = 1;

    void Begin();  // plays "buy" and runs popupdisplay
    bool isShowing() const { return m_Showing; }

    void Awake() override;

private:
    engine::Routine popupdisplay();
    void GoHome();

    engine::Transform* m_Home = nullptr;
    engine::Vector3 m_HomePos{0, 0, 0};
    int m_HomeDepth = 0;
    bool m_Showing = false;
};
