/*
 * Maps a panel or piece kind to the sprite name and tint the editor draws, using the rules tables
 * and holding no state; an empty name means no sprite.
 */
#include "editor/EditorArt.h"

#include "match/panels/PanelRules.h"
#include "match/pieces/ItemRules.h"

std::string EditorArt::PanelSprite(PanelType type, int defence) {
    if (type == PanelType::Default_Empty) return "";
    if (type == PanelType::Default_Full) return "tile_light";
    if (type == PanelType::JewelTree_B || type == PanelType::JewelTree_C || type == PanelType::JewelTree_D) return "";
    const PanelRule* r = PanelRules::Find(type);
    if (!r || r->List_Sprite.empty()) return "";
    const auto& s = r->List_Sprite;
    if (type == PanelType::Cracker && defence == (int)ColorType::Rnd) return "panel_cracker_rnd";
    // Defence counts from 1, so defence 2 takes s[1]; -1, 0 or a value past the list falls through
    // to the first sprite.
    if (defence >= 1 && defence <= (int)s.size()) return s[(size_t)defence - 1];
    return s.front();
}

std::string EditorArt::ItemSprite(ItemType type, ColorType color) {
    const ItemRule* r = ItemRules::Find(type);
    if (!r || r->List_KindSprite.empty()) return "";
    const auto& s = r->List_KindSprite;
    int c = (int)color;
    // Colours index a list of six or more; a shorter one gives its first sprite.
    if (s.size() >= 6 && c >= 1 && c <= 6) return s[(size_t)c - 1];
    return s.front();
}

engine::Color EditorArt::ItemTint(ColorType color) {
    if (color == ColorType::Rnd) return {1, 1, 1, 0.45f};
    return engine::Color::white();
}

bool EditorArt::IsBlockPicture(PanelType type) { return type == PanelType::JewelTree_A || type == PanelType::JellyKing; }
