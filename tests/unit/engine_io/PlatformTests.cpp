/*
 * Checks what the platform layer tells the game about system language, network, installation
 * identifier, web addresses and data folder. The language, reachability and URL-opener hooks are
 * static state shared by the whole process, so each test that sets one puts it back to nullopt or
 * nullptr before it ends. The identifier is kept in the static Prefs store, so its test opens real
 * database files and finishes on the memory backend. Console logging is off while inputs that
 * should be refused are tried.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "engine/core/Debug.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"

using namespace engine;

namespace {

TEST(PlatformTest, LanguageOverrideWinsOverTheSystem) {
    Platform::SetLanguageOverride(true);
    EXPECT_TRUE(Platform::IsJapaneseSystem());
    Platform::SetLanguageOverride(false);
    EXPECT_FALSE(Platform::IsJapaneseSystem());
    Platform::SetLanguageOverride(std::nullopt);
    // The true answer depends on the machine, so it is read with the override cleared and then its
    // opposite is forced. That way the override differs from the system on any machine.
    const bool system = Platform::IsJapaneseSystem();
    Platform::SetLanguageOverride(!system);
    EXPECT_EQ(Platform::IsJapaneseSystem(), !system);
    Platform::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Platform::IsJapaneseSystem(), system);
}

TEST(PlatformTest, ReachabilityOverrideWinsOverTheSystem) {
    const bool system = Platform::IsInternetReachable();
    // Forcing the opposite of the real reading makes the test work with or without a network.
    Platform::SetInternetReachableOverride(!system);
    EXPECT_EQ(Platform::IsInternetReachable(), !system);
    Platform::SetInternetReachableOverride(std::nullopt);
    EXPECT_EQ(Platform::IsInternetReachable(), system);
}

TEST(PlatformTest, RecognisesJapaneseLanguageCodes) {
    struct Case {
        const char* code;
        bool japanese;
    };
    // Case is ignored and only the language part counts: "JA-jp" matches, "en_JP" does not despite
    // its region, and "jam" shows that starting with "ja" is not enough without a separator.
    const Case cases[] = {{"ja", true},  {"ja_JP", true}, {"JA-jp", true}, {"ja.UTF-8", true},
                          {"jv", false}, {"jam", false},  {"en", false},   {"en_JP", false},
                          {"j", false},  {"", false}};
    for (const Case& c : cases) EXPECT_EQ(Platform::IsJapaneseLanguageCode(c.code), c.japanese) << c.code;
}

TEST(PlatformTest, DeviceIdentifierIsMadeOnceAndKeptAcrossReopening) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    std::string error;
    ASSERT_TRUE(Prefs::OpenSqlite(file, &error)) << error;
    const std::string id = Platform::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(Prefs::GetString(Platform::DeviceIdentifierKey()), id);
    EXPECT_NE(std::string(Platform::DeviceIdentifierKey()), "UniqueID");
    EXPECT_FALSE(Prefs::HasKey("UniqueID")) << "that key belongs to the online service's answer";
    Prefs::Close();

    ASSERT_TRUE(Prefs::OpenSqlite(file, &error)) << error;
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(), id);
    Prefs::Close();

    // Another installation (another store) gets another identifier.
    ASSERT_TRUE(Prefs::OpenSqlite(dir.File("other.db"), &error)) << error;
    // This also rules out a copy cached in the process, which would return the first id here.
    EXPECT_NE(Platform::DeviceUniqueIdentifier(), id);
    Prefs::UseMemoryBackend();
}

TEST(PlatformTest, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    // The opener refers to the local vector, so it has to be removed before the test returns.
    Platform::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Debug::SetConsoleEnabled(false);
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {{"https://example.org/review", true},    {"http://example.org", true},
                          {"mailto:team@example.org", true},       {"https://", false},
                          {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
                          {"HTTPS://example.org", false},          {"https://example.org/a b", false},
                          {"https://example.org/\n--flag", false}, {"", false}};
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(Platform::OpenURL(c.url), c.accepted) << c.url;
        // A false result is not enough: a refused address must not reach the opener at all.
        EXPECT_EQ(opened.size(), c.accepted ? 1u : 0u) << c.url;
    }
    Debug::SetConsoleEnabled(true);
    Platform::SetUrlOpener(nullptr);
}

TEST(PlatformTest, DataFolderOverrideIsCreatedAndEndsWithASeparator) {
    TempDir dir;
    const std::string wanted = dir.path() + "/nested/data";
    EXPECT_EQ(Platform::UserDataDir(wanted), wanted + "/");
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(Platform::UserDataDir(wanted + "/"), wanted + "/");

    // The temporary stream closes at the end of the statement, so the file already blocks the path
    // when the folder is asked for.
    std::ofstream(dir.path() + "/plain-file") << "x";
    Debug::SetConsoleEnabled(false);
    EXPECT_EQ(Platform::UserDataDir(dir.path() + "/plain-file"), "");
    Debug::SetConsoleEnabled(true);
}

}  // namespace
