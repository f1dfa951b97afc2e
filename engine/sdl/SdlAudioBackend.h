#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/NullAudioBackend.h"

struct Mix_Chunk;

namespace engine::sdl {

// SDL2_mixer output on top of the null backend's bookkeeping (so isPlaying follows the tick
// clock in the window as it does headless). Clips are loaded once; a pitch other than 1 plays
// a resampled copy. Without an audio device it stays silent and keeps the bookkeeping.
class SdlAudioBackend : public NullAudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    bool opened() const { return m_Open; }
    void SetPaused(bool paused) override;

protected:
    bool StartOutput(int voice, const std::string& path, const Voice& v) override;
    void StopOutput(int voice) override;
    void VolumeOutput(int voice, float volume) override;

private:
    Mix_Chunk* Chunk(const std::string& path, float pitch);

    bool m_Open = false;
    std::map<std::string, Mix_Chunk*> m_Chunks;  // null: failed, logged once
    std::vector<std::unique_ptr<std::vector<unsigned char>>> m_Resampled;
    std::map<int, int> m_ChannelOf;  // voice -> channel
    std::vector<int> m_VoiceOn;      // channel -> voice
};

}  // namespace engine::sdl
