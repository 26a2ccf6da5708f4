// The game's own cloud client against the real service, both ends in one process over loopback:
// what the client sends, the service understands, and what the service answers, the client reads.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "game/cloud/NetworkController.h"
#include "server/Storage.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/NetworkSettings.h"
#include "tests/support/TempDir.h"

namespace {

using game::NetworkController;

// Each test gets its own service with a database in a temporary folder, its own world and one
// client component. Requests are asynchronous, so a test sends one, calls Settle, and only then
// reads what the callback stored.
class ClientRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        engine::Prefs::UseMemoryBackend();
        const server::Config config = server::testing::TestConfig();
        live = std::make_unique<server::testing::LiveServer>(
            config, server::OpenSqliteStorage(dir.File("service.db"), 2), clock.Get());
        // The port is known only once the service runs, and the base address below is built from
        // it. A failure here skips the test body, but TearDown still runs.
        ASSERT_GT(live->Port(), 0);
        NetworkController::KEY = config.key;
        const std::string base = "http://127.0.0.1:" + std::to_string(live->Port()) + "/";
        NetworkController::LocalHost = base;
        // Both hosts get the loopback address, so whichever one the client picks, the request
        // stays on this machine.
        NetworkController::ProductionHost = base;
        network = world.CreateObject("Cloud")->AddComponent<NetworkController>();
    }
    void TearDown() override {
        // The client's objects go before the service they talk to; network must not be used after
        // this.
        world.Clear();
        live.reset();
        engine::Prefs::UseMemoryBackend();
        engine::Debug::SetConsoleEnabled(true);
    }
    // Frames until the answer is in, bounded so a fault fails instead of hanging.
    void Settle() {
        // Up to 3000 rounds of one frame and a 1 ms sleep, so a lost answer fails after roughly
        // three seconds or a little more.
        for (int i = 0; i < 3000 && network->Pending() > 0; ++i) {
            world.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(network->Pending(), 0);
    }

    // Members are destroyed in reverse order, so the folder outlives the service whose database
    // lies in it.
    TempDir dir{"cloud-round-trip"};
    server::testing::ManualClock clock;
    std::unique_ptr<server::testing::LiveServer> live;
    engine::World world;
    NetworkController* network = nullptr;
    game::testing::SavedNetworkSettings settings;
};

TEST_F(ClientRoundTrip, ASaveTravelsUpAndDownAndAReportComesBack) {
    // Nested quotes and multi-byte characters would expose any step that re-encodes the save.
    const std::string save = R"({"TeamRecord":{"Money":316,"Name":"鍛冶屋"},"PlayRecords":[1,2,3]})";

    std::string id;
    network->StartUp("", [&](int64_t code, std::shared_ptr<game::ResponseStartUp> r) {
        // This is the HTTP code; StatusCode below is the service's own result, a string in which
        // "0" means success.
        EXPECT_EQ(code, 200);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->StatusCode(), "0");
        id = r->Result().ID();
    });
    Settle();
    ASSERT_EQ(id.size(), 32u) << "128 random bits as hex";
    // The test never writes this key: the client stored the id itself on reading the answer.
    EXPECT_EQ(engine::Prefs::GetString("UniqueID", ""), id);

    std::string uploaded;
    network->DataUpload(id, "ab12", save, [&](int64_t, std::shared_ptr<game::ResponseDataUpload> r) {
        ASSERT_NE(r, nullptr);
        uploaded = r->StatusCode();
    });
    Settle();
    EXPECT_EQ(uploaded, "0");

    struct Download {
        const char* pass;
        const char* status;
        bool data;
    };
    // The wrong pass goes first, so the second round also shows that a refused download leaves the
    // save in place.
    for (const Download& d : {Download{"zz99", "200", false}, Download{"ab12", "0", true}}) {
        SCOPED_TRACE(d.pass);
        // Declared inside the loop, so the first round's answer can't pass for the second's.
        std::shared_ptr<game::ResponseDataDownload> answer;
        network->DataDownload(id, d.pass, [&](int64_t, std::shared_ptr<game::ResponseDataDownload> r) { answer = r; });
        Settle();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->StatusCode(), d.status);
        EXPECT_EQ(answer->Result().Data(), d.data ? save : std::string()) << "the save comes back byte for byte";
    }

    // Zero is a valid report number, so -1 marks a callback that never ran.
    int64_t number = -1;
    network->ReportUpload(id, "The hero froze in the Tower.", save,
                          [&](int64_t, std::shared_ptr<game::ResponseReportUpload> r) {
                              ASSERT_NE(r, nullptr);
                              EXPECT_EQ(r->StatusCode(), "0");
                              number = r->Result().ReportNo();
                          });
    Settle();
    ASSERT_GE(number, 0);
    std::shared_ptr<game::ResponseReportDownload> report;
    network->ReportDownload(static_cast<int32_t>(number),
                            [&](int64_t, std::shared_ptr<game::ResponseReportDownload> r) { report = r; });
    Settle();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->StatusCode(), "0");
    // The download request carried only the number, so the id must come from the stored report.
    EXPECT_EQ(report->Result().ID(), id);
    EXPECT_EQ(report->Result().Data(), save);
}

// The client with the wrong key is refused by the service, and is told so rather than handed data.
TEST_F(ClientRoundTrip, AClientWithTheWrongKeyIsRefused) {
    // SetUp has already given the service the right key, so only the client's side changes here.
    NetworkController::KEY = "not-the-key";
    std::shared_ptr<game::ResponseStartUp> answer;
    network->StartUp("", [&](int64_t, std::shared_ptr<game::ResponseStartUp> r) { answer = r; });
    Settle();
    ASSERT_NE(answer, nullptr);
    EXPECT_NE(answer->StatusCode(), "0");
    EXPECT_TRUE(answer->Result().ID().empty());
    // A refused start must not leave an id behind in the preferences.
    EXPECT_TRUE(engine::Prefs::GetString("UniqueID", "").empty());
}

}  // namespace
