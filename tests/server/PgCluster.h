#pragma once
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TempDir.h"

namespace server::testing {

/// A private PostgreSQL cluster in a scratch folder, reached over a Unix socket only. The server
/// refuses to run as root, so under root it runs as "nobody".
class PgCluster {
  public:
    /// Starts the cluster; afterwards Ready() tells whether it runs, Why() why not.
    explicit PgCluster(bool durable = false) {
        const char* env = std::getenv("ANVILDEEP_PG_BIN");
        _bin = env && *env ? env : "/usr/lib/postgresql/15/bin";
        if (!std::filesystem::exists(_bin + "/initdb") || !std::filesystem::exists(_bin + "/pg_ctl")) {
            _why = "PostgreSQL binaries not found in " + _bin + " (install postgresql-15)";
            _absent = true;
            return;
        }
        if (_dir.path().empty()) {
            _why = "no scratch folder";
            return;
        }
        if (geteuid() == 0) {
            passwd* pw = getpwnam("nobody");
            if (!pw || chown(_dir.path().c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                _why = "running as root and cannot hand the scratch folder to user nobody";
                return;
            }
            _as = "runuser -u nobody -- ";
        }
        const std::string data = _dir.File("data");
        std::string& opts = _opts;
        opts = "-k " + _dir.path() + " -c listen_addresses= -c max_connections=200";
        if (!durable) opts += " -c fsync=off -c synchronous_commit=off";
        if (Run(_bin + "/initdb -D " + data + " -A trust -U anvil -E UTF8 --locale=C --no-sync") != 0) {
            _why = "initdb failed (see " + _dir.File("initdb.log") + ")";
            return;
        }
        if (Run(_bin + "/pg_ctl -D " + data + " -l " + _dir.File("server.log") + " -w -t 30 -o \"" + opts + "\" start") != 0) {
            _why = "pg_ctl start failed";
            return;
        }
        _running = true;
    }
    ~PgCluster() {
        if (_running) Run(_bin + "/pg_ctl -D " + _dir.File("data") + " -m immediate -w stop");
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    bool Ready() const { return _running; }
    /// Stops the server (cleanly, since the test cluster may run without fsync) and starts it
    /// again, dropping every connection.
    bool Restart() {
        if (!_running) return false;
        Run(_bin + "/pg_ctl -D " + _dir.File("data") + " -m fast -w stop");
        _running = Run(_bin + "/pg_ctl -D " + _dir.File("data") + " -l " + _dir.File("server.log") + " -w -t 30 -o \"" +
                       _opts + "\" start") == 0;
        return _running;
    }
    /// True only when the binaries are missing: the one reason to skip rather than fail.
    bool Absent() const { return _absent; }
    const std::string& Why() const { return _why; }
    std::string ConnInfo() const { return "host=" + _dir.path() + " port=5432 user=anvil dbname=postgres"; }
    /// Drops and re-creates the tables' contents, so each test starts empty.
    std::string ResetSql() const { return "DROP TABLE IF EXISTS devices, saves, reports"; }

  private:
    int Run(const std::string& command) {
        std::string line = _as + command + " >>" + _dir.File("initdb.log") + " 2>&1";
        return std::system(line.c_str());
    }

    TempDir _dir;
    std::string _bin, _why, _as, _opts;
    bool _running = false;
    bool _absent = false;
};

}  // namespace server::testing
