// The cloud client's five operations against a real HTTP server on loopback: what goes on the wire,
// byte for byte, and how each answer is read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "game/cloud/NetworkController.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetworkSettings.h"

namespace game {
namespace {

// Gives the text as a JSON string literal with quotes and escapes. Characters outside ASCII stay
// as their UTF-8 bytes, since dump escapes them only on request.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

// The `requestID` member as the device writes it.
std::string RequestIdJson(const std::string& id) {
    // Assembled by hand because the comparison is byte for byte: a default nlohmann object would
    // sort its members by name and put "app" before "id".
    return "{\"id\":" + Quoted(id) + ",\"app\":" + Quoted(engine::Platform::ProductName()) +
           ",\"duid\":" + Quoted(engine::Platform::DeviceUniqueIdentifier()) +
           ",\"os\":" + Quoted(engine::Platform::OperatingSystem()) +
           ",\"device\":" + Quoted(engine::Platform::DeviceModel()) + "}";
}

// The `requestApp` member, again with its member order written out.
std::string AppJson() {
    return "{\"app\":" + Quoted(engine::Platform::ProductName()) +
           ",\"version\":" + Quoted(engine::Platform::Version()) + "}";
}

// Connects a NetworkController to a loopback server owned by the test. `settings` is constructed
// before SetUp overwrites the static KEY and LocalHost, and destroyed after TearDown has run.
// `server` is declared first and so outlives the world that talks to it.
class NetworkControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        // Keeps the stored id in memory, so the tests do not touch the preferences of the machine
        // they run on.
        engine::Prefs::UseMemoryBackend();
        NetworkController::KEY = "test-key";
        NetworkController::LocalHost = server.BaseUrl();
        network = world.CreateObject("Cloud")->AddComponent<NetworkController>();
    }
    void TearDown() override {
        world.Clear();
        engine::Prefs::UseMemoryBackend();
        engine::Debug::SetConsoleEnabled(true);
    }
    /// Frames until every answer has come back (bounded, so a fault fails instead of hanging).
    void Settle() {
        // Answers arrive in real time from real sockets while the world runs on stepped frames, so
        // each step is paired with a 2 ms sleep. 2000 rounds give an answer at least 4 seconds.
        for (int i = 0; i < 2000 && network->Pending() > 0; ++i) {
            world.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal failure here returns from Settle but not from the test that called it, so
        // callers still check what they received.
        ASSERT_EQ(network->Pending(), 0);
    }
    std::string OnlyBody() {
        auto requests = server.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? "" : requests[0].body;
    }

    LoopbackServer server;
    engine::World world;
    NetworkController* network = nullptr;
    game::testing::SavedNetworkSettings settings;
};

// A controller starts out asking for the local service, and switching IsLocal off moves Host to
// the production address. GetFQDN is the host followed directly by "UserManager/".
TEST_F(NetworkControllerTest, TheBaseAddressIsTheLocalServiceOnlyInADevelopmentBuildThatAsksForIt) {
    ASSERT_TRUE(engine::Debug::IsDebugBuild());  // the tests build is a development build
    EXPECT_EQ(network->Host(), server.BaseUrl());
    EXPECT_EQ(network->GetFQDN(), server.BaseUrl() + "UserManager/");
    network->IsLocal = false;
    EXPECT_EQ(network->Host(), NetworkController::ProductionHost);
    // The folder is appended without a separator, so the address itself has to end in a slash.
    EXPECT_EQ(NetworkController::ProductionHost.back(), '/');
}

// Sends all five operations in turn and compares path, content type and body with literal text. A
// changed member order, a missing member or different escaping therefore fails, even if the JSON
// would still mean the same.
TEST_F(NetworkControllerTest, EveryOperationPostsItsRecordByteForByteToItsEndpoint) {
    struct Case {
        const char* endpoint;
        std::function<void(NetworkController&)> send;
        std::string body;
    };
    // The sample save holds a multi-byte character and escaped quotes, so it shows whether the
    // text survives being escaped a second time inside the request.
    const std::string save = "{\"IsLoaded\":true,\"Name\":\"\xe9\x8d\x9b\\\"x\\\"\"}";
    const std::string saveAsString = Quoted(save);
    // The bodies differ in more than their values: StartUp has no `requestApp`, and ReportDownload
    // carries just the key and the number. That number is the largest 32-bit signed integer. The
    // callbacks are null, so an operation also has to work with nobody waiting for the answer.
    const Case cases[] = {
        {"StartUp.php", [](NetworkController& n) { n.StartUp("", nullptr); },
         "{\"key\":\"test-key\",\"requestID\":" + RequestIdJson("") + "}"},
        {"ReportUpload.php",
         [&](NetworkController& n) { n.ReportUpload("dev-1", "It froze\non floor 3", save, nullptr); },
         "{\"key\":\"test-key\",\"requestID\":" + RequestIdJson("dev-1") + ",\"requestApp\":" + AppJson() +
             ",\"memo\":\"It froze\\non floor 3\",\"data\":" + saveAsString + "}"},
        {"ReportDownload.php", [](NetworkController& n) { n.ReportDownload(2147483647, nullptr); },
         "{\"key\":\"test-key\",\"no\":2147483647}"},
        {"DataUpload.php", [&](NetworkController& n) { n.DataUpload("dev-1", "ab12", save, nullptr); },
         "{\"key\":\"test-key\",\"requestID\":" + RequestIdJson("dev-1") + ",\"requestApp\":" + AppJson() +
             ",\"pass\":\"ab12\",\"data\":" + saveAsString + "}"},
        {"DataDownload.php", [](NetworkController& n) { n.DataDownload("other-9", "zz99", nullptr); },
         "{\"key\":\"test-key\",\"requestID\":" + RequestIdJson("other-9") + ",\"requestApp\":" + AppJson() +
             ",\"pass\":\"zz99\"}"},
    };
    server.AnswerWith("{\"statusCode\":\"0\"}");
    // The server keeps its requests across cases, so the total must grow by exactly one per
    // operation; a resend would be noticed.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        c.send(*network);
        Settle();
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), ++seen);
        EXPECT_EQ(requests.back().path, std::string("/UserManager/") + c.endpoint);
        EXPECT_EQ(requests.back().contentType, "application/json");
        EXPECT_EQ(requests.back().body, c.body);
    }
    // The save travels as one escaped string, never as a nested object.
    auto upload = nlohmann::json::parse(server.Requests()[3].body);
    ASSERT_TRUE(upload["data"].is_string());
    EXPECT_EQ(upload["data"].get<std::string>(), save);
}

