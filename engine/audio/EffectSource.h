#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// The sound effect player: one-shots overlap on the mixer's channels; StopAll silences them.
class EffectSource : public Component {
  public:
    /// Plays a clip once at this source's volume times `volumeScale`; false if nothing could play.
    bool PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// Stops every one-shot at once.
    void StopAll();
    /// Volume in [0, 1] for one-shots started afterwards.
    void SetVolume(float volume);
    float volume() const { return _volume; }
    /// One-shots started since the last StopAll (counted on the silent backend as well).
    int playedSinceStop() const { return _played; }
    const std::shared_ptr<AudioClip>& lastClip() const { return _last; }

    void OnDestroy() override { StopAll(); }

  private:
    float _volume = 1.0f;
    int _played = 0;
    std::shared_ptr<AudioClip> _last;
};

}  // namespace engine
