#pragma once
#include "match/panels/Panel.h"

// A floor that recolours its piece after each move (the magic-colour step does it); takes no hit.
class MagicColorPanel : public Panel {};
