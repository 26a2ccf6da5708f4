// The application's own options: refused values say why, paths mean the folder the command was typed in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Font.h"
#include "tests/support/TempDir.h"

namespace {

// The starting status of -1 differs from the 2 expected on refusal, so a status that was left
// unset shows up.
struct Parsed {
    bool ok = false;
    int status = -1;
    std::string errors;  // what the program said on its error output
    engine::AppSettings settings;
};

// Runs only the option parsing, not the game. The settings are copied out because the application
// ends with this function. A --font option also changes the process-wide font path, which the
// fixture resets.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "anvildeep");
    std::vector<const char*> argv;
    // The pointers refer to the strings inside args, so the program name has to be inserted first
    // and args must not change afterwards.
    for (const std::string& a : args) argv.push_back(a.c_str());
    engine::Application app("anvildeep");
    Parsed parsed;
    ::testing::internal::CaptureStderr();
    parsed.ok = app.ParseSettings(static_cast<int>(argv.size()), argv.data(), &parsed.status);
    parsed.errors = ::testing::internal::GetCapturedStderr();
    parsed.settings = app.settings();
    return parsed;
}

class ApplicationOptionTest : public ::testing::Test {
  protected:
    // A value inherited from the launching shell would shift relative paths, so the tests start
    // without one.
    void SetUp() override { unsetenv(engine::Application::CALLER_DIR_VARIABLE); }
    void TearDown() override {
        unsetenv(engine::Application::CALLER_DIR_VARIABLE);
        // The font path is static state; without this reset a font chosen in one test would carry
        // over into the next.
        engine::Font::SetFontPath("");
    }
};

// A refusal means three things together: parsing fails, the status is 2, and the message names the
// option or the rejected text.
TEST_F(ApplicationOptionTest, NumbersThatNeverEndOrDoNotFitAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // part of the message
    };
    // 1e309 is beyond the largest double and would turn into infinity. 18446744073709551616 is
    // 2^64, one more than a 64-bit seed can hold. The signed, spaced and hexadecimal seeds are
    // forms that the C library's number parsers can accept, so they check that plain digits are
    // required.
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds needs a finite number"},
        {{"--seconds", "inf"}, "--seconds needs a finite number"},
        {{"--seconds", "-inf"}, "--seconds needs a finite number"},
        {{"--seconds", "1e309"}, "--seconds needs a finite number"},
        {{"--seconds", "-1"}, "--seconds needs a finite number"},
        {{"--seconds=abc"}, "'abc'"},
        {{"--screenshot", "x.png", "--screenshot-at", "nan"}, "--screenshot-at needs a finite number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "99999999999999999999999"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "+5"}, "--seed needs a whole number"},
        {{"--seed", " 5"}, "--seed needs a whole number"},
        {{"--seed", "0x10"}, "--seed needs a whole number"},
    };
    for (const Case& c : cases) {
        // Adds the rejected value to a failure message, as the cases share the same checks.
        SCOPED_TRACE(c.args.back());
        Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.status, 2);
        EXPECT_NE(parsed.errors.find(c.said), std::string::npos) << parsed.errors;
    }
}

TEST_F(ApplicationOptionTest, NumbersInRangeAreTaken) {
    Parsed parsed = Parse({"--seconds", "2.5", "--seed", "18446744073709551615"});
    ASSERT_TRUE(parsed.ok) << parsed.errors;
    EXPECT_EQ(parsed.settings.seconds, 2.5);
    // This is 2^64 - 1, the largest seed. A double cannot hold it exactly, so the check would fail
    // if the seed passed through one.
    EXPECT_EQ(parsed.settings.seed, 18446744073709551615ull);
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors;
}

// The path is checked while options are parsed, so a long run cannot end with its picture lost.
TEST_F(ApplicationOptionTest, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheRun) {
    TempDir dir;
    struct Case {
        std::string path;
        std::string said;
    };
    const Case cases[] = {
        {dir.File("no/such/folder/shot.png"), "does not exist"},
        {dir.path(), "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Parsed parsed = Parse({"--headless", "--screenshot", c.path});
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.status, 2);
        EXPECT_NE(parsed.errors.find("--screenshot: "), std::string::npos) << parsed.errors;
        EXPECT_NE(parsed.errors.find(c.said), std::string::npos) << parsed.errors;
    }
    // The file does not exist yet, and that is fine: its folder does.
    EXPECT_TRUE(Parse({"--screenshot", dir.File("shot.png")}).ok);
}

