/*
 * Opens the ranking popup collapsed and loading, then fills it from the game service. Init starts
 * the fill at once for a signed-in player; otherwise it raises a flag and asks for a login.
 * ShowRank is the way into the fill coroutine, which swaps the pooled rows, writes the player's
 * own row, and grows the background before showing the content. Closing stops that coroutine
 * before the popup is popped.
 */
#include "ui/popups/RankPop.h"

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "services/gameservices/GPGS_Manager.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RankItem.h"

void RankPop::Init() {
    if (backgroundImage) backgroundImage->SetDimensions(backgroundImage->width(), 0);
    if (titleText)
        if (auto* tables = TableDataManager::Instance()) titleText->SetText(tables->GetLocalizeText(58));
    // the way out is there from the start, also while the service has not answered
    if (exit) exit->SetActive(true);
    if (content) content->SetActive(false);
    if (title) title->SetActive(false);
    if (loading) loading->SetActive(true);
    if (hooks.boardTouch) hooks.boardTouch(false);
    if (hooks.removeBanners) hooks.removeBanners();
    auto* gm = GameManager::Instance;
    if (gm && gm->m_GameData.LoginChk) {
        ShowRank();
    } else {
        // Raised before the login call, so it is already in place should the login answer at once.
        if (gm) gm->RankingLoginCheck = true;
        if (GPGS_Manager::Instance) GPGS_Manager::Instance->LoginGPGS();
    }
}

void RankPop::ShowRank() {
    // A repeated call replaces the fill under way; two running together would both append to
    // rankItems and the same grid.
    if (openRankRoutine.IsRunning()) StopCoroutine(openRankRoutine);
    openRankRoutine = StartCoroutine(Co_ShowRank());
}

engine::Routine RankPop::Co_ShowRank() {
    for (auto* item : rankItems) ObjectPool::Return(item->gameObject);
    // Cleared as soon as the rows are handed back, so a later run cannot return the same row
    // twice.
    rankItems.clear();
    auto* gpgs = GPGS_Manager::Instance;
    if (gpgs) co_await gpgs->LoadLeaderBoardData();
    if (gpgs && rowTemplate && rankScrollGrid && ObjectPool::Instance) {
        for (auto& row : gpgs->userRankDatas) {
            auto* item = ObjectPool::Instance->GetObject<RankItem>(rowTemplate, rankScrollGrid->transform());
            if (!item) continue;
            item->transform()->localScale = {1, 1, 1};
            item->Init(row);
            rankItems.push_back(item);
        }
        // Laid out once after the last row, so the bounds check below works on the final
        // positions.
        rankScrollGrid->Reposition();
    }
    if (rankScroll) rankScroll->RestrictWithinBounds(true);
    if (gpgs && gpgs->localUserRankData) {
        const UserRankData& me = *gpgs->localUserRankData;
        if (localUserImage) localUserImage->SetSpriteName(me.UserImage);
        if (localUserName) localUserName->SetText(me.UserName);
        if (localUserRank) localUserRank->SetText(std::to_string(me.UserRank));
        if (localUserScore) localUserScore->SetText(std::to_string(me.UserScore));
    } else {
        engine::Log::Info("Getting Default GPGS Social Info...");
        ServiceProfileView me = GPGS_Manager::LocalProfile();
        engine::Log::Info(me.name);
        if (localUserImage) localUserImage->SetSpriteName(me.image);
        if (localUserName) localUserName->SetText(me.name);
        // Without a board entry there is no rank to show, so the label is blanked and the score
        // reads 0.
        if (localUserRank) localUserRank->SetText("");
        if (localUserScore) localUserScore->SetText("0");
    }
    if (loading) loading->SetActive(false);
    if (backgroundImage)
        while (backgroundImage->height() < kFullHeight) {
            // One step per frame: at a rate of 40, growing from 0 to 960 takes 24 frames. The rate
            // must be positive for the loop to end.
            backgroundImage->SetDimensions(backgroundImage->width(), backgroundImage->height() + (float)increasingRate);
            co_await engine::NextFrame{};
        }
    if (content) content->SetActive(true);
    if (exit) exit->SetActive(true);
    if (title) title->SetActive(true);
}

void RankPop::BackButtonClick() {
    // a load under way is dropped with the popup
    StopAllCoroutines();
    // Gives the board back the touches that Init took away.
    if (hooks.boardTouch) hooks.boardTouch(true);
    if (hooks.showTopBanner) hooks.showTopBanner();
    Popup_Manager::INSTANCE()->Popup_Pop();
}
