#pragma once
#include "engine/Behaviour.h"
#include "services/gameservices/UserRankData.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// One row of the ranking popup (a pooled object): medal or rank, picture, name, score.
class RankItem : public engine::Behaviour {
public:
    engine::UILabel* userName = nullptr;
    engine::UILabel* userScore = nullptr;
    engine::UILabel* userRank = nullptr;
    engine::UISprite* userImage = nullptr;
    engine::UISprite* medalSprite = nullptr;

    void Init(const UserRankData& data);
    // the medal of ranks 1 to 3 ("" for the others)
    static const char* MedalFor(int rank);
};
