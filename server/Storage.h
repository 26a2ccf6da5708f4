#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace server {

struct Config;

/// Any failure of the database; the service answers it as a refusal and keeps running.
struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StoredSave {
    std::string passHash;
    std::string data;
    int64_t updatedAt = 0;
};

struct Report {
    std::string id, app, version, memo, data;
    int64_t createdAt = 0;
};

struct Counts {
    int64_t devices = 0, saves = 0, reports = 0;
};

/// Where devices, saves and reports live. Every call is safe from many threads at once, and a
/// write has reached stable storage when the call returns.
class Storage {
  public:
    virtual ~Storage() = default;
    /// Registers a new device ID; false if the ID is taken.
    virtual bool AddDevice(const std::string& id, int64_t now) = 0;
    virtual bool HasDevice(const std::string& id) = 0;
    /// Stores the save under the ID, replacing the one before.
    virtual void PutSave(const std::string& id, const std::string& passHash, const std::string& data, int64_t now) = 0;
    virtual std::optional<StoredSave> GetSave(const std::string& id) = 0;
    /// Stores the report and returns its number (1, 2, ...).
    virtual int64_t AddReport(const Report& report) = 0;
    virtual std::optional<Report> GetReport(int64_t no) = 0;
    virtual Counts Count() = 0;
    /// Deletes reports created before `cutoff` (seconds since 1970); returns how many.
    virtual int64_t PurgeReportsBefore(int64_t cutoff) = 0;
    /// A cheap round trip, for the health check.
    virtual bool Ping() = 0;
};

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& file, int connections);
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& conninfo, int connections);
/// The backend the configuration names; SQLite keeps its file in the data folder.
std::unique_ptr<Storage> OpenStorage(const Config& config);

}  // namespace server
