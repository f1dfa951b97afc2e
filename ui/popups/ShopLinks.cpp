/*
 * Keeps one shared set of shop callbacks and, during a stage, calls the HUD's booster callback
 * once per booster.
 */
#include "ui/popups/ShopLinks.h"

#include "core/GameData.h"
#include "core/GameManager.h"

ShopLinks& ShopLinks::Get() {
    static ShopLinks links;
    return links;
}

void ShopLinks::RefreshStageBoosters() const {
    if (!cashItemUpdate || !GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch)) return;
    for (int i = 0; i < GameData::kBoosters; ++i) cashItemUpdate(i);
}
