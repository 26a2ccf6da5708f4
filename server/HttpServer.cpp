#include "server/HttpServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace server {
namespace {

constexpr const char* JSON = "application/json";

void Log(const httplib::Request& req, const httplib::Response& res) {
    // Address, path and outcome only: bodies carry the key and pass codes.
    std::string code;
    const std::string mark = "{\"statusCode\":\"";
    if (res.body.compare(0, mark.size(), mark) == 0) code = res.body.substr(mark.size(), res.body.find('"', mark.size()) - mark.size());
    std::time_t t = std::time(nullptr);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    std::fprintf(stderr, "%s %s %s %s %d %s\n", when, req.remote_addr.c_str(), req.method.c_str(), req.path.c_str(),
                 res.status, code.c_str());
}

}  // namespace

HttpServer::HttpServer(Service& service) : _service(service), _http(std::make_unique<httplib::Server>()) {
    const Config& cfg = service.Settings();
    int threads = cfg.threads;
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    _http->set_payload_max_length(static_cast<size_t>(cfg.MaxBodyBytes()));
    // Answers are small single writes; without this each waits out the peer's delayed ACK.
    _http->set_tcp_nodelay(true);
    _http->set_keep_alive_max_count(100);
    _http->set_read_timeout(10, 0);
    _http->set_write_timeout(10, 0);

    _http->Post(R"(/UserManager/([A-Za-z]+\.php))", [this](const httplib::Request& req, httplib::Response& res) {
        auto endpoint = EndpointFromName(req.matches[1].str());
        if (!endpoint) {
            res.status = 404;
            return;
        }
        res.set_content(_service.Handle(*endpoint, req.body, req.remote_addr), JSON);
    });
    _http->Get("/health", [this](const httplib::Request&, httplib::Response& res) {
        bool ok = _service.Store().Ping();
        res.status = ok ? 200 : 503;
        res.set_content(ok ? "{\"status\":\"ok\"}" : "{\"status\":\"storage unavailable\"}", JSON);
    });
    // A body over the limit still gets the endpoint's own record, so the player is told why.
    _http->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (res.status != 413) return;
        const std::string prefix = "/UserManager/";
        if (req.path.compare(0, prefix.size(), prefix) != 0) return;
        auto endpoint = EndpointFromName(req.path.substr(prefix.size()));
        if (!endpoint) return;
        res.status = 200;
        res.set_content(ResponseRefusal(*endpoint, status::TOO_LARGE), JSON);
    });
    if (cfg.log) _http->set_logger(Log);
    _http->set_socket_options([this](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        _listenSocket = sock;
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& address, int port) {
    int bound = port == 0 ? _http->bind_to_any_port(address) : (_http->bind_to_port(address, port) ? port : -1);
    // The library listens with a backlog of five; many players connecting at once would see
    // their connections dropped, so the queue is widened on the same socket.
    if (bound > 0 && _listenSocket >= 0) ::listen(_listenSocket, SOMAXCONN);
    return bound;
}

void HttpServer::Run() { _http->listen_after_bind(); }

void HttpServer::Stop() { _http->stop(); }

bool HttpServer::Running() const { return _http->is_running(); }

}  // namespace server
