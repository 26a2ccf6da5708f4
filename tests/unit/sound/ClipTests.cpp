/*
 * Checks the sound build's level analysis on generated sine waves, and its WAV reader and writer
 * on small files in a temporary folder. Normalise changes the samples in place, so each level test
 * builds a clip, normalises it and then measures the same vector again. The file tests use a round
 * trip for good data and handmade bytes for bad data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "ClipAnalysis.h"
#include "WavFile.h"
#include "tests/support/TempDir.h"

using namespace soundbuild;

namespace {

constexpr double RATE = 22050.0;

// Starts at phase zero and stops one sample before the end time, so a whole number of periods
// wraps to the start without a step. Amplitudes above 1 are kept, not clamped.
std::vector<float> Sine(double seconds, double amplitude, double hz = 440.0) {
    std::vector<float> s(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / RATE));
    return s;
}

std::string TempPath(const std::string& name) {
    static const TempDir folder;  // one per test process, so parallel runs never share a file
    // Only names a path; the missing-file check relies on no file being created here.
    return folder.File(name);
}

}  // namespace

TEST(ClipAnalysis, NormaliseBringsTheLoudestWindowToTheTarget) {
    // A sine's RMS is its amplitude over the square root of 2: 0.3 gives about 0.212, or -13.5 dB.
    for (double amplitude : {0.01, 0.3, 2.5}) {
        auto s = Sine(1.0, amplitude);
        ClipAnalysis::Normalise(s, RATE, 0.0);
        EXPECT_NEAR(ClipAnalysis::ToDb(ClipAnalysis::LoudestWindowRms(s, RATE)), ClipAnalysis::TARGET_DB,
                    0.05)
            << amplitude;
    }
    auto trimmed = Sine(1.0, 0.3);
    // The last argument shifts the target in dB; -6 asks for about half the amplitude.
    ClipAnalysis::Normalise(trimmed, RATE, -6.0);
    EXPECT_NEAR(ClipAnalysis::ToDb(ClipAnalysis::LoudestWindowRms(trimmed, RATE)),
                ClipAnalysis::TARGET_DB - 6, 0.05);
}

TEST(ClipAnalysis, NormaliseKeepsHeadroomForPeakyClips) {
    // A quiet bed with one spike: reaching the level target would clip the spike, so the ceiling wins.
    auto s = Sine(1.0, 0.01);
    // The spike is the largest sample, so it alone limits the gain, which becomes the ceiling
    // divided by 0.9.
    s[5000] = 0.9f;
    ClipAnalysis::Normalise(s, RATE, 0.0);
    ClipStats stats = ClipAnalysis::Analyse(s, RATE);
    EXPECT_NEAR(ClipAnalysis::ToDb(stats.Peak), ClipAnalysis::CEILING_DB, 0.01);
    EXPECT_LT(ClipAnalysis::ToDb(stats.LoudestWindowRms), ClipAnalysis::TARGET_DB);
}

TEST(ClipAnalysis, SilentClipIsReportedByAZeroGain) {
    std::vector<float> silent(1000, 0.0f);
    // No gain can lift silence to a target, so zero serves as the signal for it. The samples must
    // stay 0; a NaN from a division by zero would fail the comparison below.
    EXPECT_EQ(ClipAnalysis::Normalise(silent, RATE, 0.0), 0.0);
    EXPECT_EQ(silent, std::vector<float>(1000, 0.0f));
}

TEST(ClipAnalysis, SeamCheckSeesJumpsButNotWholePeriods) {
    // 441 Hz fits exactly 441 periods into one second, so it wraps smoothly.
    auto whole = Sine(1.0, 0.5, 441.0);
    EXPECT_FALSE(ClipAnalysis::SeamClicks(ClipAnalysis::Analyse(whole, RATE)));
    auto cut = Sine(1.0, 0.5, 8.25);  // ends a quarter period early, at the crest
    ClipStats s = ClipAnalysis::Analyse(cut, RATE);
    // After 8.25 periods the last sample is near 0.5 * sin(pi / 2) = 0.5 while the first is 0, and
    // that step is the jump.
    EXPECT_NEAR(s.SeamJump, 0.5, 0.01);
    EXPECT_TRUE(ClipAnalysis::SeamClicks(s));
}

TEST(WavFile, RoundTripKeepsSamplesAndRate) {
    std::vector<float> s = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.25f};
    std::string path = TempPath("round.wav");
    std::string error;
    ASSERT_TRUE(WavFile::Write(path, s, 22050, error)) << error;
    // A 44-byte header and two bytes a sample: 44 + 2 * 8 = 60.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2 * s.size());
    std::vector<float> back;
    int rate = 0;
    ASSERT_TRUE(WavFile::Read(path, back, rate, error)) << error;
    EXPECT_EQ(rate, 22050);
    ASSERT_EQ(back.size(), s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The tolerance is one step of a 16-bit sample. 1.7 comes back as 1 and -3 as -1.
        EXPECT_NEAR(back[i], std::clamp(s[i], -1.0f, 1.0f), 1.0 / 32767) << i;  // out-of-range values clamp
    }
    std::filesystem::remove(path);
}

TEST(WavFile, BadFilesGiveAMessageNotACrash) {
    struct Case {
        const char* Name;
        // The binary cases pass their length, 20 and 12, because a plain C string would end at the
        // first zero byte.
        std::string Bytes;
        const char* Fragment;
    } cases[] = {
        {"text.wav", "hello, this is not audio", "not a WAV file"},
        {"short.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20), "runs past the end"},
        {"nodata.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "no audio data"},
    };
    for (const auto& c : cases) {
        std::string path = TempPath(c.Name);
        {
            // The inner scope closes the stream, so the bytes are on disk before Read opens the
            // file.
            std::ofstream out(path, std::ios::binary);
            out << c.Bytes;
        }
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        EXPECT_FALSE(WavFile::Read(path, samples, rate, error)) << c.Name;
        EXPECT_NE(error.find(c.Fragment), std::string::npos) << c.Name << ": " << error;
        std::filesystem::remove(path);
    }
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    EXPECT_FALSE(WavFile::Read(TempPath("missing.wav"), samples, rate, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}
