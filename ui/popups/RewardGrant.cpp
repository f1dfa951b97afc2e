/*
 * Adds gold or boosters to the player's data and writes the new totals to the stored keys, doing
 * nothing when there is no GameManager.
 */
#include "ui/popups/RewardGrant.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/ShopLinks.h"

namespace RewardGrant {

void Gold(int amount) {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    auto* pm = Popup_Manager::INSTANCE();
    if (GameManager::EqualCurrentGameState(GAMESTATE::WorldMap) && pm->hooks.goldSetting) {
        pm->hooks.goldSetting(amount);
        // The hook has taken the amount; going on would add it a second time.
        return;
    }
    gm->m_GameData.MyGold += amount;
    Keys::MyGold.Set(gm->m_GameData.MyGold);
}

void Booster(int booster, int count) {
    auto* gm = GameManager::Instance;
    if (!gm || booster < 0 || booster >= GameData::kBoosters) return;
    auto& cnt = gm->m_GameData.MyItemCnt;
    // A short list is padded with zeros, so the checked index is within it.
    if (cnt.size() < (size_t)GameData::kBoosters) cnt.resize(GameData::kBoosters, 0);
    cnt[(size_t)booster] += count;
    Keys::MyItem(booster).Set(cnt[(size_t)booster]);
    auto& links = ShopLinks::Get();
    if (links.cashItemUpdate && GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch)) links.cashItemUpdate(booster);
}

float HalvedSide(float side) { return (float)std::nearbyint(side / 2.0); }

}  // namespace RewardGrant
