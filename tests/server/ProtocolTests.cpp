// Every endpoint over real HTTP on loopback: requests as the game writes them, answers byte for byte.
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "tests/server/ServerFixture.h"
#include "tests/support/TempDir.h"

using namespace server;
using namespace server::testing;

namespace {

// A JSON text as the escaped string member the game sends it in.
std::string AsMember(const std::string& text) { return nlohmann::json(text).dump(); }

// Gives each test its own server on a free loopback port with an empty SQLite store. Members are
// destroyed in reverse order, so the server, declared last, goes before the folder, clock and time
// it uses.
class ServiceProtocolTest : public ::testing::Test {
  protected:
    // The settings are a parameter so that a derived fixture can start the same server with other
    // limits.
    explicit ServiceProtocolTest(Config config = TestConfig()) : cfg(config) {}
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // The lambda reads the member at each call, so a test that changes the wall time changes
        // what the server sees.
        live = std::make_unique<LiveServer>(cfg, OpenSqliteStorage(dir.File("cloud.sqlite"), 2), clock.Get(),
                                            [this] { return wall; });
        ASSERT_GT(live->Port(), 0);
    }
    std::string NewId() { return IdFromStartUp(live->Post("StartUp.php", StartUpBody("")).second); }
    // Refusals by the protocol still travel as HTTP 200, with their code inside the body. The HTTP
    // status is therefore checked here once, and callers compare only the text.
    std::string Answer(const std::string& endpoint, const std::string& body) {
        auto [http, text] = live->Post(endpoint, body);
        EXPECT_EQ(http, 200) << endpoint;
        return text;
    }

    Config cfg;
    TempDir dir;
    // This clock moves only when a test advances it, which lets the limit tests cover half a
    // minute without waiting. The wall time below is separate and counts seconds since the epoch.
    ManualClock clock;
    int64_t wall = 1'700'000'000;
    std::unique_ptr<LiveServer> live;
};

TEST_F(ServiceProtocolTest, StartUpGivesUnguessableIdsAndKeepsKnownOnes) {
    std::string a = NewId(), b = NewId();
    // An ID is 32 characters, all lower-case hexadecimal digits.
    ASSERT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    // Starting up with an ID the service gave out returns the same one, so a device keeps its
    // identity across starts.
    EXPECT_EQ(Answer("StartUp.php", StartUpBody(a)), R"({"statusCode":"0","result":{"id":")" + a + R"("}})");
    // An ID the service never gave out is not adopted.
    std::string chosen = IdFromStartUp(Answer("StartUp.php", StartUpBody("0000")));
    EXPECT_EQ(chosen.size(), 32u);
    EXPECT_NE(chosen, "0000");
}

TEST_F(ServiceProtocolTest, SaveMovesThroughUploadAndDownloadByteForByte) {
    std::string id = NewId();
    // Inner quotes, a backslash and non-ASCII text are here because a server that parsed and
    // rewrote the save could change exactly these.
    const std::string save = AsMember(R"({"Hero":{"Name":"Mira \"the smith\"","Gold":40},"Floor":3,"Note":"鍛冶"})");
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "4812", save)),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","interval":0}})");
    // The save already carries its outer quotes and escapes, so it can be spliced into the
    // expected answer as it stands.
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody(id, "4812")),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","data":)" + save + "}}");
    // The next upload replaces the save and its pass code.
    const std::string later = AsMember(R"({"Floor":4})");
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "9999", later)),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","interval":0}})");
    // The old pass code now gets the same answer as a device without data, which does not reveal
    // that a save exists.
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody(id, "4812")), R"({"statusCode":"200","result":{"id":"","data":""}})");
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody(id, "9999")),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","data":)" + later + "}}");
}

TEST_F(ServiceProtocolTest, TypedIdsForgiveCaseDashesAndSpaces) {
    std::string id = NewId();
    const std::string save = AsMember("{}");
    ASSERT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1357", save)).rfind(R"({"statusCode":"0")", 0), 0u);
    std::string typed;
    // Puts a dash and a space before every fourth character except at the start and raises the
    // letters: "ab12cd34" becomes "AB12- CD34".
    for (size_t i = 0; i < id.size(); ++i) typed += std::string(i && i % 4 == 0 ? "- " : "") + static_cast<char>(std::toupper(id[i]));
    // The answer carries the ID in its stored form, not as it was typed.
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody(typed, "1357")),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","data":)" + save + "}}");
}

