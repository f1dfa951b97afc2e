#pragma once
#include "core/BaseRestore.h"

// Base of the pooled board effects. Each one hands itself back to the pool after its time
// (BaseRestore), and also at once when an object above it is switched off: effects ride on
// pieces and sprites (a blink on a piece, dust on a flying butterfly, a shine on a key), and
// a piece that goes back to its pool must not take a live effect with it, to show up again
// when the piece is reused. Its tweens end with it.
class PooledEffect : public BaseRestore {
public:
    void OnDisable() override;
};
