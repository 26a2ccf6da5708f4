/*
 * Checks how Debug hands log calls to its listeners: the type and stack they get, removal by
 * token, muting, and logging from inside a listener. The listeners write into local variables of
 * the test, which are compared after the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

using namespace engine;

TEST(DebugTest, ListenersReceiveMessageTypeAndStackForErrors) {
    Debug::SetConsoleEnabled(false);
    struct Seen {
        std::string message, stack;
        LogType type;
    };
    std::vector<Seen> seen;
    int token = Debug::AddListener([&](const std::string& m, const std::string& s, LogType t) {
        seen.push_back({m, s, t});
    });
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // Has to stop the test if it fails, since the lines below index all three entries.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, LogType::Log);
    EXPECT_EQ(seen[1].type, LogType::Warning);
    EXPECT_EQ(seen[2].type, LogType::Error);
    EXPECT_EQ(seen[2].message, "broken");
    EXPECT_TRUE(seen[0].stack.empty());
    EXPECT_FALSE(seen[2].stack.empty());
    EXPECT_STREQ(ToString(LogType::Exception), "Exception");
    EXPECT_STREQ(ToString(LogType::Error), "Error");

    Debug::RemoveListener(token);
    Debug::Log("unheard");
    EXPECT_EQ(seen.size(), 3u);
    Debug::SetConsoleEnabled(true);
}

TEST(DebugTest, DisabledLoggerRaisesNothingAndARecursiveListenerDoesNotLoop) {
    Debug::SetConsoleEnabled(false);
    int calls = 0;
    Debug::AddListener([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // Would call this same listener again if nested messages were delivered; the count of 1
        // below shows that they are not.
        Debug::Log("from inside a listener");
    });
    // Silences the listeners as well, unlike the console switch, which is already off here.
    Debug::SetLogEnabled(false);
    Debug::Log("muted");
    EXPECT_EQ(calls, 0);
    Debug::SetLogEnabled(true);
    Debug::Log("heard");
    EXPECT_EQ(calls, 1);
    Debug::ClearListeners();
    Debug::SetConsoleEnabled(true);
}

TEST(DebugTest, DebugBuildFlagMatchesTheBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds are not tested";
#else
    EXPECT_TRUE(Debug::IsDebugBuild());  // the test builds are debug builds
#endif
}
