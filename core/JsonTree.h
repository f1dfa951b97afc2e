#pragma once
// the quick JSON tree lives with the engine, so the platform floor reads its settings with it too
#include "engine/JsonTree.h"
