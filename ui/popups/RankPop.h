#pragma once
#include <functional>
#include <vector>

#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

struct Prefab;
class RankItem;
namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
class UIScrollView;
class UIGrid;
}  // namespace engine

// The ranking popup (slot 47): the weekly board of the game service as pooled rows with
// medals for the first three, and the player's own row. It signs in first when needed and
// grows its background once the rows are in.
class RankPop : public BackClickPop {
public:
    engine::UISprite* backgroundImage = nullptr;
    engine::GameObject* title = nullptr;
    engine::GameObject* exit = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* loading = nullptr;
    engine::UILabel* titleText = nullptr;
    engine::UILabel* localUserName = nullptr;
    engine::UILabel* localUserRank = nullptr;
    engine::UILabel* localUserScore = nullptr;
    engine::UISprite* localUserImage = nullptr;
    engine::UIScrollView* rankScroll = nullptr;
    engine::UIGrid* rankScrollGrid = nullptr;
    const Prefab* rowTemplate = nullptr;
    int increasingRate = 40;
    static constexpr float kFullHeight = 960;
    std::vector<RankItem*> rankItems;

    // what the popup does to the stage and the ads around it; unset hooks do nothing
    struct Hooks {
        std::function<void(bool)> boardTouch;  // the board takes touches (Switching) or not (NotTouch)
        std::function<void()> removeBanners;
        std::function<void()> showTopBanner;
    };
    Hooks hooks;

    void Init() override;
    void ShowRank();
    void BackButtonClick() override;

private:
    engine::Routine Co_ShowRank();
    engine::Coroutine openRankRoutine;
};
