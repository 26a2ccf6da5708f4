#pragma once

#include <cstddef>
#include <vector>

namespace soundbuild {

/// Level and seam figures of a clip, used by the report mode and the tests.
struct ClipStats {
    double Seconds = 0.0;
    double Peak = 0.0;               // largest |sample|
    double Rms = 0.0;                // over the whole clip
    double LoudestWindowRms = 0.0;   // RMS of the loudest 100 ms window
    double SeamJump = 0.0;           // |first - last| sample: the step a loop takes at its seam
    double SeamNeighbourStep = 0.0;  // largest step within 5 ms either side of the seam
};

/// Measures clips and sets their level.
class ClipAnalysis {
  public:
    /// Level all clips are brought to, as the RMS of their loudest 100 ms, in dBFS.
    static constexpr double TARGET_DB = -16.0;
    /// Highest peak a clip may have after levelling, in dBFS: headroom against clipping.
    static constexpr double CEILING_DB = -1.0;

    /// Measures a clip of `sampleRate` samples per second.
    static ClipStats Analyse(const std::vector<float>& samples, double sampleRate);

    /// RMS of the loudest window of `windowSeconds`, stepping by half a window.
    static double LoudestWindowRms(const std::vector<float>& samples, double sampleRate,
                                   double windowSeconds = 0.1);

    /// Scales the clip to TARGET_DB + trimDb, lowered if needed to keep its peak under CEILING_DB.
    /// Returns the gain applied; a silent clip is left alone and yields 0.
    static double Normalise(std::vector<float>& samples, double sampleRate, double trimDb);

    /// True when the loop seam steps clearly further than the signal does around it (a click).
    static bool SeamClicks(const ClipStats& stats);

    /// Converts a linear level to dBFS (very small levels give -120).
    static double ToDb(double level);
};

}  // namespace soundbuild
