#pragma once
#include <memory>
#include <string>
#include <vector>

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
    // the application paused (focus lost): output holds still
    virtual void SetPaused(bool /*paused*/) {}
};

class Audio {
public:
    static void SetBackend(std::shared_ptr<IAudioBackend> backend);  // null: the null backend
    static IAudioBackend& Backend();
};

// A sound source on an object (the game keeps a set of them and picks a free one).
// It stops when its object is deactivated or destroyed.
class AudioSource : public Behaviour {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;

    void Play();
    void Stop();  // also the one-shots
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;
    void SetVolume(float v);
    void SetMute(bool m);
    // moves the volume to `target` over `seconds` of unscaled time; stopAtEnd stops it there
    void FadeTo(float target, float seconds, bool stopAtEnd = false);
    bool isFading() const { return m_FadeLeft > 0; }
    int voice() const { return m_Voice; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float OutVolume(float scale = 1) const { return mute ? 0.f : volume * scale; }
    int m_Voice = 0;
    std::vector<std::pair<int, float>> m_OneShots;  // voice, volume scale
    float m_FadeFrom = 0, m_FadeTo = 0, m_FadeLeft = 0, m_FadeTotal = 0;
    bool m_StopAtFadeEnd = false;
};

}  // namespace engine
