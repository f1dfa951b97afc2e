#pragma once
#include <string>

#include "core/MissionInfo.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

// One goal slot of the stage HUD: icon, count (or a tick once done), and the slide-in of the
// slot and its figure when the stage starts.
class GoalItem : public engine::Behaviour {
public:
    engine::UISprite* m_Sprite = nullptr;
    engine::UILabel* m_Label = nullptr;
    engine::UISprite* m_Check = nullptr;
    MissionInfo m_Info;
    engine::Vector3 targetPos;
    engine::Vector3 originPos;
    engine::Vector3 characterOriginPos;
    engine::Vector3 characterTargetPos;
    engine::GameObject* character = nullptr;
    engine::GameObject* basket = nullptr;
    float moveDuration = 2;

    // the goal icon of a kind; "" for kinds without one
    static std::string GetMissionSpriteName(MissionKind kind);

    // jamRemain: the jam cells of the stage (a jam goal shows the share covered)
    void SetInfo(const MissionInfo& info, int index, int total, int jamRemain = 0);
    void SetLabel(int number, bool percent);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_Stored = false;
};
