#pragma once

#include <string>
#include <vector>

namespace soundbuild {

/// Reads and writes 16-bit PCM WAV files.
class WavFile {
  public:
    /// Writes mono 16-bit samples (values clamped to -1..1); returns false with `error` set on failure.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate,
                      std::string& error);

    /// Reads a 16-bit PCM file, mixing channels to mono; returns false with `error` set on a bad file.
    static bool Read(const std::string& path, std::vector<float>& samples, int& sampleRate,
                     std::string& error);

    /// Converts a sample in -1..1 to the 16-bit value written to the file.
    static int16_t ToPcm(float v);
};

}  // namespace soundbuild
