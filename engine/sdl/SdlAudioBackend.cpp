/*
 * Maps the voice numbers of the base class onto mixer channels and plays cached sample chunks on
 * them. StartOutput gets a chunk, lets the mixer choose a channel and records the pair in both
 * directions; stopping and volume changes look the pair up again. No callback reports a finished
 * sound, so a pair may outlive it until its channel is reused, and each use checks that the
 * channel still belongs to the voice.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine::sdl {

namespace {
constexpr int kChannels = 64;
}

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // One place per channel, with 0 for a channel that has no voice.
    m_VoiceOn.assign(kChannels, 0);
    m_Open = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!m_Open) return;
    // Playback stops before the chunks are freed, as the mixer reads from them, and they are freed
    // before the mixer closes. The resampled buffers go last, with the members.
    Mix_HaltChannel(-1);
    for (auto& [p, c] : m_Chunks)
        if (c) Mix_FreeChunk(c);
    m_Chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& path, float pitch) {
    // Pitch is keyed in hundredths: 1.25 is stored under "@125", while 1.004 rounds to 100 and
    // plays the file as loaded.
    int cents = (int)std::lround(pitch * 100);
    std::string key = cents == 100 ? path : path + "@" + std::to_string(cents);
    auto it = m_Chunks.find(key);
    if (it != m_Chunks.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (cents == 100) {
        c = Mix_LoadWAV(path.c_str());
        // The recursive call uses pitch 1 and so ends in the loading branch above.
        if (!c) Log::Warning("Sound: cannot load " + path + " (" + Mix_GetError() + ")");
    } else if (Mix_Chunk* base = Chunk(path, 1)) {
        // linear resampling of the mixer's 16-bit stereo frames
        int frames = (int)(base->alen / 4);
        int out = std::max(1, (int)(frames / pitch));
        auto buf = std::make_unique<std::vector<unsigned char>>((size_t)out * 4);
        const int16_t* src = (const int16_t*)base->abuf;
        int16_t* dst = (int16_t*)buf->data();
        for (int i = 0; i < out; ++i) {
            float pos = (float)i * pitch;
            // At pitch 1.5, output frame 1 reads position 1.5, halfway between source frames 1 and
            // 2. Past the last frame that frame is repeated.
            int a = std::min((int)pos, frames - 1), b = std::min(a + 1, frames - 1);
            float t = pos - (float)a;
            for (int ch = 0; ch < 2; ++ch)
                dst[i * 2 + ch] = (int16_t)((float)src[a * 2 + ch] * (1 - t) + (float)src[b * 2 + ch] * t);
        }
        // The mixer only points at these samples, so m_Resampled must own them for as long as the
        // chunk exists.
        c = Mix_QuickLoad_RAW(buf->data(), (Uint32)buf->size());
        m_Resampled.push_back(std::move(buf));
    }
    m_Chunks[key] = c;
    return c;
}

bool SdlAudioBackend::StartOutput(int voice, const std::string& path, const Voice& v) {
    if (!m_Open || path.empty()) return false;
    Mix_Chunk* c = Chunk(path, v.pitch);
    if (!c) return false;
    int ch = Mix_PlayChannel(-1, c, v.loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return false;  // every channel busy: this one is not heard
    // If voice 7 ended on channel 3 and voice 12 now gets it, the entry of 7 goes, so a late stop
    // for 7 cannot silence 12.
    if (int old = m_VoiceOn[(size_t)ch]) m_ChannelOf.erase(old);
    m_VoiceOn[(size_t)ch] = voice;
    m_ChannelOf[voice] = ch;
    // A channel keeps the volume of its previous sound, so it is set at every start; 0.5 gives 64
    // of 128.
    Mix_Volume(ch, (int)std::lround(std::clamp(v.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    return true;
}

void SdlAudioBackend::StopOutput(int voice) {
    auto it = m_ChannelOf.find(voice);
    if (it == m_ChannelOf.end()) return;
    int ch = it->second;
    if (m_VoiceOn[(size_t)ch] == voice) {
        Mix_HaltChannel(ch);
        m_VoiceOn[(size_t)ch] = 0;
    }
    m_ChannelOf.erase(it);
}

void SdlAudioBackend::VolumeOutput(int voice, float volume) {
    auto it = m_ChannelOf.find(voice);
    if (it == m_ChannelOf.end() || m_VoiceOn[(size_t)it->second] != voice) return;
    Mix_Volume(it->second, (int)std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (!m_Open) return;
    // Channel -1 means all of them. The voice maps are untouched, so resumed sounds can still be
    // stopped by voice.
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine::sdl
