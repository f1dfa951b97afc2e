#pragma once
#include <string>

#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// The coin bank (popup 45): the coins the results put by, up to 3000, taken out through the
// discounted offer once it is full.
class CoinBankPop : public BackClickPop {
public:
    static constexpr int kBankMax = 3000;

    engine::UILabel* titleLabel = nullptr;
    engine::GameObject* bankCoinCover = nullptr;  // over the offer while the bank is not full
    engine::GameObject* closedContent = nullptr;
    engine::GameObject* openedContent = nullptr;
    engine::UILabel* description = nullptr;
    engine::UILabel* bankCoinLabel = nullptr;
    engine::UILabel* originPrice = nullptr;
    engine::UILabel* discountedPrice = nullptr;
    engine::UILabel* moneyLabel = nullptr;

    void Init() override;
    void BuyClick();
    void BackButtonClick() override;
    // open: the bank was emptied into `granted` gold, which counts up on the money label
    void OpenCoinbankBox(bool open, int granted = 0);

    bool countingUp() const { return m_CountingUp; }

private:
    engine::Routine Co_CountUp(int from, int step, int steps);
    bool m_Bought = false, m_CountingUp = false;
};