TEST_F(ServiceProtocolTest, DownloadWithoutDataAnswersNoData) {
    const std::string none = R"({"statusCode":"200","result":{"id":"","data":""}})";
    std::string id = NewId();
    // A known device without a save and an ID never given out are answered alike, so the answer
    // does not tell whether an ID exists.
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody(id, "1234")), none);
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody("ffffffffffffffffffffffffffffffff", "1234")), none);
}

TEST_F(ServiceProtocolTest, ReportsGetNumbersAndComeBack) {
    std::string id = NewId();
    const std::string data = AsMember(R"({"Floor":2})");
    std::string first = Answer("ReportUpload.php", ReportUploadBody(id, "the chest did not open", data));
    auto doc = nlohmann::json::parse(first);
    // The number is taken from the first answer instead of being assumed, and the whole answer is
    // then rebuilt around it for an exact comparison.
    int64_t no = doc["result"]["reportno"].get<int64_t>();
    EXPECT_EQ(first, R"({"statusCode":"0","result":{"id":")" + id + R"(","reportno":)" + std::to_string(no) +
                         R"(,"interval":0}})");
    std::string second = Answer("ReportUpload.php", ReportUploadBody(id, "again", AsMember("{}")));
    // Numbers rise by one from report to report, whatever the first one was.
    EXPECT_EQ(nlohmann::json::parse(second)["result"]["reportno"].get<int64_t>(), no + 1);
    EXPECT_EQ(Answer("ReportDownload.php", ReportDownloadBody(std::to_string(no))),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","data":)" + data + "}}");
    EXPECT_EQ(Answer("ReportDownload.php", ReportDownloadBody("99999")), R"({"statusCode":"200","result":{"id":"","data":""}})");
    // A negative number is well formed and simply finds no report, unlike the fractional or quoted
    // numbers that the garbage test expects to be refused with 400.
    EXPECT_EQ(Answer("ReportDownload.php", ReportDownloadBody("-1")), R"({"statusCode":"200","result":{"id":"","data":""}})");
    // An empty memo is refused with 422, and the answer carries -1 in place of a report number.
    EXPECT_EQ(Answer("ReportUpload.php", ReportUploadBody(id, "", data)),
              R"({"statusCode":"422","result":{"id":"","reportno":-1,"interval":0}})");
}