// Two codes are involved: the callback receives the HTTP status, 200 in all three cases, while the
// service's own verdict is the `statusCode` text in the body. Only "0" there lets the id be
// stored.
TEST_F(NetworkControllerTest, StartUpKeepsTheReturnedIdOnlyWhenTheServiceSaysZero) {
    struct Case {
        const char* answer;
        const char* status;
        const char* stored;
    };
    // The last answer reports success without a result. The id then reads as empty and replaces
    // the old one, whereas the refusal before it leaves "old" in place.
    const Case cases[] = {{R"({"statusCode":"0","result":{"id":"a1b2"}})", "0", "a1b2"},
                          {R"({"statusCode":"401","result":{"id":"sneaky"}})", "401", "old"},
                          {R"({"statusCode":"0"})", "0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        engine::Prefs::SetString(NetworkController::UNIQUE_ID_KEY, "old");
        server.AnswerWith(c.answer);
        // Starts empty, so a callback that never came cannot pass for a code.
        std::optional<int64_t> code;
        std::shared_ptr<ResponseStartUp> response;
        network->StartUp("", [&](int64_t k, std::shared_ptr<ResponseStartUp> r) {
            code = k;
            response = r;
        });
        Settle();
        ASSERT_EQ(code, 200);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->StatusCode(), c.status);
        EXPECT_EQ(engine::Prefs::GetString(NetworkController::UNIQUE_ID_KEY, "<none>"), c.stored);
    }
}

// Checks that a partial or extended answer still yields a full record: absent members keep their
// defaults and unknown ones such as "extra" are ignored.
TEST_F(NetworkControllerTest, AnswersAreReadMemberByMemberAndMissingOnesKeepTheirDefaults) {
    // The four requests below are under way together and may arrive in any order, so the answer is
    // chosen by path. What matches none of the three names is DataDownload.
    server.SetHandler([](const LoopbackServer::Request& r) {
        if (r.path.find("ReportUpload") != std::string::npos)
            return LoopbackServer::Answer{200, R"({"statusCode":"0","result":{"id":"d","reportno":5000000000,"interval":3}})"};
        if (r.path.find("DataUpload") != std::string::npos)
            return LoopbackServer::Answer{200, R"({"statusCode":"300","result":{"interval":90},"extra":[1,2]})"};
        if (r.path.find("ReportDownload") != std::string::npos)
            return LoopbackServer::Answer{200, R"({"statusCode":"0","result":{"id":"who","data":"{\"x\":1}"}})"};
        return LoopbackServer::Answer{200, R"({"statusCode":"200"})"};
    });
    std::shared_ptr<ResponseReportUpload> report;
    std::shared_ptr<ResponseDataUpload> upload;
    std::shared_ptr<ResponseReportDownload> fetched;
    std::shared_ptr<ResponseDataDownload> download;
    network->ReportUpload("d", "m", "{}", [&](int64_t, auto r) { report = r; });
    network->DataUpload("d", "pass", "{}", [&](int64_t, auto r) { upload = r; });
    network->ReportDownload(1, [&](int64_t, auto r) { fetched = r; });
    network->DataDownload("d", "pass", [&](int64_t, auto r) { download = r; });
    Settle();
    ASSERT_TRUE(report && upload && fetched && download);
    // Five thousand million does not fit in 32 bits, so this fails if the report number is
    // narrowed along the way.
    EXPECT_EQ(report->Result().ReportNo(), 5000000000LL);
    EXPECT_EQ(report->Result().Interval(), 3);
    EXPECT_EQ(upload->StatusCode(), "300");
    EXPECT_EQ(upload->Result().Interval(), 90);
    // The result was present but had no id, so the default applies to that member alone.
    EXPECT_EQ(upload->Result().ID(), "");
    EXPECT_EQ(fetched->Result().ID(), "who");
    EXPECT_EQ(fetched->Result().Data(), "{\"x\":1}");
    EXPECT_EQ(download->StatusCode(), "200");
    EXPECT_EQ(download->Result().Data(), "");
    // A new record has the documented defaults.
    EXPECT_EQ(ResponseReportUpload().Result().ReportNo(), -1);
    EXPECT_EQ(ResponseReportUpload().StatusCode(), "");
    EXPECT_EQ(RequestReportDownload().No(), -1);
}

