/*
 * Checks settings parsing, start-up validation and the admin commands by calling them in-process,
 * without a running server. The parsing tests write a small settings file into a scratch folder,
 * load it into a fresh Config and inspect either the filled fields or the returned error text.
 * Validation starts from one acceptable Config and spoils a single setting at a time. The admin
 * test fills a SQLite store with reports of known age, then compares exit codes, printed text and
 * the remaining counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/Admin.h"
#include "server/Config.h"
#include "server/Storage.h"
#include "tests/support/TempDir.h"

using namespace server;

namespace {

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before LoadConfig opens it. Each call truncates the same file.
std::string Write(const TempDir& dir, const std::string& text) {
    std::string path = dir.File("service.conf");
    std::ofstream(path) << text;
    return path;
}

TEST(ServiceConfigTest, ReadsSettingsAndResolvesTheDataFolderBesideTheFile) {
    TempDir dir;
    Config c;
    // The text mixes a whole-line comment, an indented name, an equals sign without spaces and a
    // trailing comment, so "abc" must come out without the comment or its leading space.
    auto err = LoadConfig(Write(dir, "# comment\nport = 9000\n  key=abc # trailing\ndata_dir = store\n"
                                     "report_download = on\nuploads_per_minute = 0\npass_base_wait = 1.5\n"),
                          c);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(c.port, 9000);
    EXPECT_EQ(c.key, "abc");
    EXPECT_EQ(c.dataDir, dir.File("store"));
    EXPECT_TRUE(c.reportDownload);
    EXPECT_EQ(c.uploadsPerMinute, 0);
    EXPECT_EQ(c.passBaseWait, 1.5);
}

TEST(ServiceConfigTest, MistakesNameTheLineButNeverTheValue) {
    TempDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {"prot = 1\n", "service.conf:1: unknown setting \"prot\""},
        {"\n\nport = eighty\n", "service.conf:3: setting \"port\": value not understood"},
        {"threads = 4x\n", "service.conf:1: setting \"threads\": value not understood"},
        {"report_download = maybe-s3cret\n", "service.conf:1: setting \"report_download\": value not understood"},
        {"just words\n", "service.conf:1: expected name = value"},
    };
    for (const auto& [text, message] : cases) {
        Config c;
        auto err = LoadConfig(Write(dir, text), c);
        ASSERT_TRUE(err) << text;
        // A substring search is used because the expected text leaves out the scratch folder's
        // path.
        EXPECT_NE(err->find(message), std::string::npos) << *err;
        EXPECT_EQ(err->find("s3cret"), std::string::npos);
    }
    Config c;
    EXPECT_TRUE(LoadConfig(dir.File("absent.conf"), c));
}

TEST(ServiceConfigTest, EnvironmentOverridesTheFileForSecrets) {
    TempDir dir;
    setenv("ANVILDEEP_SERVICE_KEY", "from-env", 1);
    setenv("ANVILDEEP_SERVICE_PEPPER", "pepper-from-the-environment", 1);
    Config c;
    auto err = LoadConfig(Write(dir, "key = from-file\npepper = file-pepper-long-enough\n"), c);
    // Unset before the assertion: a failing ASSERT leaves the test at once, and the variables
    // would then override settings in later tests of this process.
    unsetenv("ANVILDEEP_SERVICE_KEY");
    unsetenv("ANVILDEEP_SERVICE_PEPPER");
    ASSERT_FALSE(err);
    EXPECT_EQ(c.key, "from-env");
    EXPECT_EQ(c.pepper, "pepper-from-the-environment");
}

TEST(ServiceConfigTest, ServiceWillNotStartWithoutItsSecretsOrWithNonsense) {
    Config good;
    good.key = "k";
    good.pepper = "0123456789abcdef";
    EXPECT_FALSE(CheckConfig(good));
    // Works on a copy of the good settings and yields true when they are refused, so each refusal
    // below comes from the one change made.
    auto with = [&](auto change) {
        Config c = good;
        change(c);
        return CheckConfig(c).has_value();
    };
    EXPECT_TRUE(with([](Config& c) { c.key.clear(); }));
    EXPECT_TRUE(with([](Config& c) { c.pepper = "short"; }));
    EXPECT_TRUE(with([](Config& c) { c.storage = "files"; }));
    EXPECT_TRUE(with([](Config& c) { c.storage = "postgres"; }));
    EXPECT_TRUE(with([](Config& c) { c.threads = 0; }));
    // Equal values are already refused.
    EXPECT_TRUE(with([](Config& c) { c.passForgetAfter = c.passMaxWait; }));
    EXPECT_FALSE(with([](Config& c) { c.storage = "postgres", c.postgres = "host=/tmp"; }));
}

TEST(ServiceAdminTest, CountsAndPurgesReportsOlderThanTheGivenDays) {
    TempDir dir;
    auto store = OpenSqliteStorage(dir.File("cloud.sqlite"), 1);
    const int64_t now = 1'700'000'000, day = 86400;
    store->AddDevice("d1", now);
    store->PutSave("d1", "h", "{}", now);
    // With a 30-day limit the cutoff falls between the two reports, 40 and 10 days old, so exactly
    // one may go.
    store->AddReport({"d1", "a", "v", "old", "", now - 40 * day});
    store->AddReport({"d1", "a", "v", "recent", "", now - 10 * day});
    std::ostringstream out, err;
    EXPECT_EQ(RunAdmin(*store, {"count"}, now, out, err), 0);
    EXPECT_EQ(out.str(), "devices 1\nsaves 1\nreports 2\n");
    out.str("");
    EXPECT_EQ(RunAdmin(*store, {"purge-reports", "--older-than", "30"}, now, out, err), 0);
    EXPECT_EQ(out.str(), "purged 1 reports\n");
    EXPECT_EQ(store->Count().reports, 1);
    // Covers no command, a missing option, a negative number, a number with a trailing letter and
    // an unknown command. Each must return 2 and leave the remaining report in place.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {}, {"purge-reports"}, {"purge-reports", "--older-than", "-1"}, {"purge-reports", "--older-than", "3d"}, {"drop"}}) {
        EXPECT_EQ(RunAdmin(*store, bad, now, out, err), 2);
    }
    EXPECT_EQ(store->Count().reports, 1);
}

}  // namespace
