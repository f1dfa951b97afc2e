#pragma once
#include "core/ColorType.h"

// A ring layer as the ring check sees it: the colour of the pieces it pulls in.
class IRingPanel {
public:
    virtual ~IRingPanel() = default;
    virtual ColorType RingColor() const = 0;
};
