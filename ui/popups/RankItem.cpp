/*
 * Fills one pooled leaderboard row from a score record, using the medal lookup to choose between
 * the medal sprite and the plain rank number.
 */
#include "ui/popups/RankItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

const char* RankItem::MedalFor(int rank) {
    switch (rank) {
        case 1: return "ui_rank_goldmedal";
        case 2: return "ui_rank_silvermedal";
        case 3: return "ui_rank_bronzemedal";
        default: return "";
    }
}

void RankItem::Init(const UserRankData& data) {
    const char* medal = MedalFor(data.UserRank);
    bool top = *medal != 0;
    if (medalSprite) {
        // Rank 2 has a sprite name, so the medal shows and the number hides; rank 4 does the
        // reverse. Both are set each time because a pooled row may keep its earlier state.
        medalSprite->gameObject->SetActive(top);
        if (top) medalSprite->SetSpriteName(medal);
    }
    if (userRank) {
        userRank->gameObject->SetActive(!top);
        userRank->SetText(std::to_string(data.UserRank));
    }
    if (userName) userName->SetText(data.UserName);
    if (userScore) userScore->SetText("Score : " + std::to_string(data.UserScore));
    if (userImage) {
        userImage->gameObject->SetActive(!data.UserImage.empty());
        userImage->SetSpriteName(data.UserImage);
    }
    engine::Log::Info("User Score ::::::" + std::to_string(data.UserScore));
}
