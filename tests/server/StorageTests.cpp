// The same storage and service tests against SQLite and against a private PostgreSQL cluster.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <thread>
#include <vector>

#include "server/Storage.h"
#include "tests/server/PgCluster.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/TempDir.h"

using namespace server;
using namespace server::testing;

namespace {

// Built on the first call and then shared by all tests in the process, so table contents have to
// be reset between tests.
PgCluster& Cluster() {
    static PgCluster cluster;
    return cluster;
}

struct SqliteBackend {
    static constexpr const char* NAME = "sqlite";
    TempDir dir;
    // Each call opens the same file in this backend's own directory, which lets a test close the
    // store and find its data again.
    std::unique_ptr<Storage> Open() { return OpenSqliteStorage(dir.File("cloud.sqlite"), 4); }
    // Leaves the reason empty, which SetUp's assertion relies on.
    bool Skip(std::string&) { return false; }
};

struct PostgresBackend {
    static constexpr const char* NAME = "postgres";
    // Runs once per test, because the fixture holds the backend by value. If the cluster isn't
    // ready it does nothing and leaves the verdict to SetUp.
    PostgresBackend() {
        if (!Cluster().Ready()) return;
        // Each test starts from empty tables.
        PGconn* c = PQconnectdb(Cluster().ConnInfo().c_str());
        PQclear(PQexec(c, "SET client_min_messages = warning"));
        PQclear(PQexec(c, Cluster().ResetSql().c_str()));
        PQfinish(c);
    }
    std::unique_ptr<Storage> Open() { return OpenPostgresStorage(Cluster().ConnInfo(), 4); }
    // The reason is filled in even when the result is false. SetUp thus skips when PostgreSQL is
    // absent, but fails when it is present and still reports a problem.
    bool Skip(std::string& why) {
        why = Cluster().Why();
        return Cluster().Absent();
    }
};

template <typename Backend>
class ServiceStorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (backend.Skip(why)) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
        ASSERT_TRUE(why.empty()) << why;
        store = backend.Open();
    }
    // Declared before the store so that it is destroyed after it: SQLite's directory outlives the
    // open database.
    Backend backend;
    std::unique_ptr<Storage> store;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
struct BackendNames {
    // Puts the backend's name in the test name in place of the type's index.
    template <typename T>
    static std::string GetName(int) {
        return T::NAME;
    }
};
TYPED_TEST_SUITE(ServiceStorageTest, Backends, BackendNames);

// The fixture's base depends on the template parameter, so its members are reached through
// `this->` in the typed tests.
TYPED_TEST(ServiceStorageTest, DevicesAreRegisteredOnce) {
    EXPECT_TRUE(this->store->Ping());
    EXPECT_FALSE(this->store->HasDevice("a1"));
    EXPECT_TRUE(this->store->AddDevice("a1", 10));
    EXPECT_FALSE(this->store->AddDevice("a1", 11));
    EXPECT_TRUE(this->store->HasDevice("a1"));
    // IDs are compared with regard to case: "a1" is registered, "A1" is not.
    EXPECT_FALSE(this->store->HasDevice("A1"));
    EXPECT_EQ(this->store->Count().devices, 1);
}

TYPED_TEST(ServiceStorageTest, SaveIsReplacedWholeAndKeptExactly) {
    EXPECT_FALSE(this->store->GetSave("a1"));
    // Quotes, a backslash, non-ASCII and a long run: text must come back byte for byte.
    const std::string first = "{\"name\":\"\\\"Ada\\\\\",\"town\":\"\xE9\x8D\x9B\xE5\x86\xB6\"}";
    const std::string second = "{\"filler\":\"" + std::string(300000, 'x') + "\"}";
    this->store->PutSave("a1", "hash-1", first, 100);
    // A second owner shows that replacing the save of "a1" leaves other rows alone.
    this->store->PutSave("b2", "hash-b", "{}", 100);
    auto got = this->store->GetSave("a1");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->data, first);
    EXPECT_EQ(got->passHash, "hash-1");
    this->store->PutSave("a1", "hash-2", second, 200);
    got = this->store->GetSave("a1");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->data, second);
    EXPECT_EQ(got->passHash, "hash-2");
    EXPECT_EQ(got->updatedAt, 200);
    EXPECT_EQ(this->store->GetSave("b2")->data, "{}");
    // Three writes but two owners, so the replacement added no row.
    EXPECT_EQ(this->store->Count().saves, 2);
}

