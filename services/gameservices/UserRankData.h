#pragma once
#include <cstdint>
#include <string>

// One row of a leaderboard as the ranking popup shows it.
struct UserRankData {
    std::string UserName;
    int64_t UserScore = 0;
    int UserRank = 0;
    std::string UserID;
    std::string UserImage;  // the player's picture: a sprite name ("" none yet)
};
