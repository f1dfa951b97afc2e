#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/Audio.h"

namespace engine {

// Plays nothing but keeps what would play: a voice lasts its clip's length (read from the
// file header) over its pitch, on the tick clock, so isPlaying is the same headless as in
// the window. The SDL backend builds on this bookkeeping and adds the sound.
class NullAudioBackend : public IAudioBackend {
public:
    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    float ClipLength(const std::string& clip) override;

    struct Voice {
        std::string clip;
        double start = 0;
        float length = 0;
        float volume = 1, pitch = 1;
        bool loop = false;
    };
    const Voice* Find(int voice) const;
    // voices still sounding (tests)
    int playingCount() const;
    int playCount(const std::string& clip) const;  // how many times a clip was started

protected:
    // hooks for a real output; the bookkeeping is done before they run
    virtual bool StartOutput(int /*voice*/, const std::string& /*path*/, const Voice& /*v*/) { return true; }
    virtual void StopOutput(int /*voice*/) {}
    virtual void VolumeOutput(int /*voice*/, float /*volume*/) {}
    static double Now();

    std::map<int, Voice> m_Voices;

private:
    void Prune();
    int m_Next = 1;
    std::map<std::string, float> m_Lengths;  // < 0: missing or unreadable, logged once
    std::map<std::string, std::string> m_Paths;
    std::map<std::string, int> m_Plays;
};

}  // namespace engine
