/*
 * Fills a Config in layers and then judges it: LoadConfig walks the file, hands each name and
 * value to ApplySetting, and lets ApplyEnvironment overwrite the secrets last. The object is
 * changed in place, so an error on one line leaves the settings of earlier lines applied. Parsing
 * checks only that a value has the right form and fits its type; ranges and combinations are left
 * to CheckConfig, which belongs after loading.
 */
#include "server/Config.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace server {
namespace {

// The carriage return counts as blank, so files with CRLF line ends read the same. Text of nothing
// but blanks gives an empty string.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be consumed: for an int "16" is taken, while "16k" stops at the k and "2.5"
// at the point, so both fail. Empty text and numbers too large for T fail too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Words match exactly, in lower case; anything else leaves `out` as it was.
bool ParseBool(const std::string& text, bool& out) {
    if (text == "on" || text == "true" || text == "yes" || text == "1") return out = true, true;
    if (text == "off" || text == "false" || text == "no" || text == "0") return out = false, true;
    return false;
}

}  // namespace

std::optional<std::string> ApplySetting(Config& c, const std::string& name, const std::string& value) {
    using Setter = std::function<bool(const std::string&)>;
    auto text = [](std::string& field) -> Setter { return [&field](const std::string& v) { field = v; return true; }; };
    auto integer = [](auto& field) -> Setter { return [&field](const std::string& v) { return ParseNumber(v, field); }; };
    auto flag = [](bool& field) -> Setter { return [&field](const std::string& v) { return ParseBool(v, field); }; };
    // Each setter holds a reference into `c`, so the table is built per call and must not outlive
    // it. `integer` also serves the double fields, since ParseNumber follows the field's type.
    const std::map<std::string, Setter> setters = {
        {"listen_address", text(c.listenAddress)},
        {"port", integer(c.port)},
        {"data_dir", text(c.dataDir)},
        {"storage", text(c.storage)},
        {"postgres", text(c.postgres)},
        {"key", text(c.key)},
        {"pepper", text(c.pepper)},
        {"threads", integer(c.threads)},
        {"argon2_ops", integer(c.argon2Ops)},
        {"argon2_mem_kib", integer(c.argon2MemKib)},
        {"max_save_bytes", integer(c.maxSaveBytes)},
        {"max_memo_bytes", integer(c.maxMemoBytes)},
        {"report_download", flag(c.reportDownload)},
        {"log", flag(c.log)},
        {"pass_free_per_id", integer(c.passFreePerId)},
        {"pass_free_per_address", integer(c.passFreePerAddress)},
        {"pass_base_wait", integer(c.passBaseWait)},
        {"pass_max_wait", integer(c.passMaxWait)},
        {"pass_forget_after", integer(c.passForgetAfter)},
        {"uploads_per_minute", integer(c.uploadsPerMinute)},
        {"startups_per_minute", integer(c.startUpsPerMinute)},
        {"reports_per_minute", integer(c.reportsPerMinute)},
    };
    auto it = setters.find(name);
    if (it == setters.end()) return "unknown setting \"" + name + "\"";
    // Never echo the value: it may be a secret.
    if (!it->second(value)) return "setting \"" + name + "\": value not understood";
    return std::nullopt;
}

void ApplyEnvironment(Config& c) {
    // A variable that is set but empty counts as unset, so the file's value stands.
    if (const char* v = std::getenv("ANVILDEEP_SERVICE_KEY"); v && *v) c.key = v;
    if (const char* v = std::getenv("ANVILDEEP_SERVICE_PEPPER"); v && *v) c.pepper = v;
    if (const char* v = std::getenv("ANVILDEEP_SERVICE_POSTGRES"); v && *v) c.postgres = v;
}

std::optional<std::string> LoadConfig(const std::string& path, Config& c) {
    std::ifstream in(path);
    if (!in) return "cannot read the configuration file " + path;
    std::string line;
    int number = 0;
    bool dataDirSet = false;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        // The cut comes before the split and knows no quoting, so a value in the file cannot
        // contain #.
        if (hash != std::string::npos) line.resize(hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Only the first = splits: `postgres = host=db port=5432` gives the name "postgres" and
        // the value "host=db port=5432".
        size_t eq = line.find('=');
        if (eq == std::string::npos) return path + ":" + std::to_string(number) + ": expected name = value";
        std::string name = Trim(line.substr(0, eq));
        if (auto err = ApplySetting(c, name, Trim(line.substr(eq + 1))))
            return path + ":" + std::to_string(number) + ": " + *err;
        dataDirSet |= name == "data_dir";
    }
    // With the file /etc/service/main.conf, a data_dir of ../data becomes /etc/data. The built-in
    // default is not rebased and stays relative to the working directory.
    if (dataDirSet && std::filesystem::path(c.dataDir).is_relative())
        c.dataDir = (std::filesystem::path(path).parent_path() / c.dataDir).lexically_normal().string();
    ApplyEnvironment(c);
    return std::nullopt;
}

// Reports the first problem found and changes nothing. Port 0 passes because HttpServer::Bind
// takes it as a request for a free port.
std::optional<std::string> CheckConfig(const Config& c) {
    if (c.key.empty()) return "no access key: set key in the configuration or ANVILDEEP_SERVICE_KEY";
    if (c.pepper.size() < 16)
        return "the pepper must be at least 16 characters: set pepper in the configuration or ANVILDEEP_SERVICE_PEPPER";
    if (c.storage != "sqlite" && c.storage != "postgres") return "storage must be sqlite or postgres";
    if (c.storage == "postgres" && c.postgres.empty())
        return "storage is postgres but no connection is set (postgres or ANVILDEEP_SERVICE_POSTGRES)";
    if (c.port < 0 || c.port > 65535) return "port out of range";
    if (c.threads < 1 || c.threads > 512) return "threads must be 1 to 512";
    if (c.argon2Ops < 1 || c.argon2MemKib < 8) return "argon2 cost too low";
    if (c.maxSaveBytes < 1024 || c.maxMemoBytes < 1) return "size limits too low";
    // The waits must satisfy 0 < base <= max < forget; the defaults 2, 3600 and 86400 do.
    if (c.passFreePerId < 1 || c.passFreePerAddress < 1 || c.passBaseWait <= 0 || c.passMaxWait < c.passBaseWait ||
        c.passForgetAfter <= c.passMaxWait)
        return "pass code throttle settings inconsistent (forget_after must exceed max_wait)";
    if (c.uploadsPerMinute < 0 || c.startUpsPerMinute < 0 || c.reportsPerMinute < 0) return "rates must not be negative";
    return std::nullopt;
}

}  // namespace server
