#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace server {

/// Every setting of the service. Secrets (key, pepper, PostgreSQL connection) come from the
/// configuration file or the environment only; none has a value in the source.
struct Config {
    std::string listenAddress = "127.0.0.1";
    int port = 8731;
    std::string dataDir = "serve-data";
    std::string storage = "sqlite";  // "sqlite" or "postgres"
    std::string postgres;            // libpq connection string; secret
    std::string key;                 // the access key every request must carry; secret
    std::string pepper;              // mixed into every pass code hash; secret
    int threads = 16;
    // Argon2id cost; memory is per hash, so threads * argon2MemKib bounds the peak.
    int argon2Ops = 2;
    int argon2MemKib = 19456;
    int64_t maxSaveBytes = 1024 * 1024;
    int64_t maxMemoBytes = 4096;
    bool reportDownload = false;
    bool log = true;
    // Wrong pass codes: free attempts, then a wait that doubles up to the maximum.
    int passFreePerId = 5;
    int passFreePerAddress = 20;
    double passBaseWait = 2;
    double passMaxWait = 3600;
    double passForgetAfter = 86400;
    // Requests per minute per address (0: unlimited); bursts up to the same number.
    double uploadsPerMinute = 30;
    double startUpsPerMinute = 30;
    double reportsPerMinute = 10;

    /// The largest request body accepted: a save and a memo of the maximum size escaped as JSON
    /// strings, in the worst case every byte a six-character escape, with room for the other members.
    int64_t MaxBodyBytes() const { return (maxSaveBytes + maxMemoBytes) * 6 + 64 * 1024; }
};

/// Reads "name = value" lines (# starts a comment) over the defaults, then the environment
/// (ANVILDEEP_SERVICE_KEY, ANVILDEEP_SERVICE_PEPPER, ANVILDEEP_SERVICE_POSTGRES). A relative
/// data_dir is taken from the configuration file's folder. Returns an error message, or nothing.
std::optional<std::string> LoadConfig(const std::string& path, Config& config);

/// Applies one setting by name; an error message for unknown names and bad values.
std::optional<std::string> ApplySetting(Config& config, const std::string& name, const std::string& value);

/// Reads the secrets from the environment where they are set there.
void ApplyEnvironment(Config& config);

/// What must hold before the service may start (a key, a long enough pepper, sane limits).
std::optional<std::string> CheckConfig(const Config& config);

}  // namespace server
