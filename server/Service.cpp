#include "server/Service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace server {
namespace {

// 128 random bits; a device cannot pick its own ID, so none is guessable.
constexpr size_t ID_BYTES = 16;
constexpr size_t MAX_ID_BYTES = 64;
constexpr int MIN_PASS = 4;
constexpr int MAX_PASS = 6;

bool PassInRange(const std::string& pass) {
    int64_t n = CodePointCount(pass);
    return n >= MIN_PASS && n <= MAX_PASS;
}

// A save is a record: anything but a JSON object would be a broken or empty upload.
bool IsJsonObject(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    return !doc.is_discarded() && doc.is_object();
}

// The ID on the download side is typed by the player: case, dashes and spaces are forgiven.
std::string TypedId(const std::string& typed) {
    std::string id;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        id += (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return id;
}

int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int32_t IntervalSeconds(double wait) {
    if (wait <= 0) return 0;
    return static_cast<int32_t>(std::min(std::ceil(wait), 2.0e9));
}

Service::Service(const Config& config, std::unique_ptr<Storage> storage, Clock clock, std::function<int64_t()> wallClock)
    : _config(config),
      _storage(std::move(storage)),
      _hasher(config.pepper, config.argon2Ops, config.argon2MemKib),
      _wallClock(wallClock ? std::move(wallClock) : SystemSeconds),
      _passById({config.passFreePerId, config.passBaseWait, config.passMaxWait, config.passForgetAfter}, clock),
      _passByAddress({config.passFreePerAddress, config.passBaseWait, config.passMaxWait, config.passForgetAfter}, clock),
      _startUps(config.startUpsPerMinute, clock),
      _uploads(config.uploadsPerMinute, clock),
      _reports(config.reportsPerMinute, clock) {}

std::string Service::Handle(Endpoint endpoint, const std::string& body, const std::string& address) {
    // The key is checked first and alone, so a caller without it learns nothing else.
    auto key = PeekKey(body);
    if (!key) return ResponseRefusal(endpoint, status::BAD_REQUEST);
    if (!SameSecret(*key, _config.key)) return ResponseRefusal(endpoint, status::WRONG_KEY);
    try {
        switch (endpoint) {
            case Endpoint::StartUp: return StartUp(body, address);
            case Endpoint::ReportUpload: return ReportUpload(body, address);
            case Endpoint::ReportDownload: return ReportDownload(body);
            case Endpoint::DataUpload: return DataUpload(body, address);
            case Endpoint::DataDownload: return DataDownload(body, address);
        }
    } catch (const std::runtime_error& e) {
        // A store or hashing failure refuses this request and keeps serving the others. The
        // message names the failure only; requests' contents never reach it.
        if (_config.log) std::fprintf(stderr, "%s failed: %s\n", EndpointName(endpoint), e.what());
        return ResponseRefusal(endpoint, status::STORAGE);
    }
    return ResponseRefusal(endpoint, status::BAD_REQUEST);
}

std::string Service::StartUp(const std::string& body, const std::string& address) {
    auto req = ParseStartUp(body);
    if (!req.value) return ResponseStartUp(status::BAD_REQUEST, "");
    const std::string& given = req.value->requestID.id;
    // A device that already has an ID keeps it; an ID the service never gave out is replaced.
    if (!given.empty() && given.size() <= MAX_ID_BYTES && _storage->HasDevice(given))
        return ResponseStartUp(status::OK, given);
    if (_startUps.Take(address) > 0) return ResponseStartUp(status::WAIT, "");
    for (;;) {
        std::string id = RandomHex(ID_BYTES);
        if (_storage->AddDevice(id, _wallClock())) return ResponseStartUp(status::OK, id);
    }
}

std::string Service::ReportUpload(const std::string& body, const std::string& address) {
    auto req = ParseReportUpload(body);
    if (!req.value) return ResponseReportUpload(status::BAD_REQUEST, "", -1, 0);
    const auto& r = *req.value;
    if (static_cast<int64_t>(r.data.size()) > _config.maxSaveBytes ||
        static_cast<int64_t>(r.memo.size()) > _config.maxMemoBytes)
        return ResponseReportUpload(status::TOO_LARGE, "", -1, 0);
    if (r.memo.empty() || r.requestID.id.size() > MAX_ID_BYTES || r.requestApp.app.size() > MAX_ID_BYTES ||
        r.requestApp.version.size() > MAX_ID_BYTES)
        return ResponseReportUpload(status::BAD_VALUE, "", -1, 0);
    if (double wait = _reports.Take(address); wait > 0)
        return ResponseReportUpload(status::WAIT, "", -1, IntervalSeconds(wait));
    int64_t no = _storage->AddReport({r.requestID.id, r.requestApp.app, r.requestApp.version, r.memo, r.data, _wallClock()});
    return ResponseReportUpload(status::OK, r.requestID.id, no, 0);
}

std::string Service::ReportDownload(const std::string& body) {
    auto req = ParseReportDownload(body);
    if (!req.value) return ResponseReportDownload(status::BAD_REQUEST, "", "");
    // Reports hold players' saves: only a development service hands them out.
    if (!_config.reportDownload) return ResponseReportDownload(status::FORBIDDEN, "", "");
    auto report = _storage->GetReport(req.value->no);
    if (!report) return ResponseReportDownload(status::NOTHING_FOUND, "", "");
    return ResponseReportDownload(status::OK, report->id, report->data);
}

std::string Service::DataUpload(const std::string& body, const std::string& address) {
    auto req = ParseDataUpload(body);
    if (!req.value) return ResponseDataUpload(status::BAD_REQUEST, "", 0);
    const auto& r = *req.value;
    if (static_cast<int64_t>(r.data.size()) > _config.maxSaveBytes) return ResponseDataUpload(status::TOO_LARGE, "", 0);
    if (!PassInRange(r.pass) || !IsJsonObject(r.data)) return ResponseDataUpload(status::BAD_VALUE, "", 0);
    const std::string& id = r.requestID.id;
    if (id.empty() || id.size() > MAX_ID_BYTES || !_storage->HasDevice(id)) return ResponseDataUpload(status::UNKNOWN_ID, "", 0);
    double wait = std::max(_uploads.Take("address:" + address), _uploads.Take("id:" + id));
    if (wait > 0) return ResponseDataUpload(status::WAIT, "", IntervalSeconds(wait));
    _storage->PutSave(id, _hasher.Hash(r.pass), r.data, _wallClock());
    return ResponseDataUpload(status::OK, id, 0);
}

std::string Service::DataDownload(const std::string& body, const std::string& address) {
    auto req = ParseDataDownload(body);
    if (!req.value) return ResponseDataDownload(status::BAD_REQUEST, "", "");
    const auto& r = *req.value;
    if (!PassInRange(r.pass)) return ResponseDataDownload(status::BAD_VALUE, "", "");
    const std::string id = TypedId(r.requestID.id);
    if (id.size() > MAX_ID_BYTES) return ResponseDataDownload(status::NOTHING_FOUND, "", "");
    if (double wait = std::max(_passById.Wait(id), _passByAddress.Wait(address)); wait > 0)
        return ResponseDataDownload(status::WAIT, "", "", IntervalSeconds(wait));
    // The ID's budget is charged before the slow check, so parallel guesses cannot slip past it.
    // An address is shared by honest players too: its failures are counted afterwards, so
    // guesses in flight at once can pass its budget by at most the number of serving threads.
    if (!_passById.Begin(id)) return ResponseDataDownload(status::WAIT, "", "", IntervalSeconds(_passById.Wait(id)));
    auto save = _storage->GetSave(id);
    bool right = false;
    if (save) {
        right = _hasher.Verify(save->passHash, r.pass);
    } else {
        _hasher.VerifyNothing(r.pass);
    }
    if (!right) {
        _passByAddress.Failed(address);
        return ResponseDataDownload(status::NOTHING_FOUND, "", "");
    }
    // The right code clears the ID's record only: an attacker cannot wipe his address's record
    // with a save of his own.
    _passById.Succeeded(id);
    return ResponseDataDownload(status::OK, id, save->data);
}

}  // namespace server
