#pragma once
#include <cstddef>

#include "engine/SpriteAtlas.h"

namespace sim {

// the sizes of the data folder's sprites as the build read them (quillaby-sprite-sizes),
// sorted by name
const engine::SpriteAtlas::KnownSize* KnownSpriteSizes(size_t& count);

}  // namespace sim
