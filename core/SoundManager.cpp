/*
 * Plays effects and music on a pool of audio sources and runs the music fades. Awake builds the
 * pool and the clip table; PlayEffect and PlayBGM look a name up there and start it through
 * StartSound, which picks an idle source. Fades are not run by the calls that ask for them: those
 * fill m_Fade with ramps and steps, and Update advances it. List_Sound owns the Sound records
 * while Dic_Sound, curBGM and the fade's steps hold raw pointers into it, so SetSoundList ends the
 * fade and clears curBGM before emptying the list.
 */
#include "core/SoundManager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "core/PrefKeys.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

using engine::AudioSource;

std::vector<std::string> SoundManager::ClipsInDataFolder() {
    std::vector<std::string> names;
    const std::string dir = engine::Resources::DataPath("Sound");
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    // the folder's names as paths read them: the extension after the last dot that does not
    // start the name; regular files, or links to them
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || dot == 0 || name == "..") continue;
        const std::string_view ext = name.substr(dot);
        if (ext != ".wav" && ext != ".ogg") continue;
        bool regular = e->d_type == DT_REG;
        // Links, and entries whose type the file system does not report, need stat, which follows
        // a link to its target; a broken link fails there and is skipped.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::stat((dir + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) names.emplace_back(name.substr(0, dot));
    }
    ::closedir(d);
    // unique only removes neighbours, so the sort must come first. A folder with tap.ogg and
    // tap.wav yields a single "tap".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void SoundManager::SetSoundList(const std::vector<std::string>& clipNames) {
    EndFade();
    curBGM = nullptr;
    isBGMPlaying = false;
    List_Sound.clear();
    Dic_Sound.clear();
    for (auto& n : clipNames) {
        if (n.empty() || Dic_Sound.count(n)) continue;
        List_Sound.push_back(Sound{n});
        // push_back on a deque leaves references to its earlier elements valid, so the pointers
        // stored here survive later additions.
        Dic_Sound[n] = &List_Sound.back();
    }
}

void SoundManager::Awake() {
    isBGM = Keys::isBGM.Get();
    isEffect = Keys::isEffect.Get();
    isBGMPlaying = false;
    curBGM = nullptr;
    for (int i = 0; i < MaxSound; ++i) {
        auto* go = engine::GameObject::Create("AuidoSource" + std::to_string(i), transform());
        AudioObjs.push_back(go->AddComponent<AudioSource>());
        go->SetActive(false);
    }
    SetSoundList(ClipsInDataFolder());
}

// Returns null when nothing was started: the sound was already requested this frame, or the pool
// is full and the sound does not loop.
AudioSource* SoundManager::StartSound(Sound& s, bool loop, float volume, float pitch) {
    // one start per sound and frame: a burst asking for it many times plays it once
    if (s.Nowtime == engine::Time::frameCount) return nullptr;
    // Stamped before a source is found, so a request dropped for want of a source also uses up
    // this frame.
    s.Nowtime = engine::Time::frameCount;
    auto start = [&](AudioSource* src) {
        src->clip = s.Clip;
        src->loop = loop;
        src->volume = volume;
        src->pitch = pitch;
        src->Play();
        s.PlayAudio = src;
        return src;
    };
    for (auto* src : AudioObjs)
        if (!src->isPlaying()) {
            src->gameObject->SetActive(true);
            return start(src);
        }
    engine::Log::Error("MaxSound 적습니다. 일부 Effect사운드가 출력되지 않았습니다.");
    // With the pool full a one-shot is dropped, but a loop gets an extra source, which stays in
    // AudioObjs and is reused once idle.
    if (!loop) return nullptr;
    auto* go = engine::GameObject::Create("MaxSoundOver", transform());
    auto* src = go->AddComponent<AudioSource>();
    AudioObjs.push_back(src);
    return start(src);
}

void SoundManager::PlayEffect(const std::string& clip, bool loop, float volume,
                              std::function<bool()> autoCancleCondition, float pitch) {
    if (!isEffect) return;
    auto it = Dic_Sound.find(clip);
    if (it == Dic_Sound.end()) {
        engine::Log::Error("[SoundError]이펙트<" + clip + "> 를 찾지 못했습니다. 매니저를 확인해주세요");
        return;
    }
    AudioSource* src = StartSound(*it->second, loop, volume, pitch);
    // A null source means this call started nothing, so there is nothing for its condition to
    // cancel.
    if (autoCancleCondition && src) StartCoroutine(Co_AutoCancel(it->second, src, std::move(autoCancleCondition)));
}

engine::Routine SoundManager::Co_AutoCancel(Sound* s, AudioSource* src, std::function<bool()> condition) {
    while (condition()) co_await engine::NextFrame{};
    // only while the source still plays this sound: it may carry another one by now
    if (s->PlayAudio == src && src->clip == s->Clip && src->isPlaying()) {
        src->loop = false;
        src->Stop();
    }
}

void SoundManager::StopEffect(const std::string& clipName) {
    auto it = Dic_Sound.find(clipName);
    if (it == Dic_Sound.end()) {
        engine::Log::Error("[SoundError]이펙트<" + clipName + "> 를 찾지 못했습니다. 매니저를 확인해주세요");
        return;
    }
    AudioSource* src = it->second->PlayAudio;
    // PlayAudio is only the source of the latest start and may have been handed to another clip
    // since, hence the name comparison before stopping it.
    if (!src || src->clip != clipName || !src->isPlaying()) return;
    src->loop = false;
    src->Stop();
}

