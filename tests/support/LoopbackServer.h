#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A real HTTP server on 127.0.0.1 inside the test: it records every request it receives and answers
// each with what the test scripted. `holdAnswers` keeps answers back until Release (a slow service).
class LoopbackServer {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };
    struct Answer {
        int status = 200;
        std::string body;
    };
    using Handler = std::function<Answer(const Request&)>;

    LoopbackServer() {
        _server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // Without it, small answers wait on delayed acknowledgements and every round trip takes ~25 ms.
        _server.set_tcp_nodelay(true);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Stopping a server that has not entered its loop yet would leave the loop running for ever.
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        Release();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return _port; }
    /// The base address a client puts the endpoint paths after ("http://127.0.0.1:N/").
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    /// Answers every request with the handler's answer.
    void SetHandler(Handler handler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }
    /// Answers every request with the same body.
    void AnswerWith(std::string body, int status = 200) {
        SetHandler([body, status](const Request&) { return Answer{status, body}; });
    }
    /// While on, requests are recorded but their answers wait until Release.
    void HoldAnswers() {
        std::lock_guard lock(_mutex);
        _hold = true;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _hold = false;
        }
        _released.notify_all();
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    /// Waits (a few seconds at most) until `count` requests have arrived.
    bool WaitForRequests(size_t count) {
        std::unique_lock lock(_mutex);
        return _arrived.wait_for(lock, std::chrono::seconds(5), [&] { return _requests.size() >= count; });
    }

  private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        Handler handler;
        Request recorded{req.method, req.path, req.get_header_value("Content-Type"), req.body};
        {
            std::unique_lock lock(_mutex);
            _requests.push_back(recorded);
            _arrived.notify_all();
            _released.wait(lock, [this] { return !_hold; });
            handler = _handler;
        }
        Answer answer = handler ? handler(recorded) : Answer{404, ""};
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::condition_variable _arrived;
    Handler _handler;
    bool _hold = false;
    std::vector<Request> _requests;
};

// A port on loopback where nothing listens: bound once to learn a free number, then closed.
inline int UnusedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}
