/*
 * Turns a gate index into a sprite name and applies it; 1 and 5 share a picture, as do 2 and 6,
 * and an index outside 0 to 8 keeps the current one.
 */
#include "ui/decorations/gateway.h"

#include "engine/UISprite.h"

const char* gateway::SpriteFor(int index) {
    switch (index) {
        case 0: return "Button1_1";
        case 1:
        case 5: return "Button2_1";
        case 2:
        case 6: return "Button3_1";
        case 3: return "Button4_1";
        case 4: return "Button5_1";
        case 7: return "Button8_1";
        case 8: return "Button9_1";
        default: return nullptr;
    }
}

void gateway::gatewaybgsetting(int index) {
    if (const char* s = SpriteFor(index))
        if (gatewaybg) gatewaybg->SetSpriteName(s);
}
