#pragma once
#include <string>

namespace engine {

// What the null audio needs to know of a clip file without decoding it.
class AudioClipInfo {
public:
    // data/Sound/<name>.wav or .ogg; "" when neither exists
    static std::string PathOf(const std::string& clip);
    // length in seconds from a WAV header or an Ogg Vorbis stream's last page; < 0 when unreadable
    static float LengthOfFile(const std::string& path);
};

}  // namespace engine
