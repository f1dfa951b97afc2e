#pragma once

// A piece that a rainbow hits one by one: it shows its own effect when the rainbow's spark
// reaches it, and remembers that the hit came from a rainbow.
class IRainbowBurst {
public:
    virtual ~IRainbowBurst() = default;
    virtual bool isRainbowBurst() const = 0;
    virtual void setRainbowBurst(bool on) = 0;
    virtual void RainbowBurstEffect() = 0;
};
