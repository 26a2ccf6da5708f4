// Wrong pass codes are held to a budget; the owner gets in once the wait is over.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "server/Throttle.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/TempDir.h"

using namespace server;
using namespace server::testing;

namespace {

struct Outcome {
    std::string status;
    int interval = 0;
};

Outcome Read(const std::string& answer) {
    auto doc = nlohmann::json::parse(answer);
    Outcome o{doc["statusCode"].get<std::string>()};
    if (doc["result"].contains("interval")) o.interval = doc["result"]["interval"].get<int>();
    return o;
}

class ServiceBruteForceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        live = std::make_unique<LiveServer>(cfg, OpenSqliteStorage(dir.File("cloud.sqlite"), 2), clock.Get());
        id = IdFromStartUp(live->Post("StartUp.php", StartUpBody("")).second);
        ASSERT_FALSE(id.empty());
        ASSERT_EQ(Read(live->Post("DataUpload.php", DataUploadBody(id, "7351", R"("{\"Gold\":5}")")).second).status, "0");
    }
    Outcome Try(const std::string& pass) { return Read(live->Post("DataDownload.php", DataDownloadBody(id, pass)).second); }

    Config cfg = TestConfig();
    TempDir dir;
    ManualClock clock;
    std::unique_ptr<LiveServer> live;
    std::string id;
};

TEST_F(ServiceBruteForceTest, TenThousandWrongCodesGetOnlyTheFreeTries) {
    int checked = 0, waits = 0;
    for (int i = 0; i < 10000; ++i) {
        char pass[8];
        std::snprintf(pass, sizeof pass, "%04d", i == 7351 ? 0 : i);
        Outcome o = Try(pass);
        if (o.status == "200") ++checked;
        else if (o.status == "300" && o.interval > 0) ++waits;
        else ADD_FAILURE() << "unexpected answer " << o.status << " at " << i;
    }
    EXPECT_EQ(checked, cfg.passFreePerId);
    EXPECT_EQ(waits, 10000 - cfg.passFreePerId);

    // While the wait runs even the right code is turned away, or waiting would be optional.
    Outcome held = Try("7351");
    EXPECT_EQ(held.status, "300");
    ASSERT_GT(held.interval, 0);
    clock.Advance(held.interval);
    EXPECT_EQ(Try("7351").status, "0");
    // The right code cleared the ID's record: one slip afterwards costs no wait.
    EXPECT_EQ(Try("0000").status, "200");
    EXPECT_EQ(Try("7351").status, "0");
}

TEST_F(ServiceBruteForceTest, PatientAttackerIsHeldToTheBudgetForADay) {
    // He waits out every interval exactly and guesses again, for 24 hours.
    const double day = 86400;
    double start = clock.now;
    int guesses = 0;
    for (int i = 0; clock.now - start < day && i < 100000; ++i) {
        Outcome o = Try(std::to_string(1000 + i % 5000));
        if (o.status == "300") clock.Advance(o.interval);
        else if (o.status == "200") ++guesses;
        else FAIL() << "unexpected answer " << o.status;
    }
    // The free tries, the doubling waits up to the cap, then one guess per cap.
    int doublings = static_cast<int>(std::ceil(std::log2(cfg.passMaxWait / cfg.passBaseWait)));
    int budget = cfg.passFreePerId + doublings + static_cast<int>(day / cfg.passMaxWait) + 1;
    EXPECT_LE(guesses, budget);
    EXPECT_GE(guesses, cfg.passFreePerId + static_cast<int>(day / cfg.passMaxWait) - doublings);
}

TEST(ServiceAddressThrottleTest, GuessesSpreadOverManyIdsAreHeldPerAddress) {
    TempDir dir;
    ManualClock clock;
    Config cfg = TestConfig();
    Service svc(cfg, OpenSqliteStorage(dir.File("cloud.sqlite"), 2), clock.Get());
    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        std::string id = std::string(28, 'a') + std::to_string(1000 + i);
        if (Read(svc.Handle(Endpoint::DataDownload, DataDownloadBody(id, "1234"), "10.1.1.1")).status == "200") ++checked;
    }
    EXPECT_EQ(checked, cfg.passFreePerAddress);
    // Another address is not held back by his guesses, nor by its own right answers.
    std::string id = IdFromStartUp(svc.Handle(Endpoint::StartUp, StartUpBody(""), "10.2.2.2"));
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(Read(svc.Handle(Endpoint::DataUpload, DataUploadBody(id, "2468", R"("{}")"), "10.2.2.2")).status, "0");
    for (int i = 0; i < 3 * cfg.passFreePerAddress; ++i)
        ASSERT_EQ(Read(svc.Handle(Endpoint::DataDownload, DataDownloadBody(id, "2468"), "10.2.2.2")).status, "0") << i;
    EXPECT_EQ(Read(svc.Handle(Endpoint::DataDownload, DataDownloadBody("bbbb", "1234"), "10.2.2.2")).status, "200");
}

TEST(ServiceFailureThrottleTest, WaitsDoubleUpToTheCapAndAreForgotten) {
    double now = 0;
    FailureThrottle t({3, 2, 16, 100}, [&] { return now; });
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(t.Begin("k"));
    EXPECT_EQ(t.Wait("k"), 0);
    const double expected[] = {2, 4, 8, 16, 16};
    for (double w : expected) {
        EXPECT_TRUE(t.Begin("k"));
        EXPECT_EQ(t.Wait("k"), w);
        EXPECT_FALSE(t.Begin("k"));
        now += w;
    }
    EXPECT_EQ(t.Wait("other"), 0);
    // Quiet for longer than the forget time: a fresh start.
    now += 101;
    EXPECT_TRUE(t.Begin("k"));
    EXPECT_EQ(t.Wait("k"), 0);
    t.Succeeded("k");
    EXPECT_TRUE(t.Begin("k"));
    EXPECT_TRUE(t.Begin("k"));
    EXPECT_EQ(t.Wait("k"), 0);
}

TEST(ServiceFailureThrottleTest, FailuresCountedAfterwardsEarnTheSameWaits) {
    double now = 0;
    FailureThrottle t({3, 2, 16, 100}, [&] { return now; });
    t.Failed("shared");
    t.Failed("shared");
    EXPECT_EQ(t.Wait("shared"), 0);
    t.Failed("shared");
    EXPECT_EQ(t.Wait("shared"), 2);
    // Failures that were in flight while the wait began still lengthen it, never shorten it.
    t.Failed("shared");
    EXPECT_EQ(t.Wait("shared"), 4);
    now += 1;
    t.Failed("shared");
    EXPECT_EQ(t.Wait("shared"), 8);
    EXPECT_FALSE(t.Begin("shared"));
}

TEST(ServiceRateLimiterTest, RefillsAtTheRateAndZeroMeansUnlimited) {
    double now = 0;
    RateLimiter r(6, [&] { return now; });  // one every 10 s, bursts of 6
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.Take("a"), 0);
    EXPECT_DOUBLE_EQ(r.Take("a"), 10);
    EXPECT_EQ(r.Take("b"), 0);
    now += 5;
    EXPECT_DOUBLE_EQ(r.Take("a"), 5);
    now += 5;
    EXPECT_EQ(r.Take("a"), 0);
    RateLimiter open(0, [&] { return now; });
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(open.Take("a"), 0);
}

TEST(ServiceIntervalTest, RoundsUpAndNeverZeroWhileWaiting) {
    EXPECT_EQ(IntervalSeconds(0), 0);
    EXPECT_EQ(IntervalSeconds(-3), 0);
    EXPECT_EQ(IntervalSeconds(0.01), 1);
    EXPECT_EQ(IntervalSeconds(2), 2);
    EXPECT_EQ(IntervalSeconds(59.5), 60);
    EXPECT_EQ(IntervalSeconds(1e12), 2000000000);
}

}  // namespace
