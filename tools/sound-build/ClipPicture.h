#pragma once

#include <string>
#include <vector>

namespace soundbuild {

/// Draws a clip's waveform above its spectrogram into a PNG, to check renders by eye.
class ClipPicture {
  public:
    /// Saves the picture of `samples` to `path`; returns false with `error` set on failure.
    static bool Save(const std::vector<float>& samples, double sampleRate, const std::string& path,
                     std::string& error);
};

}  // namespace soundbuild