// Unlike a bad screenshot path, a bad font is a warning: parsing succeeds, the message quotes the
// path, and the shipped font stays in use.
TEST_F(ApplicationOptionTest, AFontThatCannotBeReadIsSaidAndTheShippedOneStays) {
    TempDir dir;
    // Read before a --font option is parsed, so this is the shipped font that later lookups are
    // compared with.
    std::string shipped = engine::Font::FindFontPath(nullptr);
    ASSERT_FALSE(shipped.empty()) << "the build machine has the shipped font";
    // The second path exists but is a folder, so checking for existence alone would not be enough.
    for (const std::string& font : {dir.File("missing.ttf"), dir.path()}) {
        SCOPED_TRACE(font);
        Parsed parsed = Parse({"--font", font});
        EXPECT_TRUE(parsed.ok) << "the game still starts";
        EXPECT_NE(parsed.errors.find("--font: '" + font + "' cannot be read; the shipped font is used"),
                  std::string::npos)
            << parsed.errors;
        EXPECT_EQ(engine::Font::FindFontPath(nullptr), shipped);
    }
    // A readable file is taken as given.
    Parsed parsed = Parse({"--font", shipped});
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors;
    EXPECT_EQ(engine::Font::FindFontPath(nullptr), shipped);
}

TEST_F(ApplicationOptionTest, AFileThatIsNoFontFallsBackToTheShippedFace) {
    TempDir dir;
    std::ofstream(dir.File("notes.ttf")) << "not a font at all";
    // Parsing checks that the file can be read, not that it is a font, so this is accepted. The
    // fallback happens later, when the default font is loaded.
    Parsed parsed = Parse({"--font", dir.File("notes.ttf")});
    ASSERT_TRUE(parsed.ok);
    engine::Font* font = engine::Font::Default();
    EXPECT_NE(font, nullptr) << "text stays visible";
}

// The launcher passes the caller's folder in an environment variable, and relative paths are
// joined to it. The test covers both the parsed options and CallerPath itself.
TEST_F(ApplicationOptionTest, RelativePathsMeanTheFolderTheCommandWasTypedIn) {
    TempDir typedIn;
    // The screenshot folder must exist or parsing would refuse the path. The data folder "store"
    // is not created, as a missing one is accepted. One byte is enough for the font because just
    // its readability is checked here.
    std::filesystem::create_directories(typedIn.File("shots"));
    std::ofstream(typedIn.File("face.ttf")) << "x";
    setenv(engine::Application::CALLER_DIR_VARIABLE, typedIn.path().c_str(), 1);
    Parsed parsed = Parse({"--data-dir", "store", "--screenshot", "shots/a.png", "--font", "face.ttf"});
    ASSERT_TRUE(parsed.ok) << parsed.errors;
    EXPECT_EQ(parsed.settings.dataDir, typedIn.File("store"));
    EXPECT_EQ(parsed.settings.screenshotPath, typedIn.File("shots/a.png"));
    EXPECT_EQ(engine::Font::FindFontPath(nullptr), typedIn.File("face.ttf"));
    EXPECT_EQ(engine::Application::CallerPath("/abs/path"), "/abs/path") << "absolute paths stay";
    // The ".." is resolved, so the result is the parent folder plus "up", with no dots left in it.
    EXPECT_EQ(engine::Application::CallerPath("../up"),
              (std::filesystem::path(typedIn.path()).parent_path() / "up").string());

    unsetenv(engine::Application::CALLER_DIR_VARIABLE);
    EXPECT_EQ(engine::Application::CallerPath("store"), "store") << "without a launcher: as given";
}

// This needs Run instead of the Parse helper, because the missing display shows up when the game
// starts, not while options are read.
TEST_F(ApplicationOptionTest, TheWindowedGameWithoutADisplaySaysSoAndSuggestsHeadless) {
    TempDir data;
    // SDL_VIDEODRIVER goes too, since it could select a driver that works without a display.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
    // The time limit ends the run after 5 s if it starts after all, and the data goes to a
    // temporary folder.
    const std::vector<std::string> args{"anvildeep", "--seconds", "5", "--data-dir", data.path()};
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    engine::Application app("anvildeep");
    bool setupRan = false;
    ::testing::internal::CaptureStderr();
    const int status =
        app.Run(static_cast<int>(argv.size()), argv.data(), [&](engine::Application&) { setupRan = true; });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    // Setup must not have been called: the display is checked before game code runs.
    EXPECT_FALSE(setupRan) << "no game runs without a window to show it";
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}

}  // namespace
