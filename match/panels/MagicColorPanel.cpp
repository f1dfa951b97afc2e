#include "match/panels/MagicColorPanel.h"

