#pragma once
#include <string>

namespace engine {

/// The audio device: SDL_mixer when a device opens, otherwise (headless, or no device) a silent
/// backend in which sources keep their state but nothing is heard.
class AudioSystem {
  public:
    /// Opens the device unless `silent`; falls back to silence (with a warning) when it cannot.
    static void Open(bool silent);
    /// Closes the device; sources keep their state.
    static void Close();
    /// Whether Open was called, and whether sound is only pretended.
    static bool IsOpen() { return _open; }
    static bool IsSilent() { return !_mixer; }
    /// Channels for overlapping one-shots.
    static constexpr int EFFECT_CHANNELS = 16;

  private:
    static inline bool _open = false;
    static inline bool _mixer = false;
};

}  // namespace engine
