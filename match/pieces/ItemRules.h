#pragma once
#include <string>
#include <vector>

#include "core/ItemType.h"

namespace engine {
class GameObject;
}
class Item;

// The template values of one piece kind: its class, rule flags, scores and sprites. One row
// per ItemType that a cell can hold; the table is ItemRules.cpp.
struct ItemRule {
    ItemType type = ItemType::Normal;
    // adds the kind's Item class to a new template object
    Item* (*AddClass)(engine::GameObject* go) = nullptr;
    bool Match = true;
    bool Switch = true;
    bool Drop = true;
    bool m_Brust = true;
    bool ArountBrust = false;
    bool HaveNextItem = false;
    int CreateScore = 0;
    int DestoryScore = 0;
    std::vector<std::string> List_KindSprite;
};

class ItemRules {
public:
    // the row of a kind, or none
    static const ItemRule* Find(ItemType type);
    static const std::vector<ItemRule>& All();
};