TEST_F(ServiceProtocolTest, WrongKeyIsRefusedWithoutData) {
    std::string id = NewId();
    const std::string save = AsMember(R"({"secret":"run"})");
    ASSERT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", save)).rfind(R"({"statusCode":"0")", 0), 0u);
    // With the right key the save does come back. Without this check, the refusals below could
    // pass merely because nothing was stored.
    ASSERT_NE(Answer("DataDownload.php", DataDownloadBody(id, "1234")).find("run"), std::string::npos);
    Answer("ReportUpload.php", ReportUploadBody(id, "memo", save));
    struct Case {
        const char* endpoint;
        std::string body, answer;
    };
    // The wrong keys include near misses: a trailing space, upper case and a missing last letter.
    // The key must match exactly, and each endpoint answers with its own record, emptied.
    const Case cases[] = {
        {"StartUp.php", StartUpBody("", "wrong"), R"({"statusCode":"401","result":{"id":""}})"},
        {"StartUp.php", StartUpBody(id, ""), R"({"statusCode":"401","result":{"id":""}})"},
        {"DataUpload.php", DataUploadBody(id, "1234", save, "test-key "), R"({"statusCode":"401","result":{"id":"","interval":0}})"},
        {"DataDownload.php", DataDownloadBody(id, "1234", "TEST-KEY"), R"({"statusCode":"401","result":{"id":"","data":""}})"},
        {"ReportUpload.php", ReportUploadBody(id, "m", save, "x"),
         R"({"statusCode":"401","result":{"id":"","reportno":-1,"interval":0}})"},
        {"ReportDownload.php", ReportDownloadBody("1", "test-ke"), R"({"statusCode":"401","result":{"id":"","data":""}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Answer(c.endpoint, c.body), c.answer) << c.endpoint << " " << c.body;
}

TEST_F(ServiceProtocolTest, GarbageBodiesAreRefusedAsBadRequests) {
    std::string id = NewId();
    // Starts the body with the valid key, so the refusals built on it come from what follows and
    // not from the key.
    const std::string head = R"({"key":"test-key",)";
    // Five thousand nested arrays: the service must answer this with a refusal rather than exhaust
    // its stack.
    const std::string deep = head + R"("requestID":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    // The cases go from no JSON at all to the wrong shape: a key of the wrong type, a request ID
    // that is no object, a numeric id, a missing device, invalid UTF-8 and an escaped null
    // character. A missing or numeric key counts as 400 here, not as the 401 of a wrong key.
    const std::string bodies[] = {
        "",
        "garbage",
        "[]",
        "null",
        "{}",
        R"({"key":"test-key")",
        R"({"key":12})",
        head + R"("requestID":"abc"})",
        head + R"("requestID":{"id":1,"app":"","duid":"","os":"","device":""}})",
        head + R"("requestID":{"id":"","app":"","duid":"","os":""}})",
        head + "\"requestID\":{\"id\":\"\xff\xfe\",\"app\":\"\",\"duid\":\"\",\"os\":\"\",\"device\":\"\"}}",
        head + R"("requestID":{"id":"a\u0000b","app":"","duid":"","os":"","device":""}})",
        deep,
    };
    // ReportDownload is left out because it asks for a report number; its own malformed bodies are
    // in the second list.
    const char* endpoints[] = {"StartUp.php", "ReportUpload.php", "DataUpload.php", "DataDownload.php"};
    for (const char* e : endpoints)
        for (const auto& body : bodies) {
            std::string text = Answer(e, body);
            // Only the start is compared, as the rest of the record differs between endpoints. The
            // body is cut to 80 characters in the message, since the nested one exceeds ten
            // thousand.
            EXPECT_EQ(text.rfind(R"({"statusCode":"400","result":{)", 0), 0u) << e << " <" << body.substr(0, 80) << "> " << text;
        }
    // Members present but of the wrong kind, per endpoint.
    const std::pair<const char*, std::string> typed[] = {
        {"ReportDownload.php", ReportDownloadBody("\"3\"")},
        {"ReportDownload.php", ReportDownloadBody("1.5")},
        {"ReportDownload.php", ReportDownloadBody("4294967296")},
        {"ReportDownload.php", R"({"key":"test-key"})"},
        {"DataUpload.php", DataUploadBody(id, "1234", R"({"not":"a string"})")},
        {"DataDownload.php", R"({"key":"test-key","requestID":)" + UniqueIdJson(id) + R"(,"requestApp":[],"pass":"1234"})"},
    };
    // The value 4294967296 is 2 to the power of 32, so a whole number can also be refused for its
    // range.
    for (const auto& [e, body] : typed)
        EXPECT_EQ(Answer(e, body).rfind(R"({"statusCode":"400","result":{)", 0), 0u) << e << " " << body;
}

TEST_F(ServiceProtocolTest, PassCodesOutsideFourToSixCharactersAreRefused) {
    std::string id = NewId();
    const std::string save = AsMember("{}");
    struct Case {
        std::string pass;
        bool accepted;
    };
    // Length is counted in characters, not bytes: the accepted Japanese code has four characters
    // but twelve bytes in UTF-8, and the refused one has seven characters.
    const Case cases[] = {
        {"", false}, {"123", false}, {"1234", true}, {"abcde", true}, {"123456", true},
        {"1234567", false}, {"鍛冶屋だ", true}, {"鍛冶屋鍛冶屋鍛", false},
    };
    for (const auto& c : cases) {
        std::string up = Answer("DataUpload.php", DataUploadBody(id, c.pass, save));
        // Downloads with the code just uploaded. For a bad length, the 422 shows that the code is
        // checked on this side too, rather than answered as missing data.
        std::string down = Answer("DataDownload.php", DataDownloadBody(id, c.pass));
        if (c.accepted) {
            EXPECT_EQ(up, R"({"statusCode":"0","result":{"id":")" + id + R"(","interval":0}})") << c.pass;
            EXPECT_EQ(down.rfind(R"({"statusCode":"0",)", 0), 0u) << c.pass;
        } else {
            EXPECT_EQ(up, R"({"statusCode":"422","result":{"id":"","interval":0}})") << c.pass;
            EXPECT_EQ(down, R"({"statusCode":"422","result":{"id":"","data":""}})") << c.pass;
        }
    }
}

TEST_F(ServiceProtocolTest, UploadNeedsAKnownIdAndARecord) {
    const std::string save = AsMember(R"({"a":1})");
    // Uploads never create a device: both an empty ID and a well-formed but unknown one are
    // answered 404.
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody("", "1234", save)), R"({"statusCode":"404","result":{"id":"","interval":0}})");
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody("0123456789abcdef0123456789abcdef", "1234", save)),
              R"({"statusCode":"404","result":{"id":"","interval":0}})");
    std::string id = NewId();
    ASSERT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", save)).rfind(R"({"statusCode":"0")", 0), 0u);
    // An empty or broken save never replaces a stored one.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each text is wrapped as a valid string member, so the request itself parses and only the
    // save inside is at fault. That is why 422 is expected and not 400. An array and null are
    // valid JSON but still no save, which must be an object.
    for (const std::string& bad : {std::string(), std::string("[1,2]"), std::string("{\"a\":"), std::string("null"), deep})
        EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", AsMember(bad))),
                  R"({"statusCode":"422","result":{"id":"","interval":0}})")
            << bad.substr(0, 20);
    // The first save must come back unchanged after all five refusals.
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody(id, "1234")),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","data":)" + save + "}}");
}

