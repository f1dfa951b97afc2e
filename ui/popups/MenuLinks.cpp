/*
 * Holds the one MenuLinks, made on the first Get call.
 */
#include "ui/popups/MenuLinks.h"

MenuLinks& MenuLinks::Get() {
    static MenuLinks links;
    return links;
}
