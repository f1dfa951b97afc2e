// The template values of every panel kind. The flags follow what the rest of the engine
// expects of each kind:
//  - holes, fixed blocks, spawner cells and the ice-cream source hold no piece and are never
//    destroyed, so the drop graph treats them as fixed (IsPanelFixed);
//  - cages hold a piece that may match but neither fall, swap nor burst: the hit goes to the
//    cage; the bottle cage opens only for keys, so ordinary hits never reach it;
//  - blockers take the cell instead of a piece and are hit directly and by bursts next to
//    them; floors lie under a piece and are hit with it;
//  - candy-bar parts and rings take no ordinary hit (their own rules remove them), and a ring
//    cell holds no piece while the ring is there; a candy-bar part holds no piece either: its
//    cages are hit instead, like blockers, and the cells refill once the bar is collected;
//  - cake quarters, the jelly king and the jewel tree take the cell instead of a piece and are
//    hit directly and by bursts beside them; the tree never goes (its hits grow jewels), the
//    cake's crumbs stay until its blast clears all four quarters;
//  - a belt is a marker, not a layer: it allows everything and takes no hit;
//  - floors that stay (magic colour, jam, creators) allow everything and take no hit; jam is
//    never hit, so a jam layer on top hides what lies under it from the top-layer queries.
// Scores: 50 a counted hit on anything that must be broken, 100 for the bottle and the ring,
// whose hits are rarer; a stage's star scores allow about 200 a move.
#include "match/panels/PanelRules.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "match/panels/BottleCagePanel.h"
#include "match/panels/BreadPanel.h"
#include "match/panels/CakePanel.h"
#include "match/panels/CandyBarCagePanel.h"
#include "match/panels/CandyBarPanel.h"
#include "match/panels/ConveyerBeltPanel.h"
#include "match/panels/CrackerPanel.h"
#include "match/panels/CreatorEmptyPanel.h"
#include "match/panels/CreatorPanel.h"
#include "match/panels/DefaultPanel.h"
#include "match/panels/EmptyPanel.h"
#include "match/panels/FixedPanel.h"
#include "match/panels/FoodArvPanel.h"
#include "match/panels/IceCagePanel.h"
#include "match/panels/IceCreamCreatorPanel.h"
#include "match/panels/IceCreamPanel.h"
#include "match/panels/JellyKingPanel.h"
#include "match/panels/JewelTreePanel.h"
#include "match/panels/JamPanel.h"
#include "match/panels/LollyCagePanel.h"
#include "match/panels/MagicColorPanel.h"
#include "match/panels/Panel.h"
#include "match/panels/RingPanel.h"
#include "match/panels/S_TreePanel.h"
#include "match/panels/WaferPanel.h"
#include "match/panels/WarpInPanel.h"
#include "match/panels/WarpOutPanel.h"

