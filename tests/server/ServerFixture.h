/*
 * Runs the real service behind a real HTTP server inside the test process and builds the JSON
 * bodies sent to it. A test gives LiveServer a config, a storage and a clock, posts text from the
 * body helpers and compares the raw answer. The helpers default to the key that TestConfig sets,
 * so the two must change together.
 */
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "server/Config.h"
#include "server/HttpServer.h"
#include "server/Service.h"

namespace server::testing {

/// Settings for tests: cheap hashing, quiet, reports downloadable.
inline Config TestConfig() {
    Config c;
    c.key = "test-key";
    c.pepper = "test-pepper-0123456789";
    // One pass over 8 KiB is the least Argon2 accepts for a single lane, which keeps hashing fast.
    c.argon2Ops = 1;
    c.argon2MemKib = 8;
    c.threads = 4;
    c.log = false;
    c.reportDownload = true;
    return c;
}

/// A clock the test moves by hand.
struct ManualClock {
    // Atomic because server threads may read it while the test thread moves it.
    std::atomic<double> now{1000.0};
    Clock Get() {
        // The functor holds only a pointer to this clock, so the clock must outlive whatever was
        // given it.
        return [this] { return now.load(); };
    }
    void Advance(double seconds) { now = now.load() + seconds; }
};

/// The real service on a free loopback port, spoken to over HTTP.
class LiveServer {
  public:
    LiveServer(const Config& config, std::unique_ptr<Storage> storage, Clock clock,
               std::function<int64_t()> wallClock = nullptr)
        : _service(config, std::move(storage), std::move(clock), std::move(wallClock)), _http(_service) {
        // Port 0 lets the system pick a free port. When binding gives no positive port, no thread
        // starts.
        _port = _http.Bind("127.0.0.1", 0);
        if (_port > 0) {
            _thread = std::thread([this] { _http.Run(); });
            while (!_http.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        _client = std::make_unique<httplib::Client>("127.0.0.1", _port);
        _client->set_keep_alive(true);
        _client->set_tcp_nodelay(true);
    }
    ~LiveServer() {
        _client.reset();
        // Stop has to come before the join, which waits for Run to return.
        _http.Stop();
        if (_thread.joinable()) _thread.join();
    }

    int Port() const { return _port; }
    Service& Svc() { return _service; }

    /// POSTs `body` to UserManager/`endpoint`; the HTTP status and the answer's body.
    std::pair<int, std::string> Post(const std::string& endpoint, const std::string& body) {
        auto res = _client->Post(("/UserManager/" + endpoint).c_str(), body, "application/json");
        // No HTTP answer at all becomes -1, which no real status can equal.
        if (!res) return {-1, ""};
        return {res->status, res->body};
    }

  private:
    // Declared before _http, which is constructed from it; members are destroyed in reverse order.
    Service _service;
    HttpServer _http;
    int _port = -1;
    std::thread _thread;
    std::unique_ptr<httplib::Client> _client;
};

/// Request bodies exactly as the game writes them: compact, members in the record's order.
inline std::string UniqueIdJson(const std::string& id) {
    return R"({"id":")" + id + R"(","app":"AnvilDeep","duid":"duid-1","os":"Linux 6.1","device":"Desktop"})";
}
inline const std::string APP_JSON = R"({"app":"AnvilDeep","version":"0.1.0"})";

inline std::string StartUpBody(const std::string& id, const std::string& key = "test-key") {
    return R"({"key":")" + key + R"(","requestID":)" + UniqueIdJson(id) + "}";
}
// `dataJson` goes in unquoted, so it must already be a JSON value; `id` and `pass` are quoted here
// but not escaped.
inline std::string DataUploadBody(const std::string& id, const std::string& pass, const std::string& dataJson,
                                  const std::string& key = "test-key") {
    return R"({"key":")" + key + R"(","requestID":)" + UniqueIdJson(id) + R"(,"requestApp":)" + APP_JSON +
           R"(,"pass":")" + pass + R"(","data":)" + dataJson + "}";
}
inline std::string DataDownloadBody(const std::string& id, const std::string& pass, const std::string& key = "test-key") {
    return R"({"key":")" + key + R"(","requestID":)" + UniqueIdJson(id) + R"(,"requestApp":)" + APP_JSON +
           R"(,"pass":")" + pass + R"("})";
}
inline std::string ReportUploadBody(const std::string& id, const std::string& memo, const std::string& dataJson,
                                    const std::string& key = "test-key") {
    return R"({"key":")" + key + R"(","requestID":)" + UniqueIdJson(id) + R"(,"requestApp":)" + APP_JSON +
           R"(,"memo":")" + memo + R"(","data":)" + dataJson + "}";
}
inline std::string ReportDownloadBody(const std::string& no, const std::string& key = "test-key") {
    return R"({"key":")" + key + R"(","no":)" + no + "}";
}

/// The ID in a StartUp answer, or "" when the answer is not a success.
inline std::string IdFromStartUp(const std::string& answer) {
    const std::string head = R"({"statusCode":"0","result":{"id":")";
    if (answer.compare(0, head.size(), head) != 0) return "";
    // The prefix is 34 characters long: for the ID "ab" the closing quote is at 36, and 36 - 34
    // gives length 2.
    return answer.substr(head.size(), answer.find('"', head.size()) - head.size());
}

}  // namespace server::testing
