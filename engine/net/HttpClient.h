#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// What one request ended with: the transport code and the body text.
struct HttpResult {
    /// The HTTP status (2xx) on success, else CONNECTION_FAILURE, HTTP_ERROR or PROCESSING_FAILURE.
    int64_t code = 0;
    /// The whole response body on success; empty on every failure.
    std::string body;
    /// The transport's own words for a failure (logged, never shown as is to the player).
    std::string error;
    /// The HTTP status the server sent, also for HTTP_ERROR (0 when none arrived).
    long httpStatus = 0;
};

/// Posts JSON documents over HTTP(S) on a worker thread and hands each answer back on the thread
/// that calls Poll (the game's main thread, once a frame), so the frame never waits on the network.
/// libcurl does the transfer with its standard certificate checks; only http and https are spoken
/// and redirects are not followed.
class HttpClient {
  public:
    static constexpr int64_t CONNECTION_FAILURE = 300;
    static constexpr int64_t HTTP_ERROR = 310;
    static constexpr int64_t PROCESSING_FAILURE = 320;

    struct Options {
        /// The longest a whole request may take. A screen waiting on the answer must end: a service
        /// that accepted the connection and then went silent otherwise holds it for ever.
        double timeoutSeconds = 15.0;
        /// The longest the connection itself may take (a dead address fails sooner than a slow one).
        double connectTimeoutSeconds = 10.0;
        /// A larger answer is refused as a processing failure instead of filling memory.
        std::size_t maxResponseBytes = 16u << 20;
    };

    using Callback = std::function<void(const HttpResult&)>;

    HttpClient();
    explicit HttpClient(Options options);
    /// Drops what is still in flight (its callbacks never run) and stops the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends `body` as "Content-Type: application/json" by POST; `done` runs in a later Poll.
    void PostJson(const std::string& url, std::string body, Callback done);
    /// Runs the callbacks of every request finished since the last call; returns how many ran.
    int Poll();
    /// Requests sent and not yet handed back by Poll.
    int Pending() const { return _pending; }
    const Options& options() const { return _options; }

  private:
    struct Transfer;
    void Run();
    void Finish(Transfer& transfer, int curlCode);

    Options _options;
    int _pending = 0;
    mutable std::mutex _mutex;
    std::deque<std::unique_ptr<Transfer>> _incoming;
    std::vector<std::unique_ptr<Transfer>> _finished;
    std::atomic<bool> _stop{false};
    void* _multi = nullptr;
    std::thread _worker;
};

}  // namespace engine