namespace {

using Sprites = std::vector<std::string>;
using P = PanelType;

template <class T>
Panel* Add(engine::GameObject* go) {
    return go->AddComponent<T>();
}

// sprites "<base>_1" .. "<base>_<n>", by defence
Sprites Levels(const std::string& base, int n) {
    Sprites s;
    for (int i = 1; i <= n; ++i) s.push_back(base + "_" + std::to_string(i));
    return s;
}

Sprites Colours(const std::string& base) {
    Sprites s;
    for (const char* c : {"red", "yellow", "green", "blue", "purple", "orange"}) s.push_back(base + "_" + c);
    return s;
}

PanelRule Row(P type, Panel* (*cls)(engine::GameObject*), Sprites sprites) {
    PanelRule r;
    r.type = type;
    r.AddClass = cls;
    r.List_Sprite = std::move(sprites);
    return r;
}

void NoPiece(PanelRule& r) { r.ItemExist = r.ItemDrop = r.ItemMatch = r.ItemSwitch = r.ItemBrust = false; }

// holds no piece and stays for the whole stage
PanelRule Solid(P type, Panel* (*cls)(engine::GameObject*), Sprites sprites) {
    PanelRule r = Row(type, cls, std::move(sprites));
    NoPiece(r);
    r.PanelBrust = r.PanelDestroy = r.ArountBrust = r.TogetherMission = false;
    return r;
}

// takes the cell instead of a piece; hit directly and by bursts next to it
PanelRule Blocker(P type, Panel* (*cls)(engine::GameObject*), Sprites sprites, int score = 50) {
    PanelRule r = Row(type, cls, std::move(sprites));
    NoPiece(r);
    r.DestoryScore = score;
    return r;
}

// lies under a piece and is hit with it
PanelRule Floor(P type, Panel* (*cls)(engine::GameObject*), Sprites sprites, int score = 50) {
    PanelRule r = Row(type, cls, std::move(sprites));
    r.ArountBrust = false;
    r.DestoryScore = score;
    return r;
}

// allows everything and is never hit
PanelRule Lasting(P type, Panel* (*cls)(engine::GameObject*), Sprites sprites) {
    PanelRule r = Row(type, cls, std::move(sprites));
    r.PanelBrust = r.PanelDestroy = r.ArountBrust = false;
    return r;
}

// keeps its piece in place: the piece may match, the hit goes to the cage
PanelRule Cage(P type, Panel* (*cls)(engine::GameObject*), Sprites sprites, int score = 50) {
    PanelRule r = Row(type, cls, std::move(sprites));
    r.ItemDrop = r.ItemSwitch = r.ItemBrust = false;
    r.ArountBrust = false;
    r.DestoryScore = score;
    return r;
}

std::vector<PanelRule> Build() {
    std::vector<PanelRule> t;
    // ---- floors and holes
    t.push_back(Lasting(P::Default_Full, &Add<DefaultPanel>, {"tile_light", "tile_dark"}));
    {
        // a cell without a floor draws nothing; the board outline marks its edge
        PanelRule hole = Solid(P::Default_Empty, &Add<EmptyPanel>, {});
        hole.ItemDrop = true;  // pieces fall through a hole
        hole.mask = true;
        t.push_back(hole);
    }
    t.push_back(Solid(P::Creator_Empty, &Add<CreatorEmptyPanel>, {"panel_creator_empty"}));
    t.push_back(Floor(P::Wafer_floor, &Add<WaferPanel>, Levels("panel_wafer", 3)));
    t.push_back(Lasting(P::Jam, &Add<JamPanel>, {"panel_jam"}));
    t.push_back(Lasting(P::MagicColor, &Add<MagicColorPanel>, {"panel_magiccolor"}));

    // ---- blockers
    t.push_back(Solid(P::Fixed_Block, &Add<FixedPanel>, {"panel_fixed_1"}));
    t.push_back(Blocker(P::Bread_Block, &Add<BreadPanel>, Levels("panel_bread", 5)));
    t.push_back(Blocker(P::IceCream_Block, &Add<IceCreamPanel>, Levels("panel_icecream", 3)));
    {
        // the turning swirl is the panel's sprite; the base plate lies under it
        PanelRule source = Solid(P::IceCream_Creator, &Add<IceCreamCreatorPanel>, {"panel_icecream_creator_top"});
        source.extraSprite = "panel_icecream_creator";
        source.extraOffset = {0, 0, 0.01f};
        t.push_back(source);
    }
    t.push_back(Blocker(P::Cracker, &Add<CrackerPanel>, Colours("panel_cracker")));
    t.push_back(Blocker(P::S_Tree, &Add<S_TreePanel>, Levels("panel_s_tree", 3)));

    // ---- cages (drawn in front of the piece)
    t.push_back(Cage(P::Lolly_Cage, &Add<LollyCagePanel>, Levels("panel_lolly_cage", 2)));
    t.push_back(Cage(P::Ice_Cage, &Add<IceCagePanel>, Levels("panel_ice_cage", 3)));
    {
        PanelRule bottle = Cage(P::Bottle_Cage, &Add<BottleCagePanel>, Levels("panel_bottle_cage", 3), 100);
        bottle.ItemMatch = false;
        bottle.PanelBrust = false;  // only keys open it
        t.push_back(bottle);
    }

    // ---- creators (a dispenser over a playable cell)
    const std::pair<P, const char*> creators[] = {
        {P::Creator_Food, "food"},
        {P::Creator_Sprial, "spiral"},
        {P::Creator_TimeBomb, "timebomb"},
        {P::Creator_Food_Sprial, "food_spiral"},
        {P::Creator_Food_TimeBomb, "food_timebomb"},
        {P::Creator_Sprial_TimeBomb, "spiral_timebomb"},
        {P::Creator_Key, "key"},
        {P::Creator_Key_Food, "key_food"},
        {P::Creator_Key_TimeBomb, "key_timebomb"},
    };
    for (auto& [type, name] : creators) {
        PanelRule c = Lasting(type, &Add<CreatorPanel>, {std::string("panel_creator_") + name});
        // the handle sits in the cap's socket, at (64, 24) of the 128-unit box
        c.extraSprite = "panel_creator_handle";
        c.extraOffset = {0, 0.225f, -0.01f};
        c.extraScale = 0.25f;
        t.push_back(c);
    }

    // ---- markers: not layers, so no rule query sees their flags
    for (auto [type, cls, base] : {std::tuple{P::Warp_In, &Add<WarpInPanel>, "panel_warp_in"},
                                   std::tuple{P::Warp_Out, &Add<WarpOutPanel>, "panel_warp_out"}}) {
        PanelRule warp = Lasting(type, cls, Levels(base, 4));
        warp.PanelBrust = true;  // a hit on it counts (and changes nothing)
        t.push_back(warp);
    }
    t.push_back(Lasting(P::FoodArrive, &Add<FoodArvPanel>, {"panel_food_exit_1"}));
    t.push_back(Lasting(P::JellyBearStart, &Add<Panel>, {"panel_bear_start"}));
    t.push_back(Lasting(P::ConveyerBelt, &Add<ConveyerBeltPanel>, {"panel_belt_straight", "panel_belt_turn"}));

    // ---- multi-cell kinds
    const std::pair<P, char> cakes[] = {{P::Cake_A, 'a'}, {P::Cake_B, 'b'}, {P::Cake_C, 'c'}, {P::Cake_D, 'd'}};
    for (auto& [type, part] : cakes)
        t.push_back(Blocker(type, &Add<CakePanel>, Levels(std::string("panel_cake_") + part, 3)));
    for (P type : {P::JewelTree_A, P::JewelTree_B, P::JewelTree_C, P::JewelTree_D}) {
        // never loses defence and never goes: a fixed block that grows jewels when hit
        PanelRule tree = Solid(type, &Add<JewelTreePanel>, type == P::JewelTree_A ? Sprites{"panel_jeweltree"} : Sprites{});
        tree.PanelBrust = tree.ArountBrust = true;
        tree.blockSprite = true;
        t.push_back(tree);
    }
    {
        PanelRule king = Blocker(P::JellyKing, &Add<JellyKingPanel>, Levels("panel_jellyking", 3));
        king.blockSprite = true;
        t.push_back(king);
    }
    t.push_back(Blocker(P::CandyBar_Cage, &Add<CandyBarCagePanel>, Levels("panel_candybar_cage", 3)));
    {
        const std::pair<std::vector<P>, const char*> bars[] = {
            {{P::CandyBar_R2_A, P::CandyBar_R2_B}, "r2"},
            {{P::CandyBar_R2V_A, P::CandyBar_R2V_B}, "r2v"},
            {{P::CandyBar_R4_A, P::CandyBar_R4_B, P::CandyBar_R4_C, P::CandyBar_R4_D}, "r4"},
            {{P::CandyBar_R6_A, P::CandyBar_R6_B, P::CandyBar_R6_C, P::CandyBar_R6_D, P::CandyBar_R6_E,
              P::CandyBar_R6_F},
             "r6"},
            {{P::CandyBar_R6V_A, P::CandyBar_R6V_B, P::CandyBar_R6V_C, P::CandyBar_R6V_D, P::CandyBar_R6V_E,
              P::CandyBar_R6V_F},
             "r6v"},
        };
        for (auto& [parts, kind] : bars)
            for (size_t i = 0; i < parts.size(); ++i) {
                std::string sprite = std::string("panel_candybar_") + kind + "_" + (char)('a' + i);
                PanelRule part = Blocker(parts[i], &Add<CandyBarPanel>, {sprite}, 0);
                part.PanelBrust = part.ArountBrust = false;  // collected when its cages are broken
                t.push_back(part);
            }
    }
    {
        PanelRule ring = Solid(P::Ring, &Add<RingPanel>, Colours("panel_ring"));
        ring.PanelDestroy = true;  // it goes once it has fired
        ring.DestoryScore = 100;
        t.push_back(ring);
    }
    return t;
}

}  // namespace

const std::vector<PanelRule>& PanelRules::All() {
    static const std::vector<PanelRule> table = Build();
    return table;
}

const PanelRule* PanelRules::Find(PanelType type) {
    const auto& t = All();
    auto it = std::find_if(t.begin(), t.end(), [type](const PanelRule& r) { return r.type == type; });
    return it == t.end() ? nullptr : &*it;
}
