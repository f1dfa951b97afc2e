#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "core/ConveyerBeltInfo.h"
#include "match/panels/Panel.h"
#include "match/steps/IConveyerBelt.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Item;

// One cell of a conveyor belt. Once per player move the belt step lifts every belt cell's
// piece, then each cell takes the piece of the cell before it (a start cell a copy of what its
// end cell lifted, sliding in from outside), and an end cell's own piece slides out and goes.
// Belts take no hits.
class ConveyerBeltPanel : public Panel, public IConveyerBelt {
public:
    static constexpr float ConveyerBeltSpeed = 1.2f;  // units a second
    static constexpr engine::Ease ConveyerBeltEase = engine::Ease::InOutQuad;

    ConveyerBeltInfo m_ConveyerBeltInfo;
    Board* EndBoard = nullptr;  // a start cell's end cell
    bool isStraight = true;
    engine::GameObject* m_Mask = nullptr;      // the open side: pieces there fade
    engine::GameObject* m_Particle = nullptr;  // the belt mouth at the open side
    engine::SpriteRenderer* m_Active_1_1 = nullptr;
    engine::SpriteRenderer* m_Active_1_2 = nullptr;
    engine::SpriteRenderer* m_Active_2_1 = nullptr;

    // how a cell with these sides is drawn: sprite 0 straight or 1 turn, and its rotation as
    // (x, y, z) degrees; x 180 flips the art about its horizontal axis before the z turn
    struct Tile {
        bool straight = true;
        int sprite = 0;
        engine::Vector3 rotation;
    };
    static Tile TileOf(ConveyerBeltDir in, ConveyerBeltDir out);
    // the belt record of a cell's extra data; none when it is missing or does not read
    static std::optional<ConveyerBeltInfo> ReadInfo(const std::optional<std::string>& addData);
    // the neighbour on a side, and a unit step toward it in the field (y up)
    static Board* Neighbour(const Board* b, ConveyerBeltDir d);
    static engine::Vector3 Step(ConveyerBeltDir d);

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;

    void ConveyerBeltInItSetting() override;
    void ConveyerBeltMove(std::function<void()> done) override;
    void ConveyerBeltStop() override;

    void Awake() override;

private:
    void ShowArrows(bool on);
    // slides a piece from where it is to the cell (or, leaving, one cell out): at the belt's
    // speed; fade 1 fades it in from nothing, -1 out to nothing
    void Slide(Item* item, engine::Vector3 to, int fade, std::function<void()> arrive);
    float EdgeDepth(ConveyerBeltDir d) const;
};
