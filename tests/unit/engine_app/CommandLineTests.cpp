/*
 * These tests cover the option parser: declared options are added first, then arguments are
 * parsed, then values are read by name. Parsing checks the shape of the arguments, while turning
 * text into a number waits until the value is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

using engine::CommandLine;

namespace {

// The second field is the placeholder that the help shows after the option name, such as S in
// "--seconds S".
CommandLine Standard() {
    CommandLine cl;
    cl.Add({"headless", "", "run without a window"});
    cl.Add({"seconds", "S", "stop after S seconds"});
    cl.Add({"lang", "ja|en", "language"});
    return cl;
}

TEST(CommandLineTest, ParsesFlagsAndValuesInBothSpellings) {
    CommandLine cl = Standard();
    std::string error;
    ASSERT_TRUE(cl.Parse(std::vector<std::string>{"--headless", "--seconds", "2.5", "--lang=ja"}, &error))
        << error;
    EXPECT_TRUE(cl.Has("headless"));
    EXPECT_EQ(cl.GetNumber("seconds"), 2.5);
    EXPECT_EQ(cl.Get("lang"), "ja");
    // Asking for an undeclared name is allowed: it counts as absent and yields the fallback.
    EXPECT_FALSE(cl.Has("missing"));
    EXPECT_EQ(cl.Get("missing", "fallback"), "fallback");
}

TEST(CommandLineTest, RefusesBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds"}, "needs a value"},
        {{"--headless=yes"}, "takes no value"},
        {{"stray"}, "unexpected argument 'stray'"},
    };
    for (const Case& c : cases) {
        // A fresh parser for each case keeps one refusal from affecting the next.
        CommandLine cl = Standard();
        std::string error;
        EXPECT_FALSE(cl.Parse(c.args, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(CommandLineTest, NonNumericValueIsNotANumber) {
    CommandLine cl = Standard();
    // Parsing succeeds because "2s" is a value like any other. GetNumber then rejects the whole
    // text instead of returning 2, so callers must handle an empty result.
    ASSERT_TRUE(cl.Parse(std::vector<std::string>{"--seconds", "2s"}, nullptr));
    EXPECT_FALSE(cl.GetNumber("seconds").has_value());
}

TEST(CommandLineTest, HelpListsEveryOptionWithItsValue) {
    std::string help = Standard().HelpText("game");
    EXPECT_NE(help.find("Usage: game [options]"), std::string::npos);
    EXPECT_NE(help.find("--headless"), std::string::npos);
    EXPECT_NE(help.find("--seconds S"), std::string::npos);
    EXPECT_NE(help.find("--lang ja|en"), std::string::npos);
    EXPECT_NE(help.find("stop after S seconds"), std::string::npos);
}

}  // namespace
