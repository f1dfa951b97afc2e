/*
 * Takes the gift box from closed to opened to collected, with four flags keeping the steps in
 * order and single. Init resets them and picks up the payment, OnClickOpenGiftBox pays and shakes
 * the box, and Open rolls, shows and grants both gifts. The gifts are therefore already owned when
 * they appear: the video grants them a second time, and OnClickGetReward only picks a banner and
 * closes.
 */
#include "ui/popups/GiftBoxPop.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RewardGrant.h"
#include "ui/popups/ShopLinks.h"

namespace {
constexpr int kGold = 3;
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

// The tests run from the highest bound down, so each needs only its lower limit. Of the rolls 1 to
// 99, 35 give gold (1 to 35), 35 give booster 0 (36 to 70), 25 give booster 1 (71 to 95) and 4
// give booster 2 (96 to 99).
int GiftBoxPop::GiftForRoll(int r) {
    if (r >= 96) return 2;
    if (r >= 71) return 1;
    if (r >= 36) return 0;
    return kGold;
}

void GiftBoxPop::Init() {
    // the world map leaves its payment with the manager; the result popup sets it directly
    auto* pm = Popup_Manager::INSTANCE();
    // The hook is cleared after the move so a later opening cannot pick up the same payment. When
    // it is empty, an openAction set directly is left alone.
    if (pm->hooks.giftBoxOpened) {
        openAction = std::move(pm->hooks.giftBoxOpened);
        pm->hooks.giftBoxOpened = nullptr;
    }
    if (titleLabel) titleLabel->SetText(Row(363));
    if (getGiftBoxLabel) getGiftBoxLabel->SetText(Row(364));
    giftIndex1 = giftIndex2 = -1;
    m_Opening = m_Opened = m_Doubled = m_Taken = false;
    for (engine::Transform* t : {itemTr1, itemTr2})
        if (t) t->SetPosition({0, 0, 0});
    if (closedContent) closedContent->SetActive(true);
    if (closedGiftBox) {
        closedGiftBox->gameObject->SetActive(true);
        closedGiftBox->localRotationZ = 0;
    }
    if (openedContent) openedContent->SetActive(false);
    if (multipleRewardCover) multipleRewardCover->SetActive(false);
}

void GiftBoxPop::OnClickOpenGiftBox() {
    if (!ButtonsLive() || m_Opening) return;
    m_Opening = true;
    if (openAction) {
        // The payment is taken out of the member before it runs, so nothing it triggers can find
        // it there and pay twice.
        auto pay = std::move(openAction);
        openAction = nullptr;
        pay();
    }
    if (!closedGiftBox) {
        Open();
        return;
    }
    // Six turns of 0.1 each put 0.6 of shaking before the box opens.
    auto s = engine::Tweens::Sequence();
    for (int i = 0; i < 3; ++i) {
        s.Append(closedGiftBox->DOLocalRotate(-2, 0.1f));
        s.Append(closedGiftBox->DOLocalRotate(2, 0.1f));
    }
    s.AppendCallback([this] { Open(); });
    s.SetTarget(closedGiftBox);
}

void GiftBoxPop::Open() {
    if (m_Opened) return;
    m_Opened = true;
    if (closedGiftBox) closedGiftBox->gameObject->SetActive(false);
    if (closedContent) closedContent->SetActive(false);
    // The two rolls are independent, so both gifts can be the same: two gold rolls grant 200
    // twice, 400 in all.
    giftIndex1 = GiftForRoll(engine::Random::Range(1, 100));
    giftIndex2 = GiftForRoll(engine::Random::Range(1, 100));
    Show(1, giftIndex1);
    Show(2, giftIndex2);
    Grant(giftIndex1);
    Grant(giftIndex2);
    if (openedContent) openedContent->SetActive(true);
    if (itemTr1) itemTr1->DOLocalMove({-140, 176, 0}, 0.2f);
    if (itemTr2) itemTr2->DOLocalMove({140, 176, 0}, 0.2f);
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("highscore");
}

void GiftBoxPop::Show(int slot, int gift) {
    engine::UISprite* pic = slot == 1 ? item1 : item2;
    engine::UILabel* count = slot == 1 ? itemCount1 : itemCount2;
    // Gifts count from 0 but the sprite names from 1, so gift 0 shows "c_item_01".
    if (pic) pic->SetSpriteName(gift == kGold ? "gold_01" : "c_item_0" + std::to_string(gift + 1));
    if (count) count->SetText(std::to_string(gift == kGold ? addGold : addItemCount));
}

void GiftBoxPop::Grant(int gift) {
    if (gift == kGold) RewardGrant::Gold(addGold);
    else RewardGrant::Booster(gift, addItemCount);
}

void GiftBoxPop::OnClickMultipleReward() {
    auto& links = ShopLinks::Get();
    if (!ButtonsLive() || !m_Opened || m_Doubled || !links.showRewardVideo) return;
    links.showRewardVideo("GiftBox", [this] {
        // Checked again because the reward comes later: a second video may have been requested
        // before the first answered, or Init may have closed the box since.
        if (m_Doubled || !m_Opened) return;
        m_Doubled = true;
        // Granting the same gifts once more makes the double, so the labels show the total: 200
        // gold becomes 400, one booster becomes 2.
        Grant(giftIndex1);
        Grant(giftIndex2);
        auto twice = [](int gift) { return std::to_string(2 * (gift == kGold ? addGold : addItemCount)); };
        if (itemCount1) itemCount1->SetText(twice(giftIndex1));
        if (itemCount2) itemCount2->SetText(twice(giftIndex2));
        if (multipleRewardCover) multipleRewardCover->SetActive(true);
    });
}

void GiftBoxPop::OnClickGetReward() {
    if (!ButtonsLive() || !m_Opened || m_Taken) return;
    m_Taken = true;
    auto* closer = GetComponent<Child_Pop>();
    if (!closer) return;
    auto* pm = Popup_Manager::INSTANCE();
    // The result popup is tested first, so it decides the banner whatever the game state is. The
    // action must be set before MoveToTop starts the close, and it captures nothing, so it does
    // not depend on this popup still existing.
    if (pm->IsShowing(18)) {
        closer->completeAction = [] {
            if (ShopLinks::Get().showBanner) ShopLinks::Get().showBanner("Result");
        };
    } else if (GameManager::EqualCurrentGameState(GAMESTATE::WorldMap)) {
        closer->completeAction = [] {
            auto* gm = GameManager::Instance;
            if (ShopLinks::Get().showBanner && !(gm && gm->m_GameData.AdsFreeChk)) ShopLinks::Get().showBanner("Top");
        };
    }
    closer->MoveToTop();
}
