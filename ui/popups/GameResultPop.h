#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/SSD.h"
#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine
struct Stage;
class CameraShake;
class RewardBankCoin;

// Popup 18: a cleared stage. Everything the clear earns (records, star gold, star totals,
// bank coins, the next stage) is settled and stored when the popup opens; the star reveal
// and the gold count-up after it only show what was stored.
class GameResultPop : public BackClickPop {
public:
    static constexpr int kBankMax = 3000;
    static constexpr int kBankPerStar = 100;
    static constexpr int kGiftBoxPopup = 44;
    static constexpr int kCoinBankPopup = 45;
    static constexpr int kGiftBoxTop = 5;

    std::vector<engine::UISprite*> m_resultstar;
    std::vector<engine::ParticleSystem*> effectstar;  // a burst per star
    std::vector<engine::ParticleSystem*> coinEffect;  // stopped on open
    int starcnt = 0;
    int nowcnt = 0;
    engine::UILabel* rewardgold = nullptr;
    engine::UILabel* adRewardGold = nullptr;
    engine::UILabel* myscore = nullptr;
    int nowgold = 0;
    int addgold = 0;
    engine::UILabel* titletxt = nullptr;
    int nowscore = 0, bestscore = 0;
    engine::GameObject *restart = nullptr, *nextlevel = nullptr;
    int beforestarcnt = 0;
    std::array<int, 3> rewardstarlist{};
    engine::UILabel* nextlabel = nullptr;
    bool playbuttondisplaychk = false;
    engine::UILabel* bankCoinLabel = nullptr;
    engine::UILabel* giftBoxStarLabel = nullptr;
    engine::GameObject *giftBoxAdCover = nullptr, *AdCoverObj = nullptr;
    int bgclickcnt = 0;
    int totalrewardgold = 0;
    bool resultskipchk = false;
    bool nextButtonActivated = false;
    bool nextlevelclickchk = false;
    bool gameResultComplete = false;
    int bestStarCnt = 0;
    engine::UISprite* bankCoinBackground = nullptr;
    engine::GameObject* bankCoinSaleRate = nullptr;
    std::vector<RewardBankCoin*> rewardBankCoins;  // one per star
    engine::Transform* body = nullptr;  // pulsed per star (the popup's own object is animated)
    CameraShake* uiCamera = nullptr;    // the popup layer's camera, shaken per star

    // what the popup reads of the stage and reaches of the services, as they land
    struct Link {
        std::function<int()> score;             // MatchManager::GameScore
        std::function<bool()> grantRewardTruck;  // the garage's truck for the first clear of its stage
        std::function<const Stage*()> stage;    // the stage's record (star thresholds)
        std::function<int()> stageIndex;        // the stage cleared
        std::function<SSD()> beforeRecord;      // its stored record before this clear
        std::function<bool()> rewardedReady;    // a rewarded video can be shown
        std::function<void(const std::string&, std::function<void()>)> showRewarded;  // placement, reward
        std::function<void(const std::string&)> showBanner;
        std::function<void()> removeBanners;
        std::function<void()> adddisplaysetting;  // the result-interstitial pacing
        std::function<bool()> addisplaychk;
        std::function<void(int, int)> leaderboard;  // board, value
        std::function<void(int, int)> achievement;  // series, value
        std::function<void(std::function<void()>)> giftBoxOpen;  // the gift box's open action
        std::function<void(int stage, const std::string&)> adLocation;  // analytics of a placement
    };
    Link link;

    void Init() override;
    void OnDisable() override;
    void BgClickEventback();
    void restartclick();
    void nextlevelclick();
    void PlayExit();
    void BackButtonClick() override { PlayExit(); }
    void OnAdditionalCoinButtonClick();
    void OnClickGiftBoxWithAd();
    void OnClickGiftBoxWithStar();
    void OnClickOpenBank();
    void playbuttondisplay();
    void BankCoinRefresh();
    void GiftBoxStarRefresh();

    // the gold of star k (1 to 3) of the buy-price table
    static int StarGold(int k);
    static std::string GreyedCount(int have, int need);  // "a/p", a greyed below p

    // the star-clip events, run by the reveal
    void NextSartAni();
    void GoldPlusAni();
    void starEffect();
    void CoinArrived();  // a flying coin reached the bank

private:
    void Settle();
    void ShowStar();
    void LastStarCheck();
    void Pulse();
    static void StopBursts(const std::vector<engine::ParticleSystem*>& list);
    void ShowBank(int coins);
    engine::Routine Co_ResultStar();
    engine::Routine Co_StarClip();
    engine::Routine Co_GoldPlus();
    engine::Routine Co_BestScore();
    engine::Routine Co_ButtonDisplay();
    engine::Routine Co_TruckReward();
    void AfterPresentation();  // the buttons, or first the truck won (popup 24)

    engine::Coroutine m_StarRoutine, m_GoldRoutine, m_ButtonRoutine;
    bool m_LastStarDone = false;
    int m_BankShown = 0;  // the bank as the label shows it while coins fly
    bool m_Skipped = false;  // the first tap showed everything; pending clip events do nothing
    int m_SettledStage = -1, m_SettledClear = -1;  // a clear is settled once
    bool m_TruckReward = false;  // a truck was won: popup 24 comes before the buttons
};
