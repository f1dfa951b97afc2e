#pragma once
#include <cstdint>
#include <string>

namespace engine {
class AudioSource;
}

// One playable clip of the game, addressed by its name.
struct Sound {
    std::string Clip;                         // the clip's name (data/Sound/<name>)
    engine::AudioSource* PlayAudio = nullptr;  // the source it last started on
    int64_t Nowtime = -1;                     // frame of the last play request

    // stops its source and clears the source's clip
    void BGMStop();
};
