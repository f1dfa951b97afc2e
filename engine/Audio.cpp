/*
 * Keeps one shared output backend and lets each source drive its voices there by id: one main
 * voice plus a list of one-shots. Volume, mute and fades all go through SetVolume, which pushes
 * the result to every voice the source holds. A fade is advanced by Update, which idles when there
 * is none.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/NullAudioBackend.h"
#include "engine/Time.h"

namespace engine {

namespace {
std::shared_ptr<IAudioBackend>& Current() {
    // Built on first use, so there is a backend even before SetBackend is called.
    static std::shared_ptr<IAudioBackend> b = std::make_shared<NullAudioBackend>();
    return b;
}
}  // namespace

void Audio::SetBackend(std::shared_ptr<IAudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

IAudioBackend& Audio::Backend() { return *Current(); }

void AudioSource::Play() {
    Stop();
    if (clip.empty()) return;
    m_Voice = Audio::Backend().Play(clip, OutVolume(), pitch, loop);
}

void AudioSource::Stop() {
    IAudioBackend& b = Audio::Backend();
    if (m_Voice) b.Stop(m_Voice);
    m_Voice = 0;
    for (auto& [v, s] : m_OneShots) b.Stop(v);
    m_OneShots.clear();
    // Play() comes through here too, so starting a clip cancels a running fade and keeps the
    // volume it had reached.
    m_FadeLeft = 0;
}

void AudioSource::PlayOneShot(const std::string& name, float scale) {
    IAudioBackend& b = Audio::Backend();
    // Finished one-shots are dropped here, which keeps the list from growing with every sound.
    std::erase_if(m_OneShots, [&](auto& p) { return !b.IsPlaying(p.first); });
    int v = b.Play(name, OutVolume(scale), pitch, false);
    if (v) m_OneShots.push_back({v, scale});
}

bool AudioSource::isPlaying() const {
    IAudioBackend& b = Audio::Backend();
    if (m_Voice && b.IsPlaying(m_Voice)) return true;
    for (auto& [v, s] : m_OneShots)
        if (b.IsPlaying(v)) return true;
    return false;
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.f, 1.f);
    IAudioBackend& b = Audio::Backend();
    if (m_Voice) b.SetVolume(m_Voice, OutVolume());
    for (auto& [voice, s] : m_OneShots) b.SetVolume(voice, OutVolume(s));
}

void AudioSource::SetMute(bool m) {
    mute = m;
    // Sends the new level to the running voices; `volume` itself is kept, so unmuting brings it
    // back.
    SetVolume(volume);
}

void AudioSource::FadeTo(float target, float seconds, bool stopAtEnd) {
    m_StopAtFadeEnd = stopAtEnd;
    if (seconds <= 0) {
        SetVolume(target);
        m_FadeLeft = 0;
        if (stopAtEnd) Stop();
        return;
    }
    // Starting from the current volume lets a new fade take over a running one without a jump.
    m_FadeFrom = volume;
    m_FadeTo = std::clamp(target, 0.f, 1.f);
    m_FadeTotal = m_FadeLeft = seconds;
    SetUpdateIdle(false);
}

void AudioSource::Update() {
    if (m_FadeLeft <= 0) {
        SetUpdateIdle(true);  // off the pass until the next fade
        return;
    }
    m_FadeLeft = std::max(0.f, m_FadeLeft - Time::unscaledDeltaTime);
    // Fading 1 to 0.5 over 2 s: after 0.5 s, 1.5 s are left, t is 0.25 and the volume 0.875.
    float t = 1 - m_FadeLeft / m_FadeTotal;
    SetVolume(m_FadeFrom + (m_FadeTo - m_FadeFrom) * t);
    if (m_FadeLeft <= 0 && m_StopAtFadeEnd) Stop();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
