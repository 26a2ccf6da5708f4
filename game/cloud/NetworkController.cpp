/*
 * Every operation takes one path: it builds a request record, Send turns it into JSON, RequestJson
 * posts it, and the HTTP client's callback brings the answer back to Send, which parses it and
 * calls the caller's action. Update polls the client, so the component has to keep updating for
 * answers to arrive. The client is created by the first request and belongs to this component.
 * Transport failures and unreadable answers reach the action the same way, as a code of FAILURE or
 * above with a null response.
 */
#include "game/cloud/NetworkController.h"

#include <nlohmann/json.hpp>

#include "GameConfig.h"
#include "engine/core/Debug.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "engine/net/HttpClient.h"

namespace game {

using engine::Debug;

// Request records copy this when they are constructed, so replacing it affects only requests made
// afterwards.
std::string NetworkController::KEY = config::SERVICE_KEY;
std::string NetworkController::ProductionHost = config::SERVICE_URL;
std::string NetworkController::LocalHost = config::SERVICE_LOCAL_URL;
// Long enough for a save of a few hundred kilobytes over a weak phone connection, short enough that
// a player looking at "connecting" gives it the benefit of the doubt.
double NetworkController::TimeoutSeconds = 15.0;

NetworkController::NetworkController() = default;
NetworkController::~NetworkController() = default;

// IsLocal is true by default, so it is the debug-build test that sends a release build to the
// production host.
std::string NetworkController::Host() const {
    return IsLocal && Debug::IsDebugBuild() ? LocalHost : ProductionHost;
}

// Plain joining with no slash added: the default prefix and the start-up endpoint give the host
// followed by "UserManager/StartUp.php". A Domain without its closing slash would run into the
// endpoint's name.
std::string NetworkController::GetFQDN() const {
    return Host() + Domain;
}

int NetworkController::Pending() const {
    return _client ? _client->Pending() : 0;
}

void NetworkController::Update() {
    if (_client) _client->Poll();
}

// Parsing runs with exceptions off, so malformed text yields a discarded value, fails the object
// test and is never logged raw. Only top-level members are erased, and erasing an absent one does
// nothing: {"key":"a","no":5} is logged as {"no":5}.
std::string NetworkController::LogText(const std::string& json) {
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) return "(not a JSON object)";
    document.erase("key");
    document.erase("pass");
    return document.dump();
}

void NetworkController::RequestJson(const std::string& url, std::string json,
                                    std::function<void(int64_t, const std::string&)> callMethod) {
    // Must come before the move into PostJson below, which gives the text away.
    Debug::Log("Request " + url + " " + LogText(json));
    if (!_client) {
        engine::HttpClient::Options options;
        options.timeoutSeconds = TimeoutSeconds;
        // The connect limit never exceeds the whole limit: 15 seconds gives 10 for connecting,
        // while a limit of 5 gives 5. Both are read only when the client is created, so changing
        // TimeoutSeconds after the first request has no effect on this controller.
        options.connectTimeoutSeconds = std::min(TimeoutSeconds, 10.0);
        _client = std::make_unique<engine::HttpClient>(options);
    }
    // The address and callback are captured by value because they are needed long after this call
    // has returned.
    _client->PostJson(url, std::move(json), [url, callMethod](const engine::HttpResult& r) {
        // A failure is logged and still passed on, so the caller hears of every outcome the client
        // reports. An empty callback is allowed.
        if (r.code >= FAILURE) Debug::LogError("Request " + url + " failed (" + std::to_string(r.code) + "): " + r.error);
        if (callMethod) callMethod(r.code, r.body);
    });
}

// The response is non-null exactly when the code passed to the action is below FAILURE, so callers
// may test either. A readable answer with a refusing status text still counts as a success here;
// judging StatusCode is left to the callbacks. The template is defined in this source file, so it
// can be used only by the operations below.
template <class Req, class Res>
void NetworkController::Send(const char* endpoint, const Req& request, Action<Res> action,
                             std::function<void(Res&)> onSuccess) {
    const std::string url = GetFQDN() + endpoint;
    RequestJson(url, engine::ToJson(request), [url, action, onSuccess](int64_t code, const std::string& text) {
        std::shared_ptr<Res> response;
        if (code < FAILURE) {
            response = std::make_shared<Res>();
            if (auto error = engine::FromJson(text, *response)) {
                // An answer the client cannot read is a failure like any other, never a half-filled record.
                Debug::LogError("The answer of " + url + " could not be read: " + error->message);
                response.reset();
                code = PROCESSING_FAILURE;
            }
        }
        // The operation's own step runs first, so when the action is called after a start-up the
        // new ID has already been handed to the preferences.
        if (response && onSuccess) onSuccess(*response);
        if (action) action(code, response);
    });
}

void NetworkController::StartUp(const std::string& uniqueId, Action<ResponseStartUp> action) {
    Send<RequestStartUp, ResponseStartUp>("StartUp.php", RequestStartUp(uniqueId), std::move(action),
                                          [](ResponseStartUp& r) {
                                              // The transport code says only that an answer came.
                                              // Any status other than "0" leaves the stored ID
                                              // untouched, and the action still receives the
                                              // answer.
                                              if (r.StatusCode() == "0")
                                                  engine::Prefs::SetString(UNIQUE_ID_KEY, r.Result().ID());
                                          });
}

void NetworkController::ReportUpload(const std::string& uniqueId, std::string memo, std::string data,
                                     Action<ResponseReportUpload> action) {
    Send<RequestReportUpload, ResponseReportUpload>(
        "ReportUpload.php", RequestReportUpload(uniqueId, std::move(memo), std::move(data)), std::move(action));
}

// The report is asked for by number alone; no device ID is sent.
void NetworkController::ReportDownload(int32_t no, Action<ResponseReportDownload> action) {
    Send<RequestReportDownload, ResponseReportDownload>("ReportDownload.php", RequestReportDownload(no),
                                                        std::move(action));
}

void NetworkController::DataUpload(const std::string& uniqueId, std::string pass, std::string data,
                                   Action<ResponseDataUpload> action) {
    Send<RequestDataUpload, ResponseDataUpload>(
        "DataUpload.php", RequestDataUpload(uniqueId, std::move(pass), std::move(data)), std::move(action));
}

void NetworkController::DataDownload(const std::string& uniqueId, std::string pass,
                                     Action<ResponseDataDownload> action) {
    Send<RequestDataDownload, ResponseDataDownload>("DataDownload.php", RequestDataDownload(uniqueId, std::move(pass)),
                                                    std::move(action));
}

}  // namespace game
