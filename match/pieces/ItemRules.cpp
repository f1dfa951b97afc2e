// The template values of every piece kind. The flags follow what the rest of the engine
// expects of each kind:
//  - ordinary and special pieces match, swap, fall and burst;
//  - colourless kinds (rainbow, donut, spiral, ghost, the bonus pieces, food) never match:
//    the match search compares colours, so two of them would otherwise line up;
//  - donuts and spirals are goal pieces that a match next to them hits;
//  - the eating piece and the food pieces do not burst from an ordinary hit (the eating piece
//    leaves only by its drop, food only at its exit); the eating piece stays where it is and
//    a bear moves only by falling and by its own steps, never by a swap;
//  - a mystery piece turns into something of its own when it goes, so no special piece made
//    by a match is put on its cell.
// Scores: 20 for an ordinary piece (times the combo), more for what is rarer or harder to
// reach; specials score on creation, as the match that makes them deserves it.
#include "match/pieces/ItemRules.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "match/pieces/BombItem.h"
#include "match/pieces/BonusBombItem.h"
#include "match/pieces/BonusCrossItem.h"
#include "match/pieces/ButterFlyItem.h"
#include "match/pieces/ChameleonItem.h"
#include "match/pieces/DonutItem.h"
#include "match/pieces/FoodItem.h"
#include "match/pieces/GhostItem.h"
#include "match/pieces/JellyBearItem.h"
#include "match/pieces/JellyMon.h"
#include "match/pieces/KeyItem.h"
#include "match/pieces/LineCItem.h"
#include "match/pieces/LineXItem.h"
#include "match/pieces/LineYItem.h"
#include "match/pieces/MysteryItem.h"
#include "match/pieces/NormalItem.h"
#include "match/pieces/RainbowItem.h"
#include "match/pieces/SpiralItem.h"
#include "match/pieces/TimeBombItem.h"

namespace {

using Sprites = std::vector<std::string>;
using T = ItemType;

template <class C>
Item* Add(engine::GameObject* go) {
    return go->AddComponent<C>();
}

// "<base>_<colour><tail>" for the six colours, in colour order
Sprites Colours(const std::string& base, const std::string& tail = "") {
    Sprites s;
    for (const char* c : {"red", "yellow", "green", "blue", "purple", "orange"}) s.push_back(base + "_" + c + tail);
    return s;
}

Sprites Join(Sprites a, const Sprites& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ItemRule Row(T type, Item* (*cls)(engine::GameObject*), Sprites sprites, int create, int destroy) {
    ItemRule r;
    r.type = type;
    r.AddClass = cls;
    r.List_KindSprite = std::move(sprites);
    r.CreateScore = create;
    r.DestoryScore = destroy;
    return r;
}

ItemRule Colourless(ItemRule r) {
    r.Match = false;
    return r;
}

std::vector<ItemRule> Build() {
    std::vector<ItemRule> t;
    t.push_back(Row(T::Normal, &Add<NormalItem>, Colours("item"), 0, 20));
    t.push_back(Row(T::Butterfly, &Add<ButterFlyItem>, Colours("butterfly"), 100, 60));
    t.push_back(Row(T::Line_X, &Add<LineXItem>, Colours("line_x"), 100, 60));
    t.push_back(Row(T::Line_Y, &Add<LineYItem>, Colours("line_y"), 100, 60));
    t.push_back(Row(T::Line_C, &Add<LineCItem>, Colours("cross"), 150, 60));
    t.push_back(Row(T::Bomb, &Add<BombItem>, Colours("bomb"), 200, 60));
    t.push_back(Colourless(Row(T::Rainbow, &Add<RainbowItem>, {"rainbow"}, 300, 60)));

    for (T goal : {T::Donut, T::Spiral}) {
        ItemRule r = Colourless(Row(goal, goal == T::Donut ? &Add<DonutItem> : &Add<SpiralItem>, {goal == T::Donut ? "item_donut" : "item_spiral"}, 0, 100));
        r.ArountBrust = true;
        t.push_back(r);
    }
    {
        ItemRule bear = Row(T::JellyBear, &Add<JellyBearItem>, Colours("item_bear"), 0, 100);
        bear.Switch = false;
        t.push_back(bear);
    }
    t.push_back(Row(T::TimeBomb, &Add<TimeBombItem>, Colours("item_timebomb"), 0, 100));
    {
        ItemRule mystery = Row(T::Mystery, &Add<MysteryItem>, Colours("item_mystery"), 0, 20);
        mystery.HaveNextItem = true;
        t.push_back(mystery);
    }
    t.push_back(Row(T::Chameleon, &Add<ChameleonItem>, Join(Colours("item_chameleon"), Colours("item_chameleon", "_change")), 0, 20));
    {
        ItemRule eater = Row(T::JellyMon, &Add<JellyMon>, Join(Colours("item_jellymon"), Colours("item_jellymon", "_full")), 0, 0);
        eater.Drop = false;
        eater.m_Brust = false;
        t.push_back(eater);
    }
    t.push_back(Colourless(Row(T::Ghost, &Add<GhostItem>, {"item_ghost", "item_ghost_burst"}, 300, 60)));
    t.push_back(Row(T::Key, &Add<KeyItem>, Colours("item_key"), 0, 50));
    t.push_back(Colourless(Row(T::BonusCross, &Add<BonusCrossItem>, {"item_bonus_cross"}, 0, 100)));
    t.push_back(Colourless(Row(T::BonusBomb, &Add<BonusBombItem>, {"item_bonus_bomb"}, 0, 100)));

    const T foods[] = {T::Misson_Food1, T::Misson_Food2, T::Misson_Food3,
                       T::Misson_Food4, T::Misson_Food5, T::Misson_Food6};
    for (int i = 0; i < 6; ++i) {
        ItemRule food = Colourless(Row(foods[i], &Add<FoodItem>, {"item_food_" + std::to_string(i + 1)}, 0, 200));
        food.m_Brust = false;
        t.push_back(food);
    }
    return t;
}

}  // namespace

const std::vector<ItemRule>& ItemRules::All() {
    static const std::vector<ItemRule> table = Build();
    return table;
}

const ItemRule* ItemRules::Find(ItemType type) {
    const auto& t = All();
    auto it = std::find_if(t.begin(), t.end(), [type](const ItemRule& r) { return r.type == type; });
    return it == t.end() ? nullptr : &*it;
}
