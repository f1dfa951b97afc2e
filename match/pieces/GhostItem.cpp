#include "match/pieces/GhostItem.h"
