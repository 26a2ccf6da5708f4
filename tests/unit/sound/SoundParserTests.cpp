/*
 * Feeds short texts to SoundParser and checks the resulting notes, patches and channels, or the
 * file, line and wording of the error. Times are counted in beats, with a quarter note as one
 * beat. Most texts start with the shared HEADER, so the expected line numbers depend on its
 * length. Errors are covered mainly by one table, with separate tests for libraries, missing files
 * and oversized repeats.
 */
#include <gtest/gtest.h>

#include <string>

#include "SoundParser.h"

using namespace soundbuild;

namespace {

const std::string FIXTURES = std::string(TEST_SOURCE_DIR) + "/unit/sound/fixtures/patches";

// The file name is never opened; it supplies the definition's name, se_Probe, and the file named
// in errors. The folder given to the parser is where `use` looks for libraries.
SoundDefinition Parse(const std::string& text) {
    return SoundParser(FIXTURES).ParseText(text, "sounds/se_Probe.snd");
}

const std::string HEADER =
    "tempo 120\n"
    "patch lead\n"
    "  wave square 0.25\n"
    "end\n";

}  // namespace

// E4 has no length and reuses the eighth before it. The rest moves the chord from beat 2 to 2.5;
// its half note plus the tied quarter gives 3 beats, so Bb3 starts at 5.5 and the channel ends at
// 6.5. The velocity v50 stays in force for Bb3.
TEST(SoundParser, ReadsNotesWithCarriedLengthsChordsTiesAndVelocity) {
    auto def = Parse(HEADER +
                     "channel a lead\n"
                     "  C4 8 E4 G#4 4 r 8 v50 C4+E4 2 _ 4 Bb3\n"
                     "end\n");
    ASSERT_EQ(def.Name, "se_Probe");
    ASSERT_EQ(def.Channels.size(), 1u);
    const auto& n = def.Channels[0].Notes;
    // An ASSERT, because the loop below indexes six notes and must not run on a shorter list.
    ASSERT_EQ(n.size(), 6u);
    struct Expect {
        int Midi;
        double Start, Length, Velocity;
    } expect[] = {
        {60, 0.0, 0.5, 1.0}, {64, 0.5, 0.5, 1.0}, {68, 1.0, 1.0, 1.0},
        {60, 2.5, 3.0, 0.5}, {64, 2.5, 3.0, 0.5}, {58, 5.5, 1.0, 0.5},
    };
    // The chord's two notes both carry the tie; the final Bb3 takes the tie's quarter length.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(n[i].Midi, expect[i].Midi);
        EXPECT_DOUBLE_EQ(n[i].StartBeat, expect[i].Start);
        EXPECT_DOUBLE_EQ(n[i].LengthBeats, expect[i].Length);
        EXPECT_DOUBLE_EQ(n[i].Velocity, expect[i].Velocity);
        EXPECT_EQ(n[i].SourceLine, 6);
    }
    EXPECT_DOUBLE_EQ(def.Channels[0].LengthBeats, 6.5);
}