TEST_F(ServiceProtocolTest, SaveOfTheMaximumSizeIsKeptAndOneByteMoreRefused) {
    std::string id = NewId();
    // Builds a JSON object of exactly the given size. The text around the filler takes 11
    // characters: nine before it and two after.
    auto SaveOf = [](int64_t size) {
        // Quotes inside make the escaped member about twice the save's size, as real saves do.
        std::string fill;
        while (static_cast<int64_t>(fill.size()) < size) fill += "\\\"";
        fill.resize(static_cast<size_t>(size - 11));
        // The cut may split an escape pair, and a lone backslash would escape the closing quote
        // and break the JSON. For size 20 the filler is cut to nine characters, four pairs and a
        // backslash, which becomes an x.
        if (fill.back() == '\\') fill.back() = 'x';
        std::string text = "{\"fill\":\"" + fill + "\"}";
        return text;
    };
    std::string max = SaveOf(cfg.maxSaveBytes), over = SaveOf(cfg.maxSaveBytes + 1);
    // Guards the helper: if its arithmetic were off by one, the boundary checks below would test
    // the wrong sizes.
    ASSERT_EQ(static_cast<int64_t>(max.size()), cfg.maxSaveBytes);
    ASSERT_EQ(static_cast<int64_t>(over.size()), cfg.maxSaveBytes + 1);
    // The escaped member is far longer than the limit and still accepted, so the limit must be
    // measured on the unescaped save.
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", AsMember(max))),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","interval":0}})");
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", AsMember(over))),
              R"({"statusCode":"413","result":{"id":"","interval":0}})");
    EXPECT_EQ(Answer("ReportUpload.php", ReportUploadBody(id, "big", AsMember(over))),
              R"({"statusCode":"413","result":{"id":"","reportno":-1,"interval":0}})");
    // A body past the transport limit is refused before it is read, with the same record.
    std::string huge(static_cast<size_t>(cfg.MaxBodyBytes() + 1), ' ');
    // One byte over the body limit. The helper also checks for HTTP 200, so this refusal must
    // reach the game as a normal answer with a record.
    EXPECT_EQ(Answer("DataUpload.php", huge), R"({"statusCode":"413","result":{"id":"","interval":0}})");
    // The largest save is still stored in full after the refusals.
    EXPECT_EQ(Answer("DataDownload.php", DataDownloadBody(id, "1234")),
              R"({"statusCode":"0","result":{"id":")" + id + R"(","data":)" + AsMember(max) + "}}");
}

TEST_F(ServiceProtocolTest, HealthAndUnknownPaths) {
    httplib::Client c("127.0.0.1", live->Port());
    auto health = c.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, R"({"status":"ok"})");
    // An unknown endpoint name is refused by HTTP itself with 404, unlike refusals by a known
    // endpoint, which arrive as HTTP 200.
    EXPECT_EQ(live->Post("Login.php", StartUpBody("")).first, 404);
    EXPECT_EQ(live->Post("../StartUp.php", StartUpBody("")).first, 404);
    // The endpoints are for POST; a GET on a valid path must not succeed.
    auto get = c.Get("/UserManager/StartUp.php");
    ASSERT_TRUE(get);
    EXPECT_NE(get->status, 200);
}

// Runs the same server with small limits and report download switched off, so a handful of
// requests reaches each limit.
class ServiceLimitsTest : public ServiceProtocolTest {
  protected:
    // Static because its result is passed to the base constructor, before this object's own part
    // exists.
    static Config Limited() {
        Config c = TestConfig();
        c.uploadsPerMinute = 2;
        c.reportsPerMinute = 1;
        c.startUpsPerMinute = 3;
        c.reportDownload = false;
        return c;
    }
    ServiceLimitsTest() : ServiceProtocolTest(Limited()) {}
};

