#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine
class Restore;
class ShopItem;
class WidgetAnimator;
struct ShopList;

// The coin shop (popup 2): the offers of "5_store" with their badges, sale prices and store
// prices, the player's gold and boosters, and the free-video reward with its cool-down.
// Gold and boosters granted while it is open arrive through GoldSetting (counted up on its
// label) and CashItemSetting.
class ShopPop : public BackClickPop {
public:
    static ShopPop* instance;

    engine::UIGrid* m_Grid = nullptr;  // the offer rows
    engine::UILabel* saletime = nullptr;
    bool restorchk = false;
    engine::UIScrollView* m_scrollView = nullptr;
    engine::UIGrid* m_grid = nullptr;
    engine::UILabel* titletxt = nullptr;
    engine::UILabel* m_nowgold = nullptr;
    engine::UISprite* buycoin = nullptr;
    int nowMoney = 0, addmoney = 0, movegab = 0;
    engine::Color orgColor;
    engine::UISprite* freecoin = nullptr;
    WidgetAnimator* freecoinAnimator = nullptr;
    engine::UILabel* freecointime = nullptr;
    engine::UISprite* freecoineffect = nullptr;
    Restore* m_Restore = nullptr;  // the remove-ads row
    std::vector<engine::UILabel*> itemCounts;
    std::vector<ShopItem*> shopItems;

    void Init() override;
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
    void freecoinclick();
    void freecoinlistclick();
    // an offer row's button: the store's purchase of its product (once per showing)
    void TakeOffer(ShopItem* item);
    void TakeRestore();

    void GoldSetting(int rewardmoney);
    void CashItemSetting(int item1, int item2, int item3, int item4);
    void LimitedCoinCheck();
    void RestoreSetting();
    void VideoRewardResultSetting();
    void AdsRewardResult();
    void freecointimedisplay(const std::string& text);
    void saletimedisplay(const std::string& text);
    void AddMyGold();
    void ItemCountRefresh();
    // the free-video button: lively with a video ready and no cool-down, else still
    void FreeCoinSetting();

    bool countingUp() const { return m_CountingUp; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FillRows();
    void FillRow(ShopItem* item, const ShopList& row, bool first, bool sale);
    engine::Routine moneyadd(int step);
    bool m_CountingUp = false;
    std::vector<const void*> m_Taken;  // buttons that bought during this showing
};
