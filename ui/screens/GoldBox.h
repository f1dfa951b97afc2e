#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The gold box on a stage button. Opening lifts it out of the list's clipping (so it is not
// cut at the list's edge), plays the opening, then shows the opened box in its place.
class GoldBox : public engine::Behaviour {
public:
    engine::GameObject* OpenGoldBox = nullptr;  // the opened box (its own object)
    float openTime = 0.6f;                       // length of the opening

    // the closed box on its button, or hidden; an opened or lifted box goes back first
    void Show(bool on);
    // starts the opening: input held back until the opened box is shown
    void openAniSetting();
    // the end of the opening: the closed box goes, the opened box comes
    void ChangeGoldBox();
    bool isOpening() const { return m_Opening; }

    void Awake() override;

private:
    void Remember();
    void GoHome();

    engine::Transform* m_Home = nullptr;
    engine::Vector3 m_HomePos{0, 0, 0};
    engine::Vector3 m_HomeScale{1, 1, 1};
    int m_HomeDepth = 0;
    bool m_Opening = false;
};