// A failure calls back with one of three codes and a null record: one for an HTTP error status,
// one for an answer that cannot be read, one for no connection. In none of them may the stored id
// change.
TEST_F(NetworkControllerTest, FailuresReachTheActionAsTheirCodeWithoutARecord) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int64_t code;
    };
    // "nothing listening" has to stay last, because it points LocalHost away from the server that
    // the other cases need. The wrong-type case sends `statusCode` as the number 0 instead of the
    // text "0", and that makes the whole answer unreadable.
    const Case cases[] = {
        {"not found", [&] { server.AnswerWith("{}", 404); }, NetworkController::HTTP_ERROR},
        {"server error", [&] { server.AnswerWith("{}", 503); }, NetworkController::HTTP_ERROR},
        {"text that is not JSON", [&] { server.AnswerWith("<html>oops</html>"); }, NetworkController::PROCESSING_FAILURE},
        {"a member of the wrong type",
         [&] { server.AnswerWith(R"({"statusCode":0,"result":{"id":"x"}})"); }, NetworkController::PROCESSING_FAILURE},
        {"nothing listening",
         [&] { NetworkController::LocalHost = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/"; },
         NetworkController::CONNECTION_FAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        std::optional<int64_t> code;
        // Begins as true so that the check below needs a callback that really delivered null.
        bool gotRecord = true;
        engine::Prefs::SetString(NetworkController::UNIQUE_ID_KEY, "kept");
        network->StartUp("", [&](int64_t k, std::shared_ptr<ResponseStartUp> r) {
            code = k;
            gotRecord = r != nullptr;
        });
        Settle();
        EXPECT_EQ(code, c.code);
        EXPECT_FALSE(gotRecord);
        EXPECT_EQ(engine::Prefs::GetString(NetworkController::UNIQUE_ID_KEY), "kept");
    }
}

// Covers a server that accepts the request and then says nothing. It ends with the same code as a
// failed connection.
TEST_F(NetworkControllerTest, ASilentServiceEndsInTheTimeout) {
    NetworkController::TimeoutSeconds = 0.3;
    // The controller from SetUp was made under the earlier timeout, so a new one is created after
    // the value has been lowered.
    world.Clear();
    network = world.CreateObject("Cloud")->AddComponent<NetworkController>();
    server.AnswerWith("{\"statusCode\":\"0\"}");
    server.HoldAnswers();
    std::optional<int64_t> code;
    network->DataDownload("a", "b", [&](int64_t k, auto) { code = k; });
    // The frame goes on while the service keeps quiet.
    ASSERT_TRUE(server.WaitForRequests(1));
    world.Step(1);
    EXPECT_FALSE(code);
    Settle();
    // The held answer is let go after the outcome is settled, so it plays no part in the code
    // checked below.
    server.Release();
    EXPECT_EQ(code, NetworkController::CONNECTION_FAILURE);
}

// Gathers the log output of a failing upload. The path, the device id and the error have to be in
// it for diagnosis, while the key and the pass code must not be.
TEST_F(NetworkControllerTest, TheLogNeverShowsTheKeyOrThePassCode) {
    std::string logged;
    int token = engine::Debug::AddListener(
        [&](const std::string& message, const std::string&, engine::LogType) { logged += message + "\n"; });
    server.AnswerWith("{}", 500);
    network->DataUpload("dev-1", "se7ret", "{\"k\":\"payload\"}", nullptr);
    Settle();
    // Removed before the checks, because the listener refers to the local string and must not
    // outlive it.
    engine::Debug::RemoveListener(token);
    EXPECT_NE(logged.find("/UserManager/DataUpload.php"), std::string::npos) << logged;
    EXPECT_NE(logged.find("dev-1"), std::string::npos) << logged;
    EXPECT_NE(logged.find("310"), std::string::npos) << logged;  // the failure is logged as an error
    EXPECT_EQ(logged.find("se7ret"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("test-key"), std::string::npos) << logged;
    // LogText takes out the `key` and `pass` members wherever they stand, here first and last, and
    // leaves valid JSON with the rest.
    EXPECT_EQ(NetworkController::LogText(R"({"key":"k","a":1,"pass":"p"})"), R"({"a":1})");
}

}  // namespace
}  // namespace game