TYPED_TEST(ServiceStorageTest, ReportsAreNumberedAndPurgedByAge) {
    int64_t a = this->store->AddReport({"id-a", "AnvilDeep", "0.1.0", "stuck on floor 3", "{\"x\":1}", 1000});
    int64_t b = this->store->AddReport({"id-b", "AnvilDeep", "0.1.0", "second", "", 5000});
    EXPECT_GE(a, 1);
    EXPECT_GT(b, a);
    auto got = this->store->GetReport(a);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, "id-a");
    EXPECT_EQ(got->memo, "stuck on floor 3");
    EXPECT_EQ(got->data, "{\"x\":1}");
    EXPECT_EQ(got->createdAt, 1000);
    EXPECT_FALSE(this->store->GetReport(b + 100));
    // The cutoff is exclusive: the report from 1000 goes, while the one created at exactly 5000
    // stays.
    EXPECT_EQ(this->store->PurgeReportsBefore(5000), 1);
    EXPECT_FALSE(this->store->GetReport(a));
    EXPECT_TRUE(this->store->GetReport(b));
    EXPECT_EQ(this->store->Count().reports, 1);
}

TYPED_TEST(ServiceStorageTest, ReopenedStoreKeepsWhatWasCommitted) {
    this->store->AddDevice("keep", 1);
    this->store->PutSave("keep", "h", "{\"kept\":true}", 2);
    // Destroying the store first means the next one can only read what reached the database.
    this->store.reset();
    auto again = this->backend.Open();
    EXPECT_TRUE(again->HasDevice("keep"));
    EXPECT_EQ(again->GetSave("keep")->data, "{\"kept\":true}");
}

// Eight threads write 20 times each. Every thread overwrites its own save but adds a new report
// each time, so 8 saves and 8 * 20 = 160 reports must remain.
TYPED_TEST(ServiceStorageTest, ParallelWritersLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                std::string id = "t" + std::to_string(t);
                this->store->PutSave(id, "h", "{\"n\":" + std::to_string(i) + "}", i);
                this->store->AddReport({id, "a", "v", "m", "", i});
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(this->store->Count().saves, 8);
    EXPECT_EQ(this->store->Count().reports, 160);
    // Writes within one thread are ordered, so the last value, 19, has to win for each ID.
    for (int t = 0; t < 8; ++t) EXPECT_EQ(this->store->GetSave("t" + std::to_string(t))->data, "{\"n\":19}");
}

TYPED_TEST(ServiceStorageTest, ServiceMovesASaveOverHttp) {
    ManualClock clock;
    // The server takes over the store, leaving the fixture's pointer null for the rest of the
    // test.
    LiveServer live(TestConfig(), std::move(this->store), clock.Get());
    std::string id = IdFromStartUp(live.Post("StartUp.php", StartUpBody("")).second);
    ASSERT_EQ(id.size(), 32u);
    // The save is a JSON string holding escaped JSON, outer quotes included, so the same text can
    // be sent and then expected back unchanged.
    const std::string save = R"("{\"Gold\":120,\"Deck\":[1,2,3]}")";
    EXPECT_EQ(live.Post("DataUpload.php", DataUploadBody(id, "4321", save)).second,
              R"({"statusCode":"0","result":{"id":")" + id + R"(","interval":0}})");
    EXPECT_EQ(live.Post("DataDownload.php", DataDownloadBody(id, "4321")).second,
              R"({"statusCode":"0","result":{"id":")" + id + R"(","data":)" + save + "}}");
    // One wrong digit gives status 200 in the body, with the ID and the data both blank.
    EXPECT_EQ(live.Post("DataDownload.php", DataDownloadBody(id, "4322")).second,
              R"({"statusCode":"200","result":{"id":"","data":""}})");
}

TEST(ServicePostgresTest, ConnectionsDroppedByARestartAreOpenedAgain) {
    if (Cluster().Absent()) GTEST_SKIP() << "PostgreSQL tests skipped: " << Cluster().Why();
    // A missing PostgreSQL skips the test, but one that is present and not ready fails it.
    ASSERT_TRUE(Cluster().Ready()) << Cluster().Why();
    // Constructed for its side effect too: it empties the tables, which the final count depends
    // on.
    PostgresBackend fresh;
    auto store = fresh.Open();
    store->PutSave("before", "h", "{}", 1);
    ASSERT_TRUE(Cluster().Restart());
    // Every pooled connection is stale now; each call must still go through.
    for (int i = 0; i < 8; ++i) {
        std::string id = "after" + std::to_string(i);
        EXPECT_NO_THROW(store->PutSave(id, "h", "{}", 2)) << i;
        EXPECT_TRUE(store->GetSave("before")) << i;
    }
    // The save from before the restart plus the eight written after it make nine.
    EXPECT_EQ(store->Count().saves, 9);
}

}  // namespace
