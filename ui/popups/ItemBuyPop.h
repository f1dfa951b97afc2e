#pragma once
#include <functional>
#include <vector>

#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine
class Child_Pop;

// Popup 15: a booster for gold in a stage. The HUD sets itemkind (booster 0 to 3) before
// the request; buying adds four of it for the price of buy-price row itemkind + 4.
class ItemBuyPop : public BackClickPop {
public:
    static constexpr int kPack = 4;
    int itemkind = 0;
    engine::UILabel *titletxt = nullptr, *itemname = nullptr, *iteminfo = nullptr, *buylabel = nullptr,
                    *itempricelabel = nullptr;
    int itemprice = 0;
    Child_Pop* childpop = nullptr;
    std::vector<engine::GameObject*> itemeffectlist;  // one picture per booster
    // after a purchase or a refusal the HUD's button of that booster is redrawn
    std::function<void(int booster)> cashItemUpdate;
    std::function<int()> stageIndex;

    void Init() override;
    void itembuy();
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
    // the description row of a booster (the hammer has a row of its own)
    static int InfoRow(int kind);
};
