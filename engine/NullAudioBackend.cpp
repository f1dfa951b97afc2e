/*
 * Tracks which sounds would be playing, using only clip lengths and the clock. Play looks up the
 * clip, records a voice and then calls the output hook; stopping and volume changes go through the
 * same voice table before a hook is reached. Voices that run out stay in the table until the next
 * Play prunes them, so queries test the time and not mere presence.
 */
#include "engine/NullAudioBackend.h"

#include "engine/AudioClipInfo.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

double NullAudioBackend::Now() { return Time::unscaledTimeAsDouble; }

float NullAudioBackend::ClipLength(const std::string& clip) {
    auto it = m_Lengths.find(clip);
    // A negative length marks a known failure, which callers see as 0.
    if (it != m_Lengths.end()) return it->second < 0 ? 0 : it->second;
    std::string path = AudioClipInfo::PathOf(clip);
    float len = path.empty() ? -1 : AudioClipInfo::LengthOfFile(path);
    if (path.empty()) Log::Warning("Sound '" + clip + "': no file data/Sound/" + clip + ".wav");
    else if (len < 0) Log::Warning("Sound '" + clip + "': unreadable file " + path);
    // Failures are stored too, so the file is not tried again and the warning is not repeated.
    m_Lengths[clip] = len;
    m_Paths[clip] = path;
    return len < 0 ? 0 : len;
}

void NullAudioBackend::Prune() {
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        if (!IsPlaying(it->first)) {
            // The output is stopped while the voice is still in the table.
            StopOutput(it->first);
            it = m_Voices.erase(it);
        } else {
            ++it;
        }
    }
}

int NullAudioBackend::Play(const std::string& clip, float volume, float pitch, bool loop) {
    Prune();
    float len = ClipLength(clip);
    // Reads the stored length, because ClipLength returns 0 for a failure as well. Voice ids start
    // at 1, which leaves 0 to mean that nothing started.
    if (m_Lengths[clip] < 0) return 0;
    int id = m_Next++;
    // A pitch of zero or less becomes 1, as IsPlaying divides by it.
    Voice v{clip, Now(), len, volume, pitch <= 0 ? 1.f : pitch, loop};
    m_Voices[id] = v;
    ++m_Plays[clip];
    if (!StartOutput(id, m_Paths[clip], v)) {
        // the file is there but cannot be played: it still sounds for its length headless
    }
    return id;
}

void NullAudioBackend::Stop(int voice) {
    auto it = m_Voices.find(voice);
    if (it == m_Voices.end()) return;
    StopOutput(voice);
    m_Voices.erase(it);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    auto it = m_Voices.find(voice);
    if (it == m_Voices.end()) return;
    it->second.volume = volume;
    VolumeOutput(voice, volume);
}

bool NullAudioBackend::IsPlaying(int voice) const {
    auto it = m_Voices.find(voice);
    if (it == m_Voices.end()) return false;
    const Voice& v = it->second;
    if (v.loop) return true;
    double elapsed = Now() - v.start;
    // A 3 second clip at pitch 1.5 ends after 2 seconds. A clock reading before the start counts
    // as still playing.
    return elapsed < 0 || elapsed < v.length / v.pitch;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    auto it = m_Voices.find(voice);
    return it == m_Voices.end() ? nullptr : &it->second;
}

int NullAudioBackend::playingCount() const {
    int n = 0;
    for (auto& [id, v] : m_Voices)
        if (IsPlaying(id)) ++n;
    return n;
}

int NullAudioBackend::playCount(const std::string& clip) const {
    auto it = m_Plays.find(clip);
    return it == m_Plays.end() ? 0 : it->second;
}

}  // namespace engine
