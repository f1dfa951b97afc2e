#pragma once
#include "match/pieces/PlainItem.h"

// The chameleon: a coloured piece that takes another colour after each move (ChameleonStep);
// its sprites are the six colours, then the six changing looks.
class ChameleonItem : public PlainItem {};
