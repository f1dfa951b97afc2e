#pragma once
#include <functional>

// A conveyor-belt layer as the belt step drives it once per move: set up, move every piece on
// it one cell (calling done when its move has ended), then settle.
class IConveyerBelt {
public:
    virtual ~IConveyerBelt() = default;
    virtual void ConveyerBeltInItSetting() = 0;
    virtual void ConveyerBeltMove(std::function<void()> done) = 0;
    virtual void ConveyerBeltStop() = 0;
};
