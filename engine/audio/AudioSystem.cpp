/*
 * Tracks two facts: whether Open has run, and whether a device really plays. A failed step leaves
 * the second false, so callers carry on silently.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Debug.h"

namespace engine {

void AudioSystem::Open(bool silent) {
    if (_open) return;
    // Set before the device is tried: after a silent or failed opening, further calls do nothing
    // until Close.
    _open = true;
    _mixer = false;
    if (silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio device; playing silently (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("The audio device did not open; playing silently (") + Mix_GetError() +
                          ")");
        // Released here because Close skips the SDL teardown when no mixer is running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(EFFECT_CHANNELS);
    _mixer = true;
}

void AudioSystem::Close() {
    if (!_open) return;
    if (_mixer) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    _open = false;
    _mixer = false;
}

}  // namespace engine