TEST_F(ServiceLimitsTest, TooManyUploadsAreAskedToWait) {
    std::string id = NewId();
    const std::string save = AsMember("{}");
    const std::string ok = R"({"statusCode":"0","result":{"id":")" + id + R"(","interval":0}})";
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", save)), ok);
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", save)), ok);
    // Two a minute: the third waits for one token, 30 s.
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", save)), R"({"statusCode":"300","result":{"id":"","interval":30}})");
    // Advances by exactly the interval the service asked for, so a client that waits just that
    // long must be let through.
    clock.Advance(30);
    EXPECT_EQ(Answer("DataUpload.php", DataUploadBody(id, "1234", save)), ok);

    // Reports have their own allowance, untouched by the uploads above. At one a minute, the
    // second has to wait the full 60 seconds.
    EXPECT_EQ(Answer("ReportUpload.php", ReportUploadBody(id, "m", save)).rfind(R"({"statusCode":"0")", 0), 0u);
    EXPECT_EQ(Answer("ReportUpload.php", ReportUploadBody(id, "m", save)),
              R"({"statusCode":"300","result":{"id":"","reportno":-1,"interval":60}})");
}

TEST_F(ServiceLimitsTest, StartUpsPerAddressAreLimitedAndReportsStayPrivate) {
    // This start-up and the two below use up the allowance of three, so the fourth is refused. The
    // start-up record has no interval member to tell the device how long to wait.
    std::string id = NewId();
    ASSERT_FALSE(id.empty());
    NewId();
    NewId();
    EXPECT_EQ(Answer("StartUp.php", StartUpBody("")), R"({"statusCode":"300","result":{"id":""}})");
    // A device that has its ID is not held back by the limit.
    EXPECT_EQ(IdFromStartUp(Answer("StartUp.php", StartUpBody(id))), id);
    // The key is right here, so the 403 comes from the setting alone and not from the 401 check.
    EXPECT_EQ(Answer("ReportDownload.php", ReportDownloadBody("1")), R"({"statusCode":"403","result":{"id":"","data":""}})");
}

}  // namespace

namespace {

// A store whose disk has gone: every write fails, reads still answer.
class BrokenWrites : public Storage {
  public:
    // Takes ownership of a working store and forwards to it everything except saving and adding a
    // report, which throw.
    explicit BrokenWrites(std::unique_ptr<Storage> inner) : _inner(std::move(inner)) {}
    // Still forwarded although it writes: without a registered device the upload would be refused
    // as unknown and never reach the failing call.
    bool AddDevice(const std::string& id, int64_t now) override { return _inner->AddDevice(id, now); }
    bool HasDevice(const std::string& id) override { return _inner->HasDevice(id); }
    // Throws the storage error type, so the test exercises the path on which the service turns
    // such an exception into an answer.
    void PutSave(const std::string&, const std::string&, const std::string&, int64_t) override {
        throw StorageError("disk full");
    }
    std::optional<StoredSave> GetSave(const std::string& id) override { return _inner->GetSave(id); }
    int64_t AddReport(const Report&) override { throw StorageError("disk full"); }
    std::optional<Report> GetReport(int64_t no) override { return _inner->GetReport(no); }
    Counts Count() override { return _inner->Count(); }
    int64_t PurgeReportsBefore(int64_t cutoff) override { return _inner->PurgeReportsBefore(cutoff); }
    bool Ping() override { return _inner->Ping(); }

  private:
    std::unique_ptr<Storage> _inner;
};

TEST(ServiceStorageFailureTest, AFailedWriteIsNeverAnsweredAsStored) {
    TempDir dir;
    ManualClock clock;
    Config cfg = TestConfig();
    // Calls the service object directly, without HTTP, so the compared text is exactly what its
    // handler returns.
    Service svc(cfg, std::make_unique<BrokenWrites>(OpenSqliteStorage(dir.File("cloud.sqlite"), 1)), clock.Get());
    std::string id = IdFromStartUp(svc.Handle(Endpoint::StartUp, StartUpBody(""), "127.0.0.1"));
    ASSERT_FALSE(id.empty());
    // The exception must end as a 500 record and not escape from the handler. The save is an empty
    // object, valid in itself, so only the storage can be the cause.
    EXPECT_EQ(svc.Handle(Endpoint::DataUpload, DataUploadBody(id, "1234", R"("{}")"), "127.0.0.1"),
              R"({"statusCode":"500","result":{"id":"","interval":0}})");
    EXPECT_EQ(svc.Handle(Endpoint::ReportUpload, ReportUploadBody(id, "m", R"("{}")"), "127.0.0.1"),
              R"({"statusCode":"500","result":{"id":"","reportno":-1,"interval":0}})");
    // Reads still work and find nothing, which confirms that the failed upload left no save
    // behind.
    EXPECT_EQ(svc.Handle(Endpoint::DataDownload, DataDownloadBody(id, "1234"), "127.0.0.1"),
              R"({"statusCode":"200","result":{"id":"","data":""}})");
}

}  // namespace
