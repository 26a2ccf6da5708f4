/*
 * Runs the built sound tool as a separate process and judges it by exit status, printed text and
 * the files it leaves. Test bodies build an argument string, SoundBuild runs it through the shell,
 * and ReadAll fetches the output for comparison. Results go below a temporary folder owned by the
 * fixture. The statuses expected are 0 for success, 1 for bad input and 2 for wrong usage.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string FIXTURES = std::string(TEST_SOURCE_DIR) + "/unit/sound/fixtures";

struct ToolRun {
    // Stays -1 when the pipe cannot be opened, and is also -1 when the process did not exit
    // normally, so neither can pass for a real exit code.
    int Status = -1;
    std::string Output;
};

// Runs the tool with stderr folded into the captured output.
ToolRun SoundBuild(const std::string& args) {
    ToolRun run;
    // Quotes let the tool's path contain spaces. Leak detection is off for this process so that a
    // leak report cannot alter its status or output.
    std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 '") + SOUND_BUILD_EXE + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
    int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened reads as an empty string, so callers must rule that out before
// comparing two results.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SoundBuildCli : public ::testing::Test {
  protected:
    void SetUp() override {
        _out = fs::path(_temp.path()) / "out";
    }
    TempDir _temp;
    // Only builds the arguments; nothing runs until the string is passed to SoundBuild.
    std::string Render(const std::string& dir, const std::string& file) {
        return "render --out '" + (_out / dir).string() + "' --patches '" + FIXTURES + "/patches' '" +
               FIXTURES + "/se/" + file + "'";
    }
    fs::path _out;
};

}  // namespace

TEST_F(SoundBuildCli, RenderWritesTheSameBytesEveryTime) {
    ToolRun first = SoundBuild(Render("a", "se_Blip.snd"));
    ToolRun second = SoundBuild(Render("b", "se_Blip.snd"));
    ASSERT_EQ(first.Status, 0) << first.Output;
    ASSERT_EQ(second.Status, 0) << second.Output;
    std::string a = ReadAll(_out / "a" / "se_Blip.wav");
    // A plain WAV header takes 44 bytes, so a larger file holds samples too. This also stops two
    // missing files from comparing as equal.
    ASSERT_GT(a.size(), 44u);
    EXPECT_EQ(a.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(a, ReadAll(_out / "b" / "se_Blip.wav"));
    EXPECT_FALSE(fs::exists(_out / "a" / "se_Blip.wav.part"));
}

TEST_F(SoundBuildCli, BrokenDefinitionFailsWithFileAndLineAndWritesNothing) {
    ToolRun run = SoundBuild(Render("c", "se_Broken.snd"));
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("se_Broken.snd:6: bar line"), std::string::npos) << run.Output;
    EXPECT_FALSE(fs::exists(_out / "c" / "se_Broken.wav"));
}

TEST_F(SoundBuildCli, ReportMeasuresBuiltClipsAndRejectsBadFiles) {
    ASSERT_EQ(SoundBuild(Render("d", "se_Blip.snd")).Status, 0);
    ToolRun report = SoundBuild("report '" + (_out / "d" / "se_Blip.wav").string() + "'");
    EXPECT_EQ(report.Status, 0) << report.Output;
    EXPECT_NE(report.Output.find("se_Blip"), std::string::npos) << report.Output;
    EXPECT_NE(report.Output.find("-16.0"), std::string::npos) << "levelled to the target: " << report.Output;

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(_out / "d" / "junk.wav") << "not audio";
    ToolRun bad = SoundBuild("report '" + (_out / "d" / "junk.wav").string() + "'");
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Output.find("not a WAV file"), std::string::npos) << bad.Output;
}

TEST_F(SoundBuildCli, PictureIsAPng) {
    fs::create_directories(_out);
    fs::path png = _out / "blip.png";
    ToolRun run = SoundBuild("picture --patches '" + FIXTURES + "/patches' '" + FIXTURES + "/se/se_Blip.snd' '" +
                         png.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(ReadAll(png).compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
}

TEST_F(SoundBuildCli, UnknownModeOrMissingArgumentsShowUsage) {
    // In turn: no mode, an unknown mode, render without --out, and --out without its value.
    for (const char* args : {"", "play x.snd", "render x.snd", "render --out"}) {
        ToolRun run = SoundBuild(args);
        EXPECT_EQ(run.Status, 2) << args;
        EXPECT_NE(run.Output.find("usage:"), std::string::npos) << args;
    }
}