// ---------------------------------------------------------------- music

void SoundManager::EndFade() {
    // Steps that have not run yet are dropped with the ramps, and source volumes stay as they are.
    m_Fade = Fade{};
}

void SoundManager::BeginFade() {
    m_Fade = Fade{};
    m_Fade.active = true;
    // Update skips this frame, so the delta time of the frame that made the fade does not count
    // towards it.
    m_Fade.madeOnFrame = engine::Time::frameCount;
}

void SoundManager::PlayBGM(const std::string& clip, bool loop, bool useFade, float volume) {
    if (!isBGM) return;
    if (isBGMPlaying && curBGM && curBGM->Clip == clip) return;
    Sound* next = nullptr;
    // With an unknown clip next stays null, yet the call goes on and the running track is still
    // stopped or faded out.
    if (auto it = Dic_Sound.find(clip); it != Dic_Sound.end()) next = it->second;
    else engine::Log::Error("clip이 없습니다. clip 이름을 확인하세요!");
    // a change while an earlier fade runs ends that fade, so only one track ever plays
    EndFade();
    if (!useFade) {
        StopBGM(false, 0);
        if (next) {
            StartSound(*next, loop, volume, 1);
            isBGMPlaying = true;
            curBGM = next;
        }
        return;
    }
    // With a track playing, it fades from 0 to 0.5 s and stops at 0.5; the next starts silent at
    // 0.51 and rises from 0.52 to 1.02. With none playing, the start is at 0.01 and the rise runs
    // from 0.02 to 0.52.
    BeginFade();
    double o = 0;
    Sound* cur = curBGM;
    if (cur && cur->PlayAudio && cur->PlayAudio->isPlaying()) {
        m_Fade.ramps.push_back({cur->PlayAudio, 0.f, 0.0, 0.5});
        m_Fade.steps.push_back({0.5, [cur] { cur->BGMStop(); }});
        o = 0.5;
    }
    if (!next) return;
    m_Fade.steps.push_back({o + 0.01, [this, next, loop] {
                                next->Nowtime = -1;  // the fade's own start is never a repeat
                                AudioSource* src = StartSound(*next, loop, 0.f, 1);
                                isBGMPlaying = true;
                                curBGM = next;
                                // The rising ramp was queued before its source was known; it is
                                // the one with a null source and a start above zero, and Update
                                // passes over it until it is filled in here.
                                if (src)
                                    for (auto& r : m_Fade.ramps)
                                        if (!r.src && r.start > 0) r.src = src;
                            }});
    m_Fade.ramps.push_back({nullptr, volume, o + 0.02, 0.5, 0.f, false});
}

void SoundManager::StopBGM(bool useFade, float fadetime) {
    // Cleared at once, even for a fade-out, so PlayBGM accepts the same clip again while it is
    // still fading.
    isBGMPlaying = false;
    EndFade();  // a track that a fade was about to start stays silent too
    if (!curBGM) return;
    Sound* cur = curBGM;
    if (!useFade) {
        cur->BGMStop();
        curBGM = nullptr;
        return;
    }
    BeginFade();
    if (cur->PlayAudio) m_Fade.ramps.push_back({cur->PlayAudio, 0.f, 0.0, fadetime});
    m_Fade.steps.push_back({fadetime, [this, cur] {
                                cur->BGMStop();
                                if (curBGM == cur) curBGM = nullptr;
                            }});
}

void SoundManager::Update() {
    if (!m_Fade.active || engine::Time::frameCount == m_Fade.madeOnFrame) return;
    m_Fade.elapsed += engine::Time::deltaTime;
    double t = m_Fade.elapsed;
    double end = 0;
    for (auto& r : m_Fade.ramps) {
        end = std::max(end, r.start + r.duration);
        if (t < r.start || !r.src) continue;
        if (!r.begun) {
            r.begun = true;
            // Read when the ramp begins, not when it is queued, so the change starts from the
            // volume the source has at that moment.
            r.from = r.src->volume;
        }
        // Going from 0.5 to 0 over 0.5 s, 0.1 s in gives k = 0.2 and a volume of 0.4. A zero
        // duration jumps straight to the target.
        double k = r.duration > 0 ? std::min(1.0, (t - r.start) / r.duration) : 1.0;
        r.src->SetVolume((float)(r.from + (r.to - r.from) * k));
    }
    // steps may end the fade or start another one: walk by index on a fade that stays put
    for (size_t i = 0; m_Fade.active && i < m_Fade.steps.size(); ++i) {
        end = std::max(end, m_Fade.steps[i].at);
        // The small tolerance keeps rounding in the summed delta times from delaying a step by a
        // frame.
        if (m_Fade.steps[i].done || t + 1e-9 < m_Fade.steps[i].at) continue;
        m_Fade.steps[i].done = true;
        // Copied first, because a step that replaces m_Fade would destroy the stored function
        // while it runs.
        auto fn = m_Fade.steps[i].fn;
        fn();
    }
    if (m_Fade.active && t >= end) m_Fade.active = false;
}
