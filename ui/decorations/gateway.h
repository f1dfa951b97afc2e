#pragma once
#include "engine/Behaviour.h"

namespace engine {
class UISprite;
}

// The picture of a gate on the map, chosen by the gate's index.
class gateway : public engine::Behaviour {
public:
    engine::UISprite* gatewaybg = nullptr;

    // the sprite a gate index shows; null for an index that leaves it unchanged
    static const char* SpriteFor(int index);
    void gatewaybgsetting(int index);
};
