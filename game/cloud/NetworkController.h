#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/cloud/NetworkRecords.h"

namespace engine {
class HttpClient;
}

namespace game {

/// The client of the cloud service: five operations, each one JSON document posted to its endpoint
/// and one read back. Answers arrive in this component's Update, on the main thread; a panel that
/// goes away takes its unanswered requests with it.
class NetworkController : public engine::Component {
  public:
    /// Transport codes below this one carry an answer; from here on they are failures.
    static constexpr int64_t FAILURE = 300;
    static constexpr int64_t CONNECTION_FAILURE = 300;
    static constexpr int64_t HTTP_ERROR = 310;
    static constexpr int64_t PROCESSING_FAILURE = 320;
    /// The preference under which the device's ID from the service is kept.
    static constexpr const char* UNIQUE_ID_KEY = "UniqueID";

    /// The access key sent with every request (the build setting, unless a test replaces it).
    static std::string KEY;
    /// The production service and the local development service; both end with a slash.
    static std::string ProductionHost;
    static std::string LocalHost;
    /// The longest one request may take before it ends as a connection failure.
    static double TimeoutSeconds;

    /// Development builds talk to the local service when set.
    bool IsLocal = true;
    /// The path prefix of every endpoint.
    std::string Domain = "UserManager/";

    /// The base address this build talks to.
    std::string Host() const;
    /// The base address and the endpoints' prefix.
    std::string GetFQDN() const;

    template <class R>
    using Action = std::function<void(int64_t code, std::shared_ptr<R> response)>;

    /// Registers the device (an empty ID asks for a new one); a "0" answer stores the returned ID.
    void StartUp(const std::string& uniqueId, Action<ResponseStartUp> action);
    void ReportUpload(const std::string& uniqueId, std::string memo, std::string data,
                      Action<ResponseReportUpload> action);
    void ReportDownload(int32_t no, Action<ResponseReportDownload> action);
    void DataUpload(const std::string& uniqueId, std::string pass, std::string data,
                    Action<ResponseDataUpload> action);
    void DataDownload(const std::string& uniqueId, std::string pass, Action<ResponseDataDownload> action);

    /// Posts `json` to `url`; `callMethod` gets the transport code and the answer's text (empty on failure).
    void RequestJson(const std::string& url, std::string json,
                     std::function<void(int64_t code, const std::string& text)> callMethod);

    /// Requests sent and not answered yet.
    int Pending() const;

    /// What the log shows of a request: the document without the values of `key` and `pass`.
    static std::string LogText(const std::string& json);

    NetworkController();
    ~NetworkController() override;
    void Update() override;

  private:
    template <class Req, class Res>
    void Send(const char* endpoint, const Req& request, Action<Res> action,
              std::function<void(Res&)> onSuccess = nullptr);

    std::unique_ptr<engine::HttpClient> _client;
};

}  // namespace game
