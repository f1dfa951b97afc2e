#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/Sound.h"

namespace engine {
class AudioSource;
}

// Plays the game's sounds by clip name: effects on a fixed pool of sources, and one music
// track at a time with a half-second cross-fade. The two switches are the player's options.
class SoundManager : public Singleton<SoundManager> {
public:
    int MaxSound = 30;
    bool isBGM = false;
    bool isEffect = false;
    bool isBGMPlaying = false;
    Sound* curBGM = nullptr;
    std::deque<Sound> List_Sound;  // the game's clips (a deque: Dic_Sound points into it)
    std::map<std::string, Sound*> Dic_Sound;
    std::vector<engine::AudioSource*> AudioObjs;

    // The clip names; by default every clip in data/Sound.
    void SetSoundList(const std::vector<std::string>& clipNames);
    static std::vector<std::string> ClipsInDataFolder();

    void PlayEffect(const std::string& clip, bool loop = false, float volume = 1,
                    std::function<bool()> autoCancleCondition = {}, float pitch = 1);
    void StopEffect(const std::string& clipName);
    void PlayBGM(const std::string& clip, bool loop = true, bool useFade = true, float volume = 0.5f);
    void StopBGM(bool useFade, float fadetime = 0.5f);

    // the music cross-fade is running
    bool IsFading() const { return m_Fade.active; }

    void Awake() override;
    void Update() override;

private:
    engine::AudioSource* StartSound(Sound& s, bool loop, float volume, float pitch);
    engine::Routine Co_AutoCancel(Sound* s, engine::AudioSource* src, std::function<bool()> condition);

    // the music's timeline: volume ramps and timed steps, driven by game time
    struct Ramp {
        engine::AudioSource* src;
        float to;
        double start, duration;
        float from = 0;
        bool begun = false;
    };
    struct Step {
        double at;
        std::function<void()> fn;
        bool done = false;
    };
    struct Fade {
        bool active = false;
        int64_t madeOnFrame = 0;
        double elapsed = 0;
        std::vector<Ramp> ramps;
        std::vector<Step> steps;
    };
    void EndFade();  // an earlier fade ends where it stands
    void BeginFade();
    Fade m_Fade;
};
