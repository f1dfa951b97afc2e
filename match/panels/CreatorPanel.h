#pragma once
#include "engine/Tween.h"
#include "match/panels/Panel.h"

// A dispenser over a cell: the cell it feeds gets the stage pieces it makes. Its handle turns
// once each time it makes a piece.
class CreatorPanel : public Panel {
public:
    static constexpr float kTurnTime = 0.5f;

    engine::SpriteRenderer* sr_handle = nullptr;  // the turning handle, if the template has one

    void Awake() override;
    void AddAction() override;
    void OnDisable() override;

private:
    engine::Tween m_Turn;
};
