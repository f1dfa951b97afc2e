/*
 * A key's burst plays its optional effect and sound, then tells the bottle cages before
 * completing.
 */
#include "match/pieces/KeyItem.h"

#include "match/board/Board.h"
#include "match/pieces/IBottleCage.h"

void KeyItem::Brust(Complete complete) {
    if (m_BrustEffect) PlainItem::DefaultBrustEffect(this);
    if (m_BrustSound) PlainItem::PlaySound("combo1");
    BottleBrust();
    if (complete) complete();
}

void KeyItem::BottleBrust() {
    // a cage that opens leaves the list while it is told
    for (int i = (int)Board::m_ListBottlePanel.size() - 1; i >= 0; --i) {
        // Several cages may leave at once: if telling index 2 of three removes two, the size is 1
        // and index 1 is skipped.
        if (i >= (int)Board::m_ListBottlePanel.size()) continue;
        if (auto* cage = dynamic_cast<IBottleCage*>(Board::m_ListBottlePanel[(size_t)i])) cage->BottleBrust(this);
    }
}
