/*
 * One shared generator feeds the integer and float draws, so the order of calls decides which
 * value each caller gets. Float draws use up exactly one generator step, while an integer range
 * may use several. The noise works from its own fixed table and leaves the shared generator
 * untouched.
 */
#include "engine/core/Random.h"

#include <array>
#include <cmath>

namespace engine {

namespace {
// xoshiro128** : small, fast, and fully specified, so sequences match on every platform.
struct Generator {
    uint32_t s[4];
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    void Seed(uint64_t seed) {
        // splitmix64 spreads any seed (including 0) over the whole state.
        for (int i = 0; i < 4; i += 2) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            // Each pass yields 64 bits, which fill two of the four state words.
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x{};
        // A fixed starting seed makes the sequence repeatable even if InitState is not called.
        x.Seed(0x5EED);
        return x;
    }();
    return g;
}

// Permutation for the noise, shuffled once from a fixed seed so noise never depends on the game seed.
const std::array<uint8_t, 512>& Permutation() {
    static const std::array<uint8_t, 512> perm = [] {
        std::array<uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
        Generator g{};
        g.Seed(20261223);
        // Fisher-Yates shuffle: entry i swaps with one at 0 to i, so the table still holds each
        // value from 0 to 255 once.
        for (int i = 255; i > 0; --i) {
            int j = static_cast<int>(g.Next() % static_cast<uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        // The table is repeated so that lookups need no wrapping: the largest index used is 255 +
        // 255 + 1 = 511.
        std::array<uint8_t, 512> out{};
        for (int i = 0; i < 512; ++i) out[i] = p[i & 255];
        return out;
    }();
    return perm;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring noise cells
// join smoothly.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}
float Grad(int hash, float x, float y) {
    // Eight gradient directions.
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().Seed(seed);
}

uint32_t Random::NextUInt() {
    return Gen().Next();
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // Widened to 64 bits because the difference can exceed int32_t: the full range gives a span of
    // 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // The limit is the largest multiple of span within 2^32. For a span of 10 it is 4294967290, so
    // the top 6 raw values are drawn again.
    do {
        r = Gen().Next();
    } while (r >= limit);
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: both 0 and 1 are reachable.
    uint32_t bits = Gen().Next() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    float v = min + (max - min) * Value();
    // Rounding in the line above could land just past max.
    return v > max ? max : v;
}

float Random::PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    float fx = std::floor(x), fy = std::floor(y);
    // The lattice repeats every 256 units, negatives included: x = -0.25 has floor -1, cell 255
    // and fraction 0.75.
    int xi = static_cast<int>(fx) & 255;
    int yi = static_cast<int>(fy) & 255;
    float xf = x - fx, yf = y - fy;
    float u = Fade(xf), v = Fade(yf);
    // Hashes for the four corners of the cell; the second letter b means one step up in y, the
    // first one step along x.
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    // Blend along x on the lower and upper edges, then along y. At whole coordinates the gradients
    // give 0, so the result is 0.5.
    float x1 = Lerp(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    float x2 = Lerp(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    float n = Lerp(x1, x2, v);  // within [-1, 1] for these gradients
    float result = (n + 1.0f) * 0.5f;
    return result < 0 ? 0 : (result > 1 ? 1 : result);
}

}  // namespace engine
