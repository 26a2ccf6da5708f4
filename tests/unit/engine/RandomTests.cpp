/*
 * Checks the bounds of the integer and float ranges, the replay of a seeded sequence, and the
 * noise function. The generator's state is shared by all callers, so tests that depend on a
 * sequence set the seed first.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndReachesEveryValue) {
    Random::InitState(7);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 3}, Case{5, 16}, Case{-4, 2}, Case{0, 1}}) {
        std::set<int> seen;
        // The widest case, 5 to 16, has 11 values, so 2000 draws give each about 180 chances to
        // appear.
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // With the bounds already asserted, the size alone proves that no value was missed: -4 to
        // 2 must give six, from -4 to 1.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(RandomTest, EmptyIntegerRangeReturnsMin) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    // Reversed bounds count as empty too and give the first argument.
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(11);
    // Each starts at the far end, so the samples pull them towards 0 and 1; they hold the offset
    // from 0.5.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        // The float range may return its upper end, unlike the integer one.
        ASSERT_LE(v, 1.5f);
        lo = std::min(lo, v - 0.5f);
        hi = std::max(hi, v - 0.5f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    auto b = draw();
    Random::InitState(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    // Rules out a generator that ignores its seed, which would pass the line above.
    EXPECT_NE(a, c);
}

TEST(RandomTest, PerlinNoiseIsInUnitRangeSmoothAndIndependentOfTheSeed) {
    Random::InitState(1);
    float a = Random::PerlinNoise(3.3f, 7.1f);
    Random::InitState(999);
    EXPECT_EQ(Random::PerlinNoise(3.3f, 7.1f), a);
    float minV = 1, maxV = 0;
    for (int i = 0; i < 200; ++i)
        for (int k = 0; k < 200; ++k) {
            // Odd step sizes spread the samples over different places within the cells, where the
            // noise isn't stuck at its lattice value.
            float x = i * 0.173f, y = k * 0.219f;
            float v = Random::PerlinNoise(x, y);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            minV = std::min(minV, v);
            maxV = std::max(maxV, v);
            // Neighbouring samples differ only a little.
            ASSERT_LT(std::abs(Random::PerlinNoise(x + 0.01f, y) - v), 0.05f);
        }
    EXPECT_LT(minV, 0.3f);
    EXPECT_GT(maxV, 0.7f);
    EXPECT_FLOAT_EQ(Random::PerlinNoise(2.0f, 5.0f), 0.5f);  // lattice points are zero crossings
}
