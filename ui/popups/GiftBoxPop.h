#pragma once
#include <functional>

#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

// The star gift box (popup 44): a closed box that shakes and opens on two random gifts,
// which one video doubles.
class GiftBoxPop : public BackClickPop {
public:
    engine::UILabel* titleLabel = nullptr;
    engine::UILabel* getGiftBoxLabel = nullptr;
    engine::GameObject* closedContent = nullptr;
    engine::GameObject* openedContent = nullptr;
    engine::GameObject* multipleRewardCover = nullptr;
    engine::Transform* closedGiftBox = nullptr;
    engine::Transform* itemTr1 = nullptr;
    engine::Transform* itemTr2 = nullptr;
    engine::UISprite* item1 = nullptr;
    engine::UISprite* item2 = nullptr;
    engine::UILabel* itemCount1 = nullptr;
    engine::UILabel* itemCount2 = nullptr;
    int giftIndex1 = -1, giftIndex2 = -1;  // 0 to 2: a booster; 3: gold
    static constexpr int addItemCount = 1;
    static constexpr int addGold = 200;
    std::function<void()> openAction;  // the opener's payment, run once when the box opens

    // the gift a roll r in [1, 100) gives
    static int GiftForRoll(int r);

    void Init() override;
    void OnClickOpenGiftBox();
    void OnClickMultipleReward();
    void OnClickGetReward();
    void BackButtonClick() override {}  // ignored while the box is on top

    bool opened() const { return m_Opened; }

private:
    void Open();
    void Show(int slot, int gift);
    static void Grant(int gift);
    bool m_Opening = false, m_Opened = false, m_Doubled = false, m_Taken = false;
};
