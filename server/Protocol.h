#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The five endpoints under "UserManager/".
enum class Endpoint { StartUp, ReportUpload, ReportDownload, DataUpload, DataDownload };

/// "StartUp.php" and so on; nothing for an unknown name.
std::optional<Endpoint> EndpointFromName(std::string_view name);
const char* EndpointName(Endpoint e);

struct RequestUniqueID {
    std::string id, app, duid, os, device;
};
struct RequestAppInfo {
    std::string app, version;
};
struct RequestStartUp {
    std::string key;
    RequestUniqueID requestID;
};
struct RequestReportUpload {
    std::string key;
    RequestUniqueID requestID;
    RequestAppInfo requestApp;
    std::string memo, data;
};
struct RequestReportDownload {
    std::string key;
    int32_t no = -1;
};
struct RequestDataUpload {
    std::string key;
    RequestUniqueID requestID;
    RequestAppInfo requestApp;
    std::string pass, data;
};
struct RequestDataDownload {
    std::string key;
    RequestUniqueID requestID;
    RequestAppInfo requestApp;
    std::string pass;
};

/// The outcome of reading a request body: the record, or why it was refused.
template <typename T>
struct Parsed {
    std::optional<T> value;
    std::string error;
};

// Each reader takes the raw body. Every member of the record must be present with its type
// (unknown members are ignored); strings must be valid UTF-8 without NUL characters.
Parsed<RequestStartUp> ParseStartUp(std::string_view body);
Parsed<RequestReportUpload> ParseReportUpload(std::string_view body);
Parsed<RequestReportDownload> ParseReportDownload(std::string_view body);
Parsed<RequestDataUpload> ParseDataUpload(std::string_view body);
Parsed<RequestDataDownload> ParseDataDownload(std::string_view body);

/// Reads only the access key, so a request with a wrong key is refused before anything else.
std::optional<std::string> PeekKey(std::string_view body);

// The answers, compact JSON with members in the record's order.
std::string ResponseStartUp(const std::string& status, const std::string& id);
std::string ResponseReportUpload(const std::string& status, const std::string& id, int64_t reportNo, int32_t interval);
std::string ResponseReportDownload(const std::string& status, const std::string& id, const std::string& data);
std::string ResponseDataUpload(const std::string& status, const std::string& id, int32_t interval);
/// The wait is added as "interval" only when throttled; the record itself has no such member.
std::string ResponseDataDownload(const std::string& status, const std::string& id, const std::string& data,
                                 std::optional<int32_t> interval = std::nullopt);
/// A refusal carrying the endpoint's record with empty values.
std::string ResponseRefusal(Endpoint e, const std::string& status, int32_t interval = 0);

/// Length in Unicode code points; -1 for text that is not valid UTF-8.
int64_t CodePointCount(std::string_view text);

}  // namespace server
