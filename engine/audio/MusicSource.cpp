/*
 * Keeps its own playing, paused and loop flags and mirrors each change to the mixer only when a
 * device is audible. The mixer has a single music stream, so sources share it.
 */
#include "engine/audio/MusicSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
bool Audible() {
    return AudioSystem::IsOpen() && !AudioSystem::IsSilent();
}
}  // namespace

void MusicSource::Play(std::shared_ptr<AudioClip> clip, bool loop) {
    _clip = std::move(clip);
    _loop = loop;
    _paused = false;
    // A null clip stops the music: the old stream is halted below and nothing replaces it.
    _playing = _clip != nullptr;
    if (!Audible()) return;
    Mix_HaltMusic();
    if (_clip && _clip->music()) {
        Mix_VolumeMusic(static_cast<int>(_volume * MIX_MAX_VOLUME));
        // A loop count of -1 repeats without end.
        Mix_PlayMusic(_clip->music(), loop ? -1 : 0);
    }
}

void MusicSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    if (Audible()) Mix_PauseMusic();
}

void MusicSource::Resume() {
    if (!_playing || !_paused) return;
    _paused = false;
    if (Audible()) Mix_ResumeMusic();
}

void MusicSource::Stop() {
    _playing = _paused = false;
    if (Audible()) Mix_HaltMusic();
}

void MusicSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (Audible()) Mix_VolumeMusic(static_cast<int>(_volume * MIX_MAX_VOLUME));
}

// Needs a real device to notice the end; on the silent backend a clip played once counts as
// playing until Stop or another Play.
void MusicSource::Update() {
    // A clip that was not looping ends by itself on the device.
    if (_playing && !_paused && !_loop && Audible() && !Mix_PlayingMusic()) _playing = false;
}

}  // namespace engine