TEST(SoundParser, LengthsDottedAndTriplet) {
    auto def = Parse(HEADER + "channel a lead\n C4 1 C4 2. C4 8t C4 16 C4 32 C4 64\nend\n");
    // A whole note is 4 beats. The dot adds half again, so 2 becomes 3, and the triplet takes two
    // thirds of an eighth: 0.5 * 2 / 3 = 1/3.
    const double expect[] = {4.0, 3.0, 1.0 / 3.0, 0.25, 0.125, 0.0625};
    ASSERT_EQ(def.Channels[0].Notes.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(def.Channels[0].Notes[i].LengthBeats, expect[i]) << i;
}

// A bracket without a count plays twice, which is why F4 appears two times. The first group lasts
// 0.5 + 3 * 0.25 = 1.25 beats and is played twice, then E4 adds 1 and the two F4 add 2, giving
// 5.5.
TEST(SoundParser, ExpandsNestedRepeatsTouchingNotes) {
    auto def = Parse(HEADER + "channel a lead\n [C4 8 [D4 16]3]2 E4 4 [F4] \nend\n");
    std::vector<int> midi;
    for (const auto& n : def.Channels[0].Notes) midi.push_back(n.Midi);
    std::vector<int> expect = {60, 62, 62, 62, 60, 62, 62, 62, 64, 65, 65};
    EXPECT_EQ(midi, expect);
    EXPECT_DOUBLE_EQ(def.Channels[0].LengthBeats, 2 * (0.5 + 3 * 0.25) + 1.0 + 2.0);
}

// The library's patch takes index 0 and the one defined here index 1. An @ word changes the patch
// for the notes after it, so the three notes use 0, 1 and 0. In the lowpass curve the bare 800 is
// the first point, and 0.1:200 is a point at time 0.1.
TEST(SoundParser, PatchSwitchInheritanceAndLibrary) {
    auto def = Parse(
        "use small\n"
        "patch hard from soft\n"
        "  wave saw\n"
        "  lowpass 800 0.1:200\n"
        "end\n"
        "channel a soft\n C4 4 @hard D4 @soft E4\nend\n");
    ASSERT_EQ(def.Patches.size(), 2u);
    const Patch& hard = def.Patches[1];
    EXPECT_EQ(hard.Shape, Wave::Saw);
    EXPECT_DOUBLE_EQ(hard.Release, 0.2);  // inherited from the library patch
    ASSERT_EQ(hard.LowpassCurve.size(), 2u);
    EXPECT_DOUBLE_EQ(hard.LowpassCurve[0].Value, 800);
    EXPECT_DOUBLE_EQ(hard.LowpassCurve[1].Time, 0.1);
    const auto& n = def.Channels[0].Notes;
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0].PatchIndex, 0);
    EXPECT_EQ(n[1].PatchIndex, 1);
    EXPECT_EQ(n[2].PatchIndex, 0);
}

// A # inside a word is a sharp, while a word that begins with # turns the rest of the line into a
// comment. D4 is therefore never read.
TEST(SoundParser, SharpsAreNotCommentsButHashWordsAre) {
    auto def = Parse(HEADER + "channel a lead # the tune\n C#4 4 # D4 4\nend\n");
    ASSERT_EQ(def.Channels[0].Notes.size(), 1u);
    EXPECT_EQ(def.Channels[0].Notes[0].Midi, 61);
}

// Two bars of three beats make 6. The dotted half fills the first and three quarters fill the
// second, so the bar lines fall at beats 0, 3 and 6. The rejected forms are the "bar" and "loop
// length" rows of the error table.
TEST(SoundParser, LoopChannelsMustFillTheLoopAndBarLinesMustFallOnBars) {
    auto def = Parse(HEADER + "loop 2\nmeter 3\nchannel a lead\n | C4 2. | [D4 4]3 |\nend\n");
    EXPECT_TRUE(def.IsLoop());
    EXPECT_DOUBLE_EQ(def.Channels[0].LengthBeats, 6.0);
}

// Line counts from 1 and includes the HEADER lines when Text begins with them. Fragment needs to
// be only part of the message, so wording around it may change.
struct ParseErrorCase {
    const char* Label;
    std::string Text;
    int Line;
    const char* Fragment;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const ParseErrorCase& c, std::ostream* os) {
    *os << c.Label;
}

