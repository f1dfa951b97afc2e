#include "match/panels/CreatorEmptyPanel.h"

