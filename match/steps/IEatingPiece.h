#pragma once

// The eating piece as the match rules feed it: a match holding a hungry one feeds it the
// other pieces of the match instead of gathering them.
class IEatingPiece {
public:
    virtual ~IEatingPiece() = default;
    virtual bool IsFull() const = 0;
    virtual void EatCount() = 0;
    virtual void Animation_play() = 0;
};
