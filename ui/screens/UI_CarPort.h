/*
 * Declares the garage screen, whose game state is set at construction, before Awake, and whose
 * manager and button may stay null because StartUI checks both.
 */
#pragma once
#include "core/UI_Base.h"

class CarPortManager;
namespace engine {
class GameObject;
}

// The screen root of GAMESTATE::CarPort: the food-truck garage.
class UI_CarPort : public UI_Base {
public:
    static UI_CarPort* Instance;
    CarPortManager* m_carportmanager = nullptr;
    engine::GameObject* m_truckshopButton = nullptr;

    UI_CarPort() { m_GameState = GAMESTATE::CarPort; }
    void StartUI() override;
    void EndUI() override {}
    void MoveToWorldMap();

    void Awake() override;
    void OnDestroy() override;
};
