/*
 * Splits loading in two: Load only checks the file's signature and records its path, and the
 * decoded forms are made on the first call to chunk or music. This lets clips load without an
 * audio device. Each form is cached and owned by the clip, so callers must not free it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

namespace engine {

AudioClip::~AudioClip() {
    // The mixer frees nothing on close, but a chunk must not outlive the device it was made for.
    if (_chunk && AudioSystem::IsOpen() && !AudioSystem::IsSilent()) Mix_FreeChunk(_chunk);
    if (_music && AudioSystem::IsOpen() && !AudioSystem::IsSilent()) Mix_FreeMusic(_music);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = "cannot read sound '" + path + "'";
        return nullptr;
    }
    // Twelve bytes hold the RIFF tag, a four-byte size and the WAVE tag. Zero filling keeps the
    // comparisons defined for shorter files.
    char magic[12] = {};
    size_t n = std::fread(magic, 1, sizeof magic, f);
    std::fclose(f);
    bool wav = n == 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0;
    bool ogg = n >= 4 && std::memcmp(magic, "OggS", 4) == 0;
    if (!wav && !ogg) {
        if (error) *error = "sound '" + path + "' is neither WAV nor OGG";
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_path = path;
    size_t slash = path.find_last_of("/\\");
    clip->_name = slash == std::string::npos ? path : path.substr(slash + 1);
    return clip;
}

Mix_Chunk* AudioClip::chunk() {
    // The flag is set before decoding, so a bad file is warned about once and not retried. While
    // silent it stays unset, leaving a later call free to decode once a device is open.
    if (!_triedChunk && !AudioSystem::IsSilent()) {
        _triedChunk = true;
        _chunk = Mix_LoadWAV(_path.c_str());
        if (!_chunk) Debug::LogWarning("Sound '" + _path + "' could not be decoded: " + Mix_GetError());
    }
    return _chunk;
}

Mix_Music* AudioClip::music() {
    if (!_triedMusic && !AudioSystem::IsSilent()) {
        _triedMusic = true;
        _music = Mix_LoadMUS(_path.c_str());
        if (!_music) Debug::LogWarning("Music '" + _path + "' could not be decoded: " + Mix_GetError());
    }
    return _music;
}

}  // namespace engine
