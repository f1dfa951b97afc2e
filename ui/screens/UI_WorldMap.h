#pragma once
#include "core/UI_Base.h"

namespace engine {
class GameObject;
}

// The screen root of GAMESTATE::WorldMap: on arrival it shows the top banner, resets the
// stage flags, greets with at most one popup and refreshes the map's HUD.
class UI_WorldMap : public UI_Base {
public:
    static UI_WorldMap* Instance;
    engine::GameObject* dailyRewardNotice = nullptr;

    UI_WorldMap() { m_GameState = GAMESTATE::WorldMap; }

    // the popup a map start greets with: 0 daily reward, 7 ad-free offer, 8 rate, -1 none
    // (the choice and its stored side effects, without opening it)
    int ChooseGreeting();

    void StartUI() override;
    void EndUI() override;
    void UpdateDailyRewardNotice();
    void MyDataSetting();

    void Awake() override;
    void OnDestroy() override;
};
