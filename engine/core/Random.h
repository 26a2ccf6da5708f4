#pragma once
#include <cstdint>

namespace engine {

/// The one random source of the game. Seeded once (--seed) so a whole run replays identically.
/// Distributions are our own so results do not change between standard libraries.
class Random {
  public:
    static void InitState(uint64_t seed);
    /// Integer in [min, max); returns min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1], both ends included.
    static float Value();
    /// Two-dimensional gradient noise in [0, 1]; depends only on the coordinates.
    static float PerlinNoise(float x, float y);
    /// Raw 32 random bits.
    static uint32_t NextUInt();
};

}  // namespace engine