class SoundParserErrors : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(SoundParserErrors, NameFileLineAndProblem) {
    const auto& c = GetParam();
    try {
        Parse(c.Text);
        FAIL() << "no error for " << c.Label;
    } catch (const SoundParseError& e) {
        std::string what = e.what();
        EXPECT_EQ(e.Line(), c.Line) << what;
        EXPECT_NE(what.find(c.Fragment), std::string::npos) << what;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with "file:line: ".
        EXPECT_EQ(what.rfind(e.File() + ":" + std::to_string(c.Line) + ": ", 0), 0u) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundParserErrors,
    ::testing::Values(
        ParseErrorCase{"keyword", "tempo 100\nspeed 4\n", 2, "unknown keyword 'speed'"},
        ParseErrorCase{"note", HEADER + "channel a lead\n C4 4\n H4 4\nend\n", 7, "unknown note 'H4'"},
        ParseErrorCase{"octave", HEADER + "channel a lead\n C10 4\nend\n", 6, "unknown note 'C10'"},
        ParseErrorCase{"length", HEADER + "channel a lead\n C4 3\nend\n", 6, "unknown length '3'"},
        ParseErrorCase{"lone length", HEADER + "channel a lead\n 8 C4\nend\n", 6, "length '8' with no note"},
        ParseErrorCase{"bar", HEADER + "channel a lead\n C4 4 C4 8 | C4\nend\n", 6,
                       "bar line 1.5 beats into"},
        ParseErrorCase{"open bracket", HEADER + "channel a lead\n C4 4\n [ D4 8\nend\n", 7,
                       "'[' is never closed"},
        ParseErrorCase{"close bracket", HEADER + "channel a lead\n C4 4 ]2\nend\n", 6, "']' without"},
        ParseErrorCase{"channel patch", HEADER + "channel a lade\n C4\nend\n", 5, "unknown patch 'lade'"},
        ParseErrorCase{"switch patch", HEADER + "channel a lead\n C4 @drum C4\nend\n", 6,
                       "unknown patch 'drum'"},
        ParseErrorCase{"loop length", HEADER + "loop 1\nchannel a lead\n C4 2\nend\n", 6,
                       "lasts 2 beats but the loop is 4"},
        ParseErrorCase{"no end", "patch lead\n wave saw\n", 1, "patch 'lead' has no 'end'"},
        ParseErrorCase{"channel no end", HEADER + "channel a lead\n C4 4\n", 5, "channel 'a' has no 'end'"},
        ParseErrorCase{"tie", HEADER + "channel a lead\n _ 4 C4\nend\n", 6, "tie '_' with no note"},
        ParseErrorCase{"range", "patch p\n adsr 0 0 1.5 0\nend\n", 2, "sustain 1.5 is outside 0 to 1"},
        ParseErrorCase{"number", "tempo fast\n", 1, "'fast' is not a number"},
        ParseErrorCase{"wave", "patch p\n wave organ\nend\n", 2, "unknown wave 'organ'"},
        ParseErrorCase{"twice", HEADER + "patch lead\nend\n", 5, "defined twice"},
        ParseErrorCase{"silent", HEADER, 1, "no channel"},
        ParseErrorCase{"rests only", HEADER + "channel a lead\n r 1\nend\n", 1, "no notes"},
        ParseErrorCase{"missing library", "use nowhere\n", 1, "cannot read patch library"},
        ParseErrorCase{"fractional meter", "meter 3.5\n", 1, "meter must be a whole number"},
        ParseErrorCase{"huge repeat", HEADER + "channel a lead\n [C4 4]99999999999\nend\n", 6,
                       "repeat count must be 1 to 256"},
        ParseErrorCase{"huge length", HEADER + "channel a lead\n C4 99999999999\nend\n", 6, "unknown length"},
        ParseErrorCase{"too long",
                       "tempo 20\nloop 512\n" + HEADER.substr(10) + "channel a lead\n [[C4 1]256]2\nend\n", 6,
                       "at most 120 s"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "lone length" becomes
        // lone_length. Labels must remain distinct after this replacement.
        std::string name = info.param.Label;
        for (char& ch : name) {
            // The cast matters because passing a negative char to isalnum is undefined.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(SoundParser, ErrorInsideALibraryNamesTheLibraryFile) {
    try {
        Parse("use broken\n");
        FAIL() << "no error";
    } catch (const SoundParseError& e) {
        EXPECT_NE(e.File().find("broken.patch"), std::string::npos) << e.what();
        // The line is counted within the library, not in the one-line text that uses it.
        EXPECT_EQ(e.Line(), 4);
        EXPECT_NE(std::string(e.what()).find("only patches"), std::string::npos) << e.what();
    }
}

TEST(SoundParser, MissingFileIsAnErrorNamingIt) {
    try {
        SoundParser().ParseFile("no/such/se_Nothing.snd");
        FAIL() << "no error";
    } catch (const SoundParseError& e) {
        EXPECT_EQ(e.File(), "no/such/se_Nothing.snd");
        EXPECT_NE(std::string(e.what()).find("cannot read"), std::string::npos);
    }
}

TEST(SoundParser, RunawayRepeatsAreRefused) {
    // Each count is within the permitted 256, but together they ask for 256 * 256 * 256 * 2 =
    // 33,554,432 notes. Limiting single counts is therefore not enough; the parser has to refuse
    // the combined size.
    std::string text = HEADER + "channel a lead\n [[[[C4 64]256]256]256]\nend\n";
    EXPECT_THROW(Parse(text), SoundParseError);
}
