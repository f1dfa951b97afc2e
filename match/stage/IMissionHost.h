#pragma once
#include <functional>

// What the goal logic asks of the stage controller (MatchManager implements it).
class IMissionHost {
public:
    virtual ~IMissionHost() = default;

    // places the continue bonus pieces of continueType (0 a cross, 1 a bomb, 2 a bomb and a
    // rainbow), then calls completion
    virtual void Continue_BonusItem(int continueType, std::function<void()> completion) = 0;
    // MatchManager::SetMatchState (Playing)
    virtual void SetMatchStatePlaying() = 0;
    // calls fn with the move count (TimeBombItem::m_TimeBombCnt) of every time bomb on the board
    virtual void ForEachTimeBomb(const std::function<void(int& count)>& fn) = 0;
};
