#pragma once
#include <string>

#include "core/ColorType.h"
#include "core/ItemType.h"
#include "core/PanelType.h"
#include "engine/Math.h"

// How the editor draws a panel record or a piece: the same sprites the board uses, from the
// panel and piece rules tables.
namespace EditorArt {
// the sprite of a panel kind at a defence (the kind's colour for crackers and rings); "" for
// kinds that draw nothing of their own
std::string PanelSprite(PanelType type, int defence);
// the sprite of a piece of a kind and colour; a random colour draws the first colour's
std::string ItemSprite(ItemType type, ColorType color);
// random colours are drawn paler, so a placed colour stands out
engine::Color ItemTint(ColorType color);
// kinds drawn as one 2 x 2 picture on their anchor cell (jewel tree, jelly king)
bool IsBlockPicture(PanelType type);
}  // namespace EditorArt
