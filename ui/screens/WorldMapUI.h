#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine
class ButtonAniManager;
class WidgetAnimator;

// The world map's HUD: gold with its coin flight and count-up, the star gift box, the coin
// bank, the free-coin video with its cool-down and next-reward picture, the sale and
// limited-offer icons and the button that shows or hides the next-stage panel.
class WorldMapUI : public engine::Behaviour {
public:
    static WorldMapUI* instance;

    engine::UILabel* MyGold = nullptr;
    engine::UILabel* giftBoxStar = nullptr;
    engine::UILabel* bankCoinLabel = nullptr;
    int addmoney = 0;
    engine::Color orgColor;
    int nowMoney = 0;
    engine::UISprite* dailyrewardgold = nullptr;  // the coin flight; its clip's end counts up
    engine::UISprite* goldplus = nullptr;
    ButtonAniManager* supersaleAnimation = nullptr;
    engine::UISprite* supersaleicon = nullptr;
    engine::UILabel* supersaletime = nullptr;
    engine::GameObject* limitedIcon = nullptr;
    engine::UISprite* freecoin = nullptr;
    WidgetAnimator* freecoinAnimator = nullptr;
    engine::UISprite* stageBtnSprite = nullptr;
    engine::UILabel* freecointime = nullptr;
    int movegab = 0;
    engine::UISprite* rewardSprite = nullptr;
    engine::UILabel* rewardText = nullptr;
    engine::UILabel* dailyRewardLabel = nullptr;
    engine::UILabel* limitedText = nullptr;
    engine::UILabel* saleLabel = nullptr;
    engine::UIGrid* BottomUIGrid = nullptr;
    engine::UISprite* bankCoinIcon = nullptr;  // the sprite the bank's rotation tween turns
    engine::GameObject* bankCoinAnim = nullptr;
    engine::GameObject* bankLightRotation = nullptr;
    bool isMoveToFirst = false;

    static constexpr int kBankCap = 3000;

    // The ad manager and analytics the HUD talks to; unset hooks mean no video is ready.
    struct Hooks {
        std::function<bool()> rewardAdReady;
        std::function<void(const std::string& placement)> showRewardVideo;
        std::function<void()> clearRewardCallback;  // the ad manager's stored reward action
        std::function<void()> removeAllBanners;
        std::function<void(const std::string& slot)> showBanner;
        std::function<void(const std::string& screen)> logScreenView;
    };
    static Hooks hooks;

    // count-up step for an amount of gold
    static int CountUpStep(int amount);
    // "12,345"
    static std::string FormatN0(long long value);
    // the gift box and bank captions with the grey markup while short
    static std::string GiftBoxText(int available, int threshold);
    static std::string BankText(int coins);

    void WorldmapStart();
    void LocalizeUILabels();
    void GoldRefresh();
    void GiftBoxStarRefresh();
    void BankCoinRefresh();
    void DoBankCoinAnim();
    void SetAdsRewardImage(int index);
    void FreeCoinSetting();
    void freecoindisplay();
    void VideoRewardResultSetting();
    void freecoinclick();
    void AdsRewardResult();
    void GoldSetting(int amount);
    void AddMyGold();
    void OnClickGiftBoxWithStar();
    void OnClickOpenBank();
    void freecoinlistclick();
    void goldplusclick();
    void StageButtonClick();
    void saletimedisplay(const std::string& text);
    void freecointimedisplay(const std::string& text);
    void SetMoveButton(bool flag);
    // the screen ends: a coin flight whose clip never ended must not keep input blocked
    void ReleaseCoinFlight();

    bool countingUp() const { return m_CountingUp; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine moneyadd(int step);
    bool m_CountingUp = false;
};
