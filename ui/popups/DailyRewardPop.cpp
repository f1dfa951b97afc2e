/*
 * Fills a reward card in one of two ways, chosen by m_adsRewardchk when Init runs. With the flag
 * set, the card shows the current step of the free-video cycle, a booster among them is granted at
 * once, and the stored index moves on. Otherwise a random daily row is drawn and only remembered
 * in DailyRewardtype, DailyRewardcnt and itemtype. MyInfoSetting pays that remembered draw later,
 * so it has to run before the next Init, which forgets it.
 */
#include "ui/popups/DailyRewardPop.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RewardGrant.h"
#include "ui/screens/UI_ThreeMatch.h"
#include "ui/screens/WorldMapUI.h"

namespace {
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
constexpr int kDailyRows = 11;
}  // namespace

void DailyRewardPop::OnEnable() {
    // a sliding close moved the card; every showing starts where the card belongs
    if (!m_HomeKnown) {
        // Read once, on the first enable; a later read could take the place a slide left the card
        // in as its home.
        m_Home = transform()->localPosition;
        m_HomeKnown = true;
    }
    transform()->localPosition = m_Home;
}

void DailyRewardPop::Init() {
    auto* gm = GameManager::Instance;
    bool video = gm && gm->m_adsRewardchk;
    if (title) title->SetText(Row(video ? 18 : 119));
    if (button) button->SetText(Row(10));
    if (DailyRewardLabel) {
        // Colour, place and text go back to their resting state, so a path that returns early
        // shows nothing of the previous reward.
        DailyRewardLabel->SetColor(engine::Color::white());
        DailyRewardLabel->transform()->localPosition = {0, -19, 0};
        DailyRewardLabel->SetText("");
    }
    if (DailyRewardTruckSpr) DailyRewardTruckSpr->gameObject->SetActive(false);
    if (DailyRewardSpr) DailyRewardSpr->gameObject->SetActive(true);
    // -1 stands for nothing to pay. VideoReward never changes it, so MyInfoSetting does nothing
    // for a card of the video cycle.
    DailyRewardtype = -1;
    if (video) VideoReward();
    else DrawDailyReward();
}

void DailyRewardPop::Picture(const std::string& sprite) {
    if (!DailyRewardSpr) return;
    DailyRewardSpr->SetSpriteName(sprite);
    // The natural size comes first, so the width tested next is the new picture's own. Only the
    // width decides; a tall, narrow picture keeps its size.
    DailyRewardSpr->MakePixelPerfect();
    if (DailyRewardSpr->width() > 200)
        DailyRewardSpr->SetDimensions(RewardGrant::HalvedSide(DailyRewardSpr->width()),
                                      RewardGrant::HalvedSide(DailyRewardSpr->height()));
}

void DailyRewardPop::VideoReward() {
    auto* gm = GameManager::Instance;
    auto* t = TableDataManager::Instance();
    if (!gm || !t || t->m_FreeRewardlist.empty()) return;
    GameData& d = gm->m_GameData;
    int n = (int)t->m_FreeRewardlist.size();
    // Brings a stored index of either sign into 0..n-1, since % keeps the sign of its left side:
    // with 5 rows, -1 gives 4 and 7 gives 2.
    d.FreeRewardnowindex = ((d.FreeRewardnowindex % n) + n) % n;
    const FreeReward& row = t->m_FreeRewardlist[(size_t)d.FreeRewardnowindex];
    if (row.kind >= 1 && row.kind <= GameData::kBoosters) {
        // the time machine (kind 4) is a booster like the other three
        Picture("c_item_0" + std::to_string(row.kind));
        // Kinds count from 1, boosters from 0: kind 4 shows c_item_04, grants booster 3 and takes
        // its text from row 51.
        RewardGrant::Booster(row.kind - 1, 1);
        if (DailyRewardLabel) DailyRewardLabel->SetText(Row(row.kind - 1 + 48));
    } else {
        Picture("gold_0" + std::to_string(row.kind - 3));
        if (DailyRewardLabel) DailyRewardLabel->SetText("Gold " + std::to_string(row.reward));
    }
    // Called before the index moves on, so the map gets the step just shown, counted from 1.
    if (auto* map = WorldMapUI::instance) map->SetAdsRewardImage(d.FreeRewardnowindex + 1);
    d.FreeRewardnowindex = (d.FreeRewardnowindex + 1) % n;
    Keys::FreeRewardnowindex.Set(d.FreeRewardnowindex);
}

void DailyRewardPop::DrawDailyReward() {
    auto* t = TableDataManager::Instance();
    if (!t || t->m_DailyReward.empty()) return;
    // Only the first 11 rows can be drawn, or fewer when the table is shorter.
    int rows = std::min((int)t->m_DailyReward.size(), kDailyRows);
    const ::DailyReward& row = t->m_DailyReward[(size_t)engine::Random::Range(0, rows)];
    DailyRewardtype = row.type;
    if (row.type == 1) {
        itemtype = row.reward1;
        if (itemtype < 0 || itemtype > 2) {
            DailyRewardtype = -1;  // not one of the three boosters a daily row may give
            return;
        }
        if (DailyRewardSpr) {
            DailyRewardSpr->SetSpriteName("c_item_0" + std::to_string(itemtype + 1));
            DailyRewardSpr->SetDimensions(100, 100);
        }
        if (DailyRewardLabel) DailyRewardLabel->SetText(Row(itemtype + 48));
    } else if (row.type == 0) {
        auto* pm = Popup_Manager::INSTANCE();
        int cleared = pm->hooks.totalNowStage ? pm->hooks.totalNowStage() : 0;
        // 20 cleared stages still give reward1, 21 give reward2. Without the hook the count is 0,
        // which also means reward1.
        DailyRewardcnt = cleared < 21 ? row.reward1 : row.reward2;
        Picture("gold_02");
        if (DailyRewardLabel) DailyRewardLabel->SetText(std::to_string(DailyRewardcnt));
    } else if (DailyRewardSpr) {
        // A type other than 0 and 1 has no picture here; Init switches the sprite on again for the
        // next showing.
        DailyRewardSpr->gameObject->SetActive(false);
    }
}

void DailyRewardPop::OkClick() {
    if (!ButtonsLive()) return;
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}

// During a match with InGameAdsClick set, the card leaves without Parent_Pop. Touch is held off, a
// move of one unit serves as a half-second wait, and then touch returns and the popup is popped.
// In other cases the back key acts as the OK button.
void DailyRewardPop::BackButtonClick() {
    auto* hud = UI_ThreeMatch::Instance;
    if (GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch) && hud && hud->InGameAdsClick) {
        if (!ButtonsLive()) return;
        hud->InGameAdsClick = false;
        if (auto* gm = GameManager::Instance) gm->m_isTouch = false;
        transform()->DOLocalMoveY(transform()->localPosition.y - 1, 0.5f).OnComplete([] {
            if (auto* gm = GameManager::Instance) gm->m_isTouch = true;
            Popup_Manager::INSTANCE()->Popup_Pop();
        });
        return;
    }
    OkClick();
}

void DailyRewardPop::MyInfoSetting() {
    // Type -1, left by a rejected row or by the video path, falls to the default and pays nothing.
    switch (DailyRewardtype) {
        case 0: {
            auto* pm = Popup_Manager::INSTANCE();
            if (pm->hooks.goldSetting) pm->hooks.goldSetting(DailyRewardcnt);
            break;
        }
        case 1: RewardGrant::Booster(itemtype, 1); break;
        case 2: engine::Log::Info("Food truck Free Use:::::::::::::::::"); break;
        default: break;
    }
    DailyRewardtype = -1;  // granted once
}
