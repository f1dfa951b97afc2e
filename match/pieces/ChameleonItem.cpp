#include "match/pieces/ChameleonItem.h"
