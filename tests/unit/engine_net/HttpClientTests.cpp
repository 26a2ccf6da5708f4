// The web request layer against a real HTTP server on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Polls as the frame loop would until the client has nothing pending (or a generous bound passes,
// so a fault shows as a failed expectation instead of a hung suite).
void PollUntilIdle(HttpClient& client) {
    // Callbacks run inside Poll, so without this loop no answer would be delivered. The steady
    // clock keeps the 20 second bound unaffected by changes to the system time.
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (client.Pending() > 0 && Clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Returns nullopt if no answer was delivered within the polling bound, so callers assert on the
// result before reading it.
std::optional<HttpResult> PostAndWait(HttpClient& client, const std::string& url, const std::string& body) {
    std::optional<HttpResult> result;
    client.PostJson(url, body, [&](const HttpResult& r) { result = r; });
    PollUntilIdle(client);
    return result;
}

// Limits of 0.3 seconds keep the tests that wait for a failure short.
HttpClient::Options ShortTimeout() {
    HttpClient::Options options;
    options.timeoutSeconds = 0.3;
    options.connectTimeoutSeconds = 0.3;
    return options;
}

// A TCP server on loopback that answers whatever comes with bytes that are not HTTP.
class GarbageServer {
  public:
    GarbageServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The address starts zeroed, so the port is 0 and the system picks a free one; getsockname
        // then reads back which. The socket listens before the thread starts, so a client can
        // connect as soon as the constructor returns.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(_fd, 4);
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Serves a single connection and ends. If the destructor shuts the socket down first,
        // accept fails and the thread leaves without answering.
        _thread = std::thread([this] {
            int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            (void)::recv(client, buffer, sizeof(buffer), 0);
            // The size sent is one less than the array, which leaves out the terminating zero.
            const char reply[] = "\x01\x02 this is no answer \xff\xfe\r\n\r\n";
            (void)::send(client, reply, sizeof(reply) - 1, MSG_NOSIGNAL);
            ::close(client);
        });
    }
    ~GarbageServer() {
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        // Joined after the shutdown, which wakes a thread still waiting in accept; joining first
        // could wait forever.
        if (_thread.joinable()) _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/x"; }

  private:
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
};

// An HTTPS server on loopback whose certificate nobody vouches for (self-signed, made in memory).
class SelfSignedServer {
  public:
    SelfSignedServer() {
        _key = EVP_RSA_gen(2048);
        _cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(_cert), 1);
        // Valid from now for 3600 seconds, so the dates give the client no reason to refuse.
        X509_gmtime_adj(X509_getm_notBefore(_cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(_cert), 3600);
        X509_set_pubkey(_cert, _key);
        X509_NAME* name = X509_get_subject_name(_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Using the subject as issuer and signing with the certificate's own key is what makes it
        // self-signed.
        X509_set_issuer_name(_cert, name);
        // Names the address the client connects to, so only the trust is missing.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(_cert, san, -1);
        X509_EXTENSION_free(san);
        // Signing comes last because the signature covers the fields and the extension set above.
        X509_sign(_cert, _key, EVP_sha256());
        _server = std::make_unique<httplib::SSLServer>(_cert, _key);
        _server->Post("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
        // Binding happens before the thread starts, so the port is known by the time Url is used.
        _port = _server->bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server runs, so a client is not sent to it too
        // early and the destructor does not stop a server that has yet to start.
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listening call return, so the join can finish. Only then are the server
    // and, after it, the certificate and key released.
    ~SelfSignedServer() {
        _server->stop();
        _thread.join();
        _server.reset();
        X509_free(_cert);
        EVP_PKEY_free(_key);
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/a"; }

  private:
    EVP_PKEY* _key = nullptr;
    X509* _cert = nullptr;
    std::unique_ptr<httplib::SSLServer> _server;
    int _port = 0;
    std::thread _thread;
};

TEST(HttpClient, AnHttpsServerWithAnUntrustedCertificateIsNeverTalkedTo) {
    SelfSignedServer server;
    HttpClient client;
    auto result = PostAndWait(client, server.Url(), "{\"key\":\"secret\"}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, HttpClient::CONNECTION_FAILURE) << result->error;
    EXPECT_TRUE(result->body.empty());
    // The error has to name the certificate; otherwise a refused connection or a timeout would
    // pass this test too.
    EXPECT_NE(result->error.find("certificate"), std::string::npos) << result->error;
}

TEST(HttpClient, PostsTheJsonBodyWithItsContentTypeAndHandsBackTheAnswer) {
    LoopbackServer server;
    server.AnswerWith(R"({"statusCode":"0"})");
    HttpClient client;
    // Two three-byte UTF-8 characters and escaped quotes show that the body arrives byte for byte,
    // neither encoded nor escaped a second time.
    const std::string body = "{\"key\":\"k\",\"text\":\"\xe9\x87\x91\xe5\xba\x8a \\\"q\\\"\"}";
    auto result = PostAndWait(client, server.BaseUrl() + "UserManager/StartUp.php", body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 200);
    EXPECT_EQ(result->body, R"({"statusCode":"0"})");
    EXPECT_TRUE(result->error.empty());
    auto requests = server.Requests();
    // Exactly one request also shows that a post is not sent twice.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/UserManager/StartUp.php");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].body, body);
}

TEST(HttpClient, EachFailureHasItsTransportCodeAndAnEmptyBody) {
    struct Case {
        const char* name;
        int status;
        int64_t code;
    };
    // A success keeps its own status as the code, so 201 stays 201. The other three share one
    // error code, and httpStatus still tells 404, 500 and 302 apart.
    const Case cases[] = {{"created is a success", 201, 201},
                          {"not found", 404, HttpClient::HTTP_ERROR},
                          {"server error", 500, HttpClient::HTTP_ERROR},
                          {"a redirect is not followed", 302, HttpClient::HTTP_ERROR}};
    LoopbackServer server;
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerWith("{\"some\":\"text\"}", c.status);
        auto result = PostAndWait(client, server.BaseUrl() + "a", "{}");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->code, c.code);
        EXPECT_EQ(result->httpStatus, c.status);
        if (c.code >= 300) {
            EXPECT_TRUE(result->body.empty());
            EXPECT_FALSE(result->error.empty());
        }
    }
}

TEST(HttpClient, NothingListeningIsAConnectionFailure) {
    HttpClient client(ShortTimeout());
    // No server listens on this port, so the attempt fails before any HTTP is exchanged.
    auto result = PostAndWait(client, "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/a", "{}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, HttpClient::CONNECTION_FAILURE);
    EXPECT_TRUE(result->body.empty());
    EXPECT_FALSE(result->error.empty());
}

TEST(HttpClient, ASilentServerEndsInTheTimeoutAsAConnectionFailure) {
    LoopbackServer server;
    server.AnswerWith("{}");
    // The server accepts the request but keeps its answer back, so the wait for the answer is what
    // runs out, not the connecting.
    server.HoldAnswers();
    HttpClient client(ShortTimeout());
    auto result = PostAndWait(client, server.BaseUrl() + "a", "{}");
    server.Release();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, HttpClient::CONNECTION_FAILURE);
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
}

TEST(HttpClient, BytesThatAreNotHttpAndOversizedAnswersAreProcessingFailures) {
    {
        GarbageServer garbage;
        HttpClient client(ShortTimeout());
        auto result = PostAndWait(client, garbage.Url(), "{}");
        ASSERT_TRUE(result);
        // The connection worked and bytes came back, so this counts as a processing failure and
        // not as a connection failure.
        EXPECT_EQ(result->code, HttpClient::PROCESSING_FAILURE) << result->error;
        EXPECT_TRUE(result->body.empty());
    }
    LoopbackServer server;
    server.AnswerWith(std::string(2048, 'x'));
    HttpClient::Options options;
    // 2048 bytes exceed the limit of 1024, and the answer is then dropped entirely, not cut to
    // fit.
    options.maxResponseBytes = 1024;
    HttpClient client(options);
    auto result = PostAndWait(client, server.BaseUrl() + "a", "{}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, HttpClient::PROCESSING_FAILURE);
    EXPECT_TRUE(result->body.empty());
    // Exactly at the limit still fits.
    server.AnswerWith(std::string(1024, 'y'));
    // The same client is used again, so an oversized answer must not spoil later requests.
    result = PostAndWait(client, server.BaseUrl() + "a", "{}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 200);
    EXPECT_EQ(result->body.size(), 1024u);
}

TEST(HttpClient, AnswersArriveOnlyThroughPollAndNeverWhileTheServerHoldsThem) {
    LoopbackServer server;
    // Echoing the body lets each answer be matched to its request.
    server.SetHandler([](const LoopbackServer::Request& r) { return LoopbackServer::Answer{200, "re:" + r.body}; });
    server.HoldAnswers();
    HttpClient client;
    std::vector<std::string> answers;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    for (const char* body : {"1", "2", "3"})
        client.PostJson(server.BaseUrl() + "a", body, [&](const HttpResult& r) {
            answers.push_back(r.body);
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });
    // Posting returned at once; the requests are in flight and held by the server.
    ASSERT_TRUE(server.WaitForRequests(3));
    // With every answer held, Poll has nothing to deliver and must return without waiting for one.
    EXPECT_EQ(client.Poll(), 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client.Pending(), 3);
    server.Release();
    PollUntilIdle(client);
    ASSERT_EQ(answers.size(), 3u);
    // Requests in flight together may finish in any order, so the answers are sorted before
    // comparing.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"re:1", "re:2", "re:3"}));
    EXPECT_TRUE(onMainThread);
}

TEST(HttpClient, AClientDestroyedWithRequestsInFlightNeverCallsThem) {
    LoopbackServer server;
    server.AnswerWith("{}");
    server.HoldAnswers();
    bool called = false;
    {
        HttpClient client;
        client.PostJson(server.BaseUrl() + "a", "{}", [&](const HttpResult&) { called = true; });
        // The request must have reached the server before the client is destroyed, or the test
        // would not cover one in flight.
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    // Released only after the client is gone, so the answer cannot have been delivered earlier.
    server.Release();
    EXPECT_FALSE(called);
}

TEST(HttpClient, OnlyWebAddressesAreSpoken) {
    HttpClient client(ShortTimeout());
    // An address with another scheme is still answered through the callback, with the same code as
    // an unreachable server, so callers need no separate path for it.
    auto result = PostAndWait(client, "file:///etc/hostname", "{}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, HttpClient::CONNECTION_FAILURE);
    EXPECT_TRUE(result->body.empty());
}

}  // namespace
}  // namespace engine
