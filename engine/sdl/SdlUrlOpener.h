#pragma once
#include "engine/Url.h"

namespace engine::sdl {

// The system's opener through SDL (the desktop's handler for web and mailto addresses); no
// shell is involved, the address is handed over as one argument.
class SdlUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace engine::sdl
