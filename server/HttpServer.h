#pragma once
#include <memory>
#include <string>

#include "server/Service.h"

namespace httplib {
class Server;
}

namespace server {

/// The service on HTTP: POST /UserManager/<endpoint>, GET /health.
class HttpServer {
  public:
    explicit HttpServer(Service& service);
    ~HttpServer();

    /// Binds the address; port 0 takes a free one. Returns the port, or -1.
    int Bind(const std::string& address, int port);
    /// Serves until Stop(); call after Bind.
    void Run();
    void Stop();
    /// True once Run() accepts connections.
    bool Running() const;

  private:
    Service& _service;
    std::unique_ptr<httplib::Server> _http;
    int _listenSocket = -1;
};

}  // namespace server
