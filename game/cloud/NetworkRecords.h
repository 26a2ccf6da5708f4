/*
 * Requests are filled by their constructors and answers are default-built and then filled through
 * Fields. Each Fields hands a visitor the wire name and a reference to the member, so one list
 * serves writing and reading alike, and a record held as a member becomes a nested object. The
 * wire names are literals independent of the C++ names: members can be renamed freely, but
 * changing a literal changes what the service sees. All answers share the Response envelope and
 * differ only in its body.
 */
#pragma once
#include <cstdint>
#include <string>

// The documents that cross the wire to the cloud service, member for member in the order they are
// written. They are plain records: the engine's serializer writes and reads them through Fields.

namespace game {

/// Who is asking: the service's ID of this device and what the platform says about it.
class RequestUniqueID {
  public:
    // Leaves every text empty without asking the platform. The default constructors of the
    // requests that hold this record depend on it.
    RequestUniqueID() = default;
    /// Fills the platform's values around the given ID.
    explicit RequestUniqueID(std::string uniqueId);

    const std::string& ID() const { return id; }
    const std::string& App() const { return app; }
    const std::string& DUID() const { return duid; }
    const std::string& OS() const { return os; }
    const std::string& Device() const { return device; }

    // Takes the members by non-const reference because a reading visitor assigns to them.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("app", app);
        v("duid", duid);
        v("os", os);
        v("device", device);
    }

  private:
    // The service's own ID, empty while the device has none; duid below is the platform's
    // identifier and is filled either way.
    std::string id;
    std::string app;
    std::string duid;
    std::string os;
    std::string device;
};

/// Which build is asking.
class RequestAppInfo {
  public:
    // Leaves both texts empty; Current is what fills them.
    RequestAppInfo() = default;
    /// The application's product name and version.
    static RequestAppInfo Current();

    const std::string& App() const { return app; }
    const std::string& Version() const { return version; }

    template <class V>
    void Fields(V& v) {
        v("app", app);
        v("version", version);
    }

  private:
    // Requests that carry both records send the product name twice, here and inside requestID.
    std::string app;
    std::string version;
};

// Carries no RequestAppInfo, so registration tells the service the product name, through
// requestID, but not the version.
class RequestStartUp {
  public:
    RequestStartUp() = default;
    explicit RequestStartUp(const std::string& uniqueId);

    const std::string& Key() const { return key; }
    const RequestUniqueID& RequestID() const { return requestID; }

    // Produces {"key":…,"requestID":{"id":…,"app":…}} with the remaining device values inside the
    // inner object.
    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("requestID", requestID);
    }

  private:
    // Has to stay a top-level member named "key" on the wire: NetworkController::LogText strips it
    // only there, so moving it into a nested record would put it in the log.
    std::string key;
    RequestUniqueID requestID;
};

// Sends a memo and a data text together with the device and the build. The answer is a
// ReportUploadBody, which carries the report's number.
class RequestReportUpload {
  public:
    RequestReportUpload() = default;
    RequestReportUpload(const std::string& uniqueId, std::string memo, std::string data);

    const std::string& Key() const { return key; }
    const RequestUniqueID& RequestID() const { return requestID; }
    const RequestAppInfo& RequestApp() const { return requestApp; }
    const std::string& Memo() const { return memo; }
    const std::string& Data() const { return data; }

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("requestID", requestID);
        v("requestApp", requestApp);
        v("memo", memo);
        v("data", data);
    }

  private:
    std::string key;
    RequestUniqueID requestID;
    RequestAppInfo requestApp;
    std::string memo;
    std::string data;
};

// The one request without a requestID: the key and the number are all it sends.
class RequestReportDownload {
  public:
    RequestReportDownload() = default;
    explicit RequestReportDownload(int32_t reportNo);

    const std::string& Key() const { return key; }
    int32_t No() const { return no; }

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("no", no);
    }

  private:
    std::string key;
    // Holds -1 only in a default-built record; the other constructor replaces it with the given
    // number.
    int32_t no = -1;
};

