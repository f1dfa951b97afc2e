#pragma once
#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace engine {

// Sound output. Clips are addressed by name (data/Sound/<name>.wav or .ogg).
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // starts a voice; returns its id (> 0) or 0 when the clip is missing
    virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual float ClipLength(const std::string& clip) = 0;  // seconds, 0 when missing
    virtual void Update(float /*unscaledDeltaTime*/) {}
};

class Audio {
public:
    static void SetBackend(std::shared_ptr<IAudioBackend> backend);  // null: the null backend
    static IAudioBackend& Backend();
};

// A sound source on an object (the game keeps a set of them and picks a free one).
class AudioSource : public Behaviour {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;
    void SetVolume(float v);
    int voice() const { return m_Voice; }

    void OnDestroy() override;

private:
    int m_Voice = 0;
};

}  // namespace engine
