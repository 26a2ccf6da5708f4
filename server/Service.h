#pragma once
#include <functional>
#include <memory>
#include <string>

#include "server/Config.h"
#include "server/PassHasher.h"
#include "server/Protocol.h"
#include "server/Storage.h"
#include "server/Throttle.h"

namespace server {

// The status codes beyond the protocol's own "0", "200" and "300"; the player sees them unchanged.
namespace status {
inline constexpr const char* OK = "0";
inline constexpr const char* NOTHING_FOUND = "200";
inline constexpr const char* WAIT = "300";
inline constexpr const char* BAD_REQUEST = "400";
inline constexpr const char* WRONG_KEY = "401";
inline constexpr const char* FORBIDDEN = "403";
inline constexpr const char* UNKNOWN_ID = "404";
inline constexpr const char* TOO_LARGE = "413";
inline constexpr const char* BAD_VALUE = "422";
inline constexpr const char* STORAGE = "500";
}  // namespace status

/// The five operations, apart from HTTP: a request body and the caller's address in, the answer
/// body out. Every answer is a complete response record.
class Service {
  public:
    /// `clock` drives the throttles, `wallClock` (seconds since 1970) stamps saves and reports.
    Service(const Config& config, std::unique_ptr<Storage> storage, Clock clock = SteadyClock(),
            std::function<int64_t()> wallClock = nullptr);

    std::string Handle(Endpoint endpoint, const std::string& body, const std::string& address);
    Storage& Store() { return *_storage; }
    const Config& Settings() const { return _config; }

  private:
    std::string StartUp(const std::string& body, const std::string& address);
    std::string ReportUpload(const std::string& body, const std::string& address);
    std::string ReportDownload(const std::string& body);
    std::string DataUpload(const std::string& body, const std::string& address);
    std::string DataDownload(const std::string& body, const std::string& address);

    Config _config;
    std::unique_ptr<Storage> _storage;
    PassHasher _hasher;
    std::function<int64_t()> _wallClock;
    FailureThrottle _passById;
    FailureThrottle _passByAddress;
    RateLimiter _startUps;
    RateLimiter _uploads;
    RateLimiter _reports;
};

/// A wait in whole seconds as the protocol's interval, never 0 while one is due.
int32_t IntervalSeconds(double wait);

}  // namespace server
