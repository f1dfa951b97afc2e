#pragma once
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// One package of the special package list; it has no behaviour of its own.
class Specialitem : public engine::Behaviour {
public:
    std::vector<engine::UILabel*> itemcntlist;
    engine::UISprite* closebg = nullptr;
    engine::UISprite* specialkind = nullptr;
    engine::UISprite* goldcoin = nullptr;
    engine::UILabel* oktxt = nullptr;
    engine::UILabel* price = nullptr;
    engine::UILabel* closebutton = nullptr;
    int itemindex = 0;
};
