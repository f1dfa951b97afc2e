/*
 * Stops a sound's source and forgets it, so a repeated call does nothing.
 */
#include "core/Sound.h"

#include "engine/Audio.h"

void Sound::BGMStop() {
    if (!PlayAudio) return;
    PlayAudio->Stop();
    PlayAudio->clip.clear();
    PlayAudio = nullptr;
}