// Laid out like a report upload, with a pass where that has its memo.
class RequestDataUpload {
  public:
    RequestDataUpload() = default;
    RequestDataUpload(const std::string& uniqueId, std::string pass, std::string data);

    const std::string& Key() const { return key; }
    const RequestUniqueID& RequestID() const { return requestID; }
    const RequestAppInfo& RequestApp() const { return requestApp; }
    const std::string& Pass() const { return pass; }
    const std::string& Data() const { return data; }

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("requestID", requestID);
        v("requestApp", requestApp);
        v("pass", pass);
        v("data", data);
    }

  private:
    std::string key;
    RequestUniqueID requestID;
    RequestAppInfo requestApp;
    // The same rule as for the key applies: LogText removes "pass" at the top level only.
    std::string pass;
    std::string data;
};

// Sends the same members as RequestDataUpload except the data, which comes back in
// DataDownloadBody.
class RequestDataDownload {
  public:
    RequestDataDownload() = default;
    RequestDataDownload(const std::string& uniqueId, std::string pass);

    const std::string& Key() const { return key; }
    const RequestUniqueID& RequestID() const { return requestID; }
    const RequestAppInfo& RequestApp() const { return requestApp; }
    const std::string& Pass() const { return pass; }

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("requestID", requestID);
        v("requestApp", requestApp);
        v("pass", pass);
    }

  private:
    std::string key;
    RequestUniqueID requestID;
    RequestAppInfo requestApp;
    std::string pass;
};

/// Every answer: the service's status text and the operation's result body.
template <class Body>
class Response {
  public:
    const std::string& StatusCode() const { return statusCode; }
    const Body& Result() const { return result; }

    // Body needs a default constructor and a Fields of its own, since the result is visited as a
    // nested record.
    template <class V>
    void Fields(V& v) {
        v("statusCode", statusCode);
        v("result", result);
    }

  private:
    // A text, so it is compared with "0" and not with a number. It is separate from the transport
    // code: an answer that arrived with code 200 can still carry "300" here.
    std::string statusCode;
    Body result;
};

// NetworkController::StartUp stores this ID, but only when the envelope's status is "0".
class StartUpBody {
  public:
    const std::string& ID() const { return id; }
    template <class V>
    void Fields(V& v) {
        v("id", id);
    }

  private:
    std::string id;
};

class ReportUploadBody {
  public:
    const std::string& ID() const { return id; }
    int64_t ReportNo() const { return reportno; }
    int32_t Interval() const { return interval; }
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("reportno", reportno);
        v("interval", interval);
    }

  private:
    std::string id;
    // Stays -1 until an answer's number is read into it.
    int64_t reportno = -1;
    int32_t interval = 0;
};

class ReportDownloadBody {
  public:
    const std::string& ID() const { return id; }
    const std::string& Data() const { return data; }
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("data", data);
    }

  private:
    std::string id;
    std::string data;
};

// Confirms an upload without echoing the data back.
class DataUploadBody {
  public:
    const std::string& ID() const { return id; }
    int32_t Interval() const { return interval; }
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("interval", interval);
    }

  private:
    std::string id;
    int32_t interval = 0;
};

class DataDownloadBody {
  public:
    const std::string& ID() const { return id; }
    const std::string& Data() const { return data; }
    /// The wait the service asks for after too many wrong pass codes (with status "300").
    int32_t Interval() const { return interval; }
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("data", data);
        v("interval", interval);
    }

  private:
    // These defaults are what a caller sees before Fields has run: empty texts and an interval of
    // 0.
    std::string id;
    std::string data;
    int32_t interval = 0;
};

using ResponseStartUp = Response<StartUpBody>;
using ResponseReportUpload = Response<ReportUploadBody>;
using ResponseReportDownload = Response<ReportDownloadBody>;
using ResponseDataUpload = Response<DataUploadBody>;
using ResponseDataDownload = Response<DataDownloadBody>;

}  // namespace game
