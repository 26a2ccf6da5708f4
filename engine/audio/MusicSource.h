#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// The background music player: one clip at a time, looping or not, with pause, resume, stop and
/// volume. Its state is kept the same way whether the device is real or silent.
class MusicSource : public Component {
  public:
    /// Starts a clip from its beginning, replacing the one playing.
    void Play(std::shared_ptr<AudioClip> clip, bool loop = true);
    /// Pause keeps the position; Resume goes on from it; Stop forgets it.
    void Pause();
    void Resume();
    void Stop();
    /// Volume in [0, 1].
    void SetVolume(float volume);
    /// Current settings and state.
    float volume() const { return _volume; }
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool loop() const { return _loop; }
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }

    void Update() override;
    void OnDestroy() override { Stop(); }

  private:
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _playing = false, _paused = false, _loop = true;
};

}  // namespace engine
