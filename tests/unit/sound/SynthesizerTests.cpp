/*
 * Checks the sound synthesis by measuring what comes out instead of comparing stored audio.
 * Envelope, pitch and filter are tested directly against worked values. For the synthesizer, a
 * short text is parsed and rendered, and the samples are examined for frequency, loudness, length
 * and loop seam. Those clips are not normalised, so absolute levels can be compared. Many texts
 * use tempo 60, where one beat is one second and note positions can be read as times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ClipAnalysis.h"
#include "Envelope.h"
#include "OnePoleFilter.h"
#include "Pitch.h"
#include "SoundParser.h"
#include "Synthesizer.h"

using namespace soundbuild;

namespace {

constexpr double RATE = 22050.0;

// This parser is given no library folder, so each text must define the patches it uses.
SoundDefinition Parse(const std::string& text) {
    return SoundParser().ParseText(text, "probe.snd");
}

// Frequency from rising zero crossings between two times, in Hz.
double MeasuredFrequency(const std::vector<float>& s, double from, double to) {
    size_t a = static_cast<size_t>(from * RATE), b = static_cast<size_t>(to * RATE);
    long first = -1, last = -1;
    int crossings = 0;
    for (size_t i = a + 1; i < b && i < s.size(); ++i) {
        // The strict test on one side and >= on the other count a crossing once, even when a
        // sample is exactly zero.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++crossings;
        }
    }
    // Fewer than two crossings enclose no full period, and the division below would be by zero.
    if (crossings < 2) return 0.0;
    // N crossings span N - 1 periods. Three of them at samples 100, 150 and 200 give 2 * 22050 /
    // 100 = 441 Hz.
    return (crossings - 1) * RATE / (last - first);
}

// The end is cut to the clip's length, and an empty range gives 0 instead of dividing by zero. A
// full-scale sine gives about 0.707.
double RmsBetween(const std::vector<float>& s, double from, double to) {
    size_t a = static_cast<size_t>(from * RATE), b = std::min(s.size(), static_cast<size_t>(to * RATE));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / (b - a)) : 0.0;
}

}  // namespace

TEST(Envelope, ShapeAcrossAttackDecaySustainAndRelease) {
    Envelope env(0.1, 0.2, 0.5, 0.4);
    // T is the time since the note began and Hold the time at which it is let go. With Hold 1.0, T
    // 0.2 is halfway down the decay from 1 to 0.5, hence 0.75, and T 1.2 is halfway through the
    // release, hence 0.25. In the last row the release starts from 0.5 and half of its 0.4 has
    // passed, which leaves 0.25.
    struct Case {
        double T, Hold, Level;
    } cases[] = {
        {0.0, 1.0, 0.0},
        {0.05, 1.0, 0.5},
        {0.1, 1.0, 1.0},
        {0.2, 1.0, 0.75},
        {0.3, 1.0, 0.5},
        {0.9, 1.0, 0.5},
        {1.2, 1.0, 0.25},
        {1.4, 1.0, 0.0},
        {2.0, 1.0, 0.0},
        {-0.1, 1.0, 0.0},
        // Let go during the attack: the release falls from the level reached, not from the sustain.
        {0.05, 0.05, 0.5},
        {0.25, 0.05, 0.25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(env.Level(c.T, c.Hold), c.Level, 1e-9) << "t=" << c.T << " hold=" << c.Hold;
    EXPECT_DOUBLE_EQ(env.Length(1.0), 1.4);
}

// An immediate step would already be at 1.0 in the first check and at 0.0 in the second. The
// bounds require a ramp in both directions without fixing its exact shape.
TEST(Envelope, InstantRampsAreStretchedToAvoidClicks) {
    Envelope env(0.0, 0.0, 1.0, 0.0);
    EXPECT_LT(env.Level(Envelope::MIN_RAMP / 2, 1.0), 0.75);
    EXPECT_GT(env.Level(1.0 + Envelope::MIN_RAMP / 2, 1.0), 0.25);
}

// Each semitone multiplies the frequency by the twelfth root of 2, counted from note 69 at 440 Hz.
// The offset is in semitones too, so 69 with 12 matches note 81, and fractions are allowed.
TEST(Pitch, EqualTemperedFrequencies) {
    struct Case {
        int Midi;
        double Offset, Hz;
    } cases[] = {{69, 0, 440.0},    {60, 0, 261.6256}, {21, 0, 27.5},   {81, 0, 880.0},
                 {73, 0, 554.3653}, {58, 0, 233.0819}, {69, 12, 880.0}, {69, -0.5, 427.4741}};
    for (const auto& c : cases) EXPECT_NEAR(NoteFrequency(c.Midi, c.Offset), c.Hz, 1e-3) << c.Midi;
}

TEST(Synthesizer, EveryWaveSoundsAtItsNotesPitch) {
    const char* waves[] = {"sine", "triangle", "saw", "square 0.5", "square 0.125"};
    const char* notes[] = {"A4", "C3", "E5"};
    const int midi[] = {69, 48, 76};
    for (const char* wave : waves) {
        for (int k = 0; k < 3; ++k) {
            auto def =
                Parse(std::string("tempo 60\npatch p\n wave ") + wave +
                      "\n adsr 0.01 0 1 0.01\n lowpass 3000\nend\nchannel a p\n " + notes[k] + " 1\nend\n");
            Clip clip = Synthesizer(RATE).Render(def);
            // The whole note lasts 4 s at this tempo, so the window stays clear of its attack and
            // release. The 1% tolerance is well below a semitone, which is about 6%.
            double hz = MeasuredFrequency(clip.Samples, 0.5, 3.5);
            EXPECT_NEAR(hz / NoteFrequency(midi[k]), 1.0, 0.01) << wave << " " << notes[k];
        }
    }
}

TEST(Synthesizer, PitchCurveAndVibratoMoveThePitch) {
    // A3 is 220 Hz and sounds for 2 s. The curve climbs 12 semitones in the first second and then
    // holds, so the late window reads 440 Hz while the early one has barely left 220.
    auto def = Parse(
        "tempo 60\npatch p\n wave sine\n adsr 0.01 0 1 0.01\n pitch 0:0 1:12\nend\n"
        "patch w from p\n pitch 0:0\n vibrato 2 1\nend\n"
        "channel a p\n A3 2\nend\n");
    Clip clip = Synthesizer(RATE).Render(def);
    EXPECT_NEAR(MeasuredFrequency(clip.Samples, 1.2, 1.9), 440.0, 3.0);  // one octave up after the slide
    EXPECT_LT(MeasuredFrequency(clip.Samples, 0.0, 0.2), 250.0);

    // The channel never names the second patch, so the note is pointed at it by index. That patch
    // inherits the sine and envelope but flattens the pitch curve, leaving vibrato as the only
    // movement.
    def.Channels[0].Notes[0].PatchIndex = 1;
    Clip wobble = Synthesizer(RATE).Render(def);
    // A 2 Hz vibrato of one semitone: low around 0.375 s, high around 0.625 s.
    double low = MeasuredFrequency(wobble.Samples, 0.325, 0.425);
    double high = MeasuredFrequency(wobble.Samples, 0.575, 0.675);
    // A full semitone is a factor of about 1.059 up or 0.944 down. The bounds are looser because
    // each window averages 0.1 s around the extreme.
    EXPECT_GT(high, 220.0 * 1.04);
    EXPECT_LT(low, 220.0 * 0.97);
}

TEST(Synthesizer, VelocityAndVolumesScaleLinearly) {
    auto def = Parse(
        "tempo 60\npatch p\n wave sine\n adsr 0.01 0 1 0.01\nend\n"
        "channel a p\n v100 A4 4 v50 A4 4\nend\n");
    // The notes fill seconds 0 to 1 and 1 to 2. Both windows avoid the short ramps, so the ratio
    // reflects velocity alone.
    Clip clip = Synthesizer(RATE).Render(def);
    double loud = RmsBetween(clip.Samples, 0.2, 0.9);
    double soft = RmsBetween(clip.Samples, 1.2, 1.9);
    EXPECT_NEAR(loud, std::sqrt(0.5), 0.01);
    EXPECT_NEAR(soft / loud, 0.5, 0.01);
}

TEST(Synthesizer, EchoRepeatsTheChannelWithFeedback) {
    auto def = Parse(
        "tempo 60\npatch p\n wave sine\n adsr 0.005 0 1 0.005\nend\n"
        "channel a p\n echo 1 0.5\n A4 8\nend\n");
    // The note sounds for 0.5 s and the echo returns after 1 s, so the repeats occupy 1 to 1.5 s
    // and 2 to 2.5 s. Each is half as loud as the one before: 0.5, then 0.25.
    Clip clip = Synthesizer(RATE).Render(def);
    double dry = RmsBetween(clip.Samples, 0.1, 0.4);
    EXPECT_NEAR(RmsBetween(clip.Samples, 1.1, 1.4) / dry, 0.5, 0.01);
    EXPECT_NEAR(RmsBetween(clip.Samples, 2.1, 2.4) / dry, 0.25, 0.01);
    EXPECT_LT(RmsBetween(clip.Samples, 0.6, 0.9), 1e-6);  // silence between the repeats
}

TEST(Synthesizer, OneShotEndsSilentAfterTheLongestRelease) {
    auto def = Parse(
        "tempo 120\npatch p\n wave saw\n adsr 0.01 0.1 0.5 0.5\nend\n"
        "channel a p\n C4 4\nend\n");
    Clip clip = Synthesizer(RATE).Render(def);
    EXPECT_FALSE(clip.Loop);
    // The quarter note lasts 0.5 s at tempo 120 and its release another 0.5 s. Two samples of
    // slack allow for rounding.
    EXPECT_NEAR(clip.Seconds(), 0.5 + 0.5, 2.0 / RATE);
    EXPECT_EQ(clip.Samples.back(), 0.0f);
    EXPECT_GT(RmsBetween(clip.Samples, 0.6, 0.8), 0.01);  // the release tail is there
}

TEST(Synthesizer, LoopTailsWrapIntoTheStartWithoutAClick) {
    // The last note rings past the loop end; its tail must come back at the start.
    const std::string text =
        "tempo 120\nloop 1\npatch p\n wave triangle\n adsr 0.01 0.1 0.6 0.6\nend\n"
        "channel a p\n r 4 E4 4 G4 4 C5 4\nend\n";
    auto def = Parse(text);
    Clip loop = Synthesizer(RATE).Render(def);
    ASSERT_TRUE(loop.Loop);
    // One bar of four beats at 0.5 s each is 2 s, or 44100 samples, with no room for a tail after
    // the end.
    ASSERT_EQ(loop.Samples.size(), static_cast<size_t>(2.0 * RATE));
    // The bar opens with a 0.5 s rest, so sound in this window can only be the release of the
    // final C5 carried round from the end.
    EXPECT_GT(RmsBetween(loop.Samples, 0.0, 0.2), 0.05);
    ClipStats seam = ClipAnalysis::Analyse(loop.Samples, RATE);
    EXPECT_FALSE(ClipAnalysis::SeamClicks(seam)) << seam.SeamJump << " vs " << seam.SeamNeighbourStep;

    // The same notes rendered as a one-shot and cut at the bar do click: the check sees a bad seam.
    def.LoopBars = 0;
    Clip cut = Synthesizer(RATE).Render(def);
    // Cutting here drops the release of C5, so the clip ends while the note is still sounding and
    // meets a silent start.
    cut.Samples.resize(loop.Samples.size());
    EXPECT_TRUE(ClipAnalysis::SeamClicks(ClipAnalysis::Analyse(cut.Samples, RATE)));
}

TEST(Synthesizer, OutputIsDeterministicAndNoiseDiffersPerNote) {
    const std::string text =
        "tempo 150\npatch n\n wave noise\n adsr 0.001 0.1 0 0.05\nend\n"
        "patch t\n wave square 0.3\n noise 0.4\n chorus 12\n vibrato 6 0.2\nend\n"
        "channel a n\n C6 8 C6 8\nend\nchannel b t\n E4 4\nend\n";
    // The text is parsed and rendered afresh both times and the samples must match exactly, so a
    // random seed taken from the clock or kept between renders would fail here.
    Clip a = Synthesizer(RATE).Render(Parse(text));
    Clip b = Synthesizer(RATE).Render(Parse(text));
    ASSERT_EQ(a.Samples.size(), b.Samples.size());
    EXPECT_EQ(a.Samples, b.Samples);

    auto def = Parse(text);
    // The second channel sounds over both hits and would make them differ whatever the noise did,
    // so it is removed.
    def.Channels.pop_back();
    Clip hits = Synthesizer(RATE).Render(def);
    size_t beat = static_cast<size_t>(0.2 * RATE);  // the two noise hits start one eighth apart
    bool differ = false;
    // The patch decays to zero about 0.1 s after each hit, before the second starts at 0.2 s.
    // Remains of the first hit therefore cannot be what makes the two differ.
    for (size_t i = 10; i < 200; ++i) differ = differ || hits.Samples[i] != hits.Samples[beat + i];
    EXPECT_TRUE(differ) << "two noise notes drew the same random sequence";
}

TEST(OnePoleFilter, PassesAndStopsBands) {
    struct Case {
        OnePoleFilter::Kind Kind;
        double Cutoff, Tone, MinGain, MaxGain;
    } cases[] = {
        {OnePoleFilter::Kind::LowPass, 500, 50, 0.95, 1.01},
        {OnePoleFilter::Kind::LowPass, 500, 5000, 0.0, 0.15},
        {OnePoleFilter::Kind::LowPass, 1000, 1000, 0.6, 0.8},
        {OnePoleFilter::Kind::HighPass, 500, 50, 0.0, 0.15},
        {OnePoleFilter::Kind::HighPass, 500, 5000, 0.9, 1.05},
    };
    for (const auto& c : cases) {
        // A new filter for each case, so no state is carried over from the previous tone.
        OnePoleFilter f(c.Kind, RATE);
        f.SetCutoff(c.Cutoff);
        double in = 0.0, out = 0.0;
        for (int i = 0; i < 44100; ++i) {
            double x = std::sin(2 * M_PI * c.Tone * i / RATE);
            double y = f.Process(x);
            // The first 0.2 s is left out so the filter's settling does not distort the gain.
            // Input and output sums cover the same samples, so their ratio needs no division by a
            // count.
            if (i > 4410) {
                in += x * x;
                out += y * y;
            }
        }
        // For a one-pole filter the gain at its cutoff is about 0.707, and ten times beyond it
        // about 0.1, which is where the bounds in the table sit.
        double gain = std::sqrt(out / in);
        EXPECT_GE(gain, c.MinGain) << c.Cutoff << " " << c.Tone;
        EXPECT_LE(gain, c.MaxGain) << c.Cutoff << " " << c.Tone;
    }
}
