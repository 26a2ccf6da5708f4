/*
 * Starts the art builder as a separate process and judges it by what a build script can see: exit
 * status, error text and the files left behind. RunBuilder sends standard error to a file in its
 * own temporary folder and hands it back as text with the status. Each test that writes output
 * uses a second temporary folder, and fixture sources are read from the test source tree.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct BuilderRun {
    int Status = -1;
    std::string Errors;
};

// Runs the real builder binary the way the build does, capturing its exit status and error output.
BuilderRun RunBuilder(const std::string& arguments) {
    TempDir temp("art-cmd");
    const fs::path errors = temp.File("errors.txt");
    // Leak checking is off because a leak report at exit would alter both the status and the error
    // text that the tests compare.
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + ART_BUILD_BINARY + " " + arguments +
                          " 2>" + errors.string() + " >/dev/null";
    int raw = std::system(command.c_str());
    BuilderRun run;
    // std::system gives a wait status, not the exit code. A builder killed by a signal becomes -1,
    // which matches none of the expected 0, 1 or 2.
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    run.Errors = text.str();
    return run;
}

const std::string FIXTURES = std::string(TEST_SOURCE_DIR) + "/unit/art/fixtures";

}  // namespace

TEST(ArtBuildCommand, BrokenSourcesExitNonZeroNameEveryFaultAndWriteNothing) {
    TempDir temp("art-cmd-out");
    const fs::path out = temp.File("out");
    BuilderRun run = RunBuilder("--src " + FIXTURES + "/broken --out " + out.string());
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Errors.find("broken/ui/bad.art:3: sprite 'ui_bad': row 2 has 2 characters but row 1 has 3"),
              std::string::npos)
        << run.Errors;
    EXPECT_NE(
        run.Errors.find("broken/ui/bad.art:6: sprite 'ui_odd': unknown palette character 'q' at column 2"),
        std::string::npos)
        << run.Errors;
    // The test never creates this folder itself, so finding it would prove that the builder wrote
    // something.
    EXPECT_FALSE(fs::exists(out)) << "nothing may be written when a source is broken";
}

TEST(ArtBuildCommand, GoodSourcesExitZeroAndWriteTheIndex) {
    TempDir temp("art-cmd-good");
    const fs::path out = temp.File("out");
    BuilderRun run = RunBuilder("--src " + FIXTURES + "/good --out " + out.string() + " --contact " +
                                (out / "contact.png").string());
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_TRUE(fs::exists(out / "sprites.json"));
    EXPECT_TRUE(fs::exists(out / "ui.png"));
    EXPECT_TRUE(fs::exists(out / "contact.png"));
}

TEST(ArtBuildCommand, BadArgumentsExitWithUsage) {
    // In order: no arguments, an option without its value, a zoom of zero, and an unknown option.
    // All must give status 2, apart from the 1 used for broken art.
    for (const char* arguments : {"", "--src", "--src x --zoom 0 --contact y.png", "--bogus"}) {
        BuilderRun run = RunBuilder(arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_NE(run.Errors.find("usage:"), std::string::npos) << arguments;
    }
}
