#pragma once
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

// One offer row of the coin shop; what it shows is filled by ShopPop from its table row.
class ShopItem : public engine::Behaviour {
public:
    engine::UILabel* paylabel = nullptr;  // price text
    engine::UILabel* goldlabel = nullptr;
    engine::UISprite* goldicon = nullptr;
    engine::UILabel* salegold = nullptr;
    engine::UILabel* beforesalegold = nullptr;
    engine::UILabel* saleprecent = nullptr;
    engine::GameObject* shopsale = nullptr;  // the sale look
    engine::GameObject* limited = nullptr;   // badges
    engine::UISprite* mostpopular = nullptr;
    engine::UISprite* bestvalue = nullptr;
    engine::UISprite* restroe = nullptr;
    engine::UILabel* bestValueText = nullptr;
    engine::UILabel* mostPopularText = nullptr;
    engine::UILabel* limitedText = nullptr;
    int itemindex = 0;  // the shop-table index this row shows
    bool isNoShopItem = false;
    bool isLimitedItem = false;
    engine::GameObject* packageInfo = nullptr;
    engine::UILabel* packGold = nullptr;
    engine::UILabel* packItem1 = nullptr;
    engine::UILabel* packItem2 = nullptr;
    engine::UILabel* packItem3 = nullptr;
    engine::UILabel* packItem4 = nullptr;
};
