#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
struct AnimatorController;
class WidgetAnimator;

// The gold box on a stage button. Opening lifts it out of the list's clipping (so it is not
// cut at the list's edge) and plays its opening clip, whose end shows the opened box.
class GoldBox : public engine::Behaviour {
public:
    engine::GameObject* OpenGoldBox = nullptr;  // the opened box (its own object)
    WidgetAnimator* m_Animator = nullptr;       // taken from its own object when it starts

    // the clip: "BOX_OPEN" plays "Open", whose end calls ChangeGoldBox
    static std::shared_ptr<const AnimatorController> Controller();
    static constexpr float kOpenTime = 0.6f;

    // the closed box on its button, or hidden; an opened or lifted box goes back first
    void Show(bool on);
    // starts the opening: input held back until the opened box is shown
    void openAniSetting();
    // the end of the opening: the closed box goes, the opened box comes
    void ChangeGoldBox();
    bool isOpening() const { return m_Opening; }

    void Awake() override;
    void Start() override;

private:
    void Remember();
    void TakeAnimator();
    void GoHome();

    engine::Transform* m_Home = nullptr;
    engine::Vector3 m_HomePos{0, 0, 0};
    engine::Vector3 m_HomeScale{1, 1, 1};
    int m_HomeDepth = 0;
    bool m_Opening = false;
};
