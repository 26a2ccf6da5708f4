#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// A sound file (WAV or OGG). Checked when loaded; decoded by SDL_mixer when a device is open.
/// Effects play from memory; music streams from the file.
class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Loads a clip; nullptr with a reason when the file is missing or not WAV/OGG.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error);

    /// The file and its name without folders.
    const std::string& path() const { return _path; }
    const std::string& name() const { return _name; }
    /// The decoded effect or the music stream; null when silent or undecodable.
    Mix_Chunk* chunk();
    Mix_Music* music();

  private:
    AudioClip() = default;
    std::string _path, _name;
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
    bool _triedChunk = false, _triedMusic = false;
};

}  // namespace engine
