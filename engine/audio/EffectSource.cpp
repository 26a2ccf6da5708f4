/*
 * Records each one-shot before asking for a device, so the count and last clip behave alike with
 * or without sound.
 */
#include "engine/audio/EffectSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

bool EffectSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return false;
    _last = clip;
    ++_played;
    if (!AudioSystem::IsOpen() || AudioSystem::IsSilent()) return true;
    Mix_Chunk* chunk = clip->chunk();
    if (!chunk) return false;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return false;  // every channel busy: the newest sound is dropped
    // The channel is known only once playing starts, so volume follows. Volume 0.5 at scale 0.5
    // gives 32 of 128; products above 1 are capped.
    Mix_Volume(channel, static_cast<int>(std::clamp(_volume * volumeScale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    return true;
}

void EffectSource::StopAll() {
    _played = 0;
    // Channel -1 means all channels, including those started by other sources.
    if (AudioSystem::IsOpen() && !AudioSystem::IsSilent()) Mix_HaltChannel(-1);
}

void EffectSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
