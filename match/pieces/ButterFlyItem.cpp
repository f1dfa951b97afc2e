#include "match/pieces/ButterFlyItem.h"
