/*
 * Keeps devices, saves and reports in PostgreSQL behind the Storage interface. Each public method
 * names a prepared statement, passes its parameters as text and gives Run a small reader that
 * turns the result into a return value. Run borrows a connection from the pool for the length of
 * the call, reopens it if it was lost, and throws StorageError on any other failure. Prepared
 * statements belong to one session, so every connection must go through Prepare before use and
 * again after each reconnect.
 */
#include <libpq-fe.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "server/ConnectionPool.h"
#include "server/Storage.h"

namespace server {
namespace {

struct Prepared {
    const char* name;
    const char* sql;
};

// The values index SQL, so both lists must keep the same order; STMT_COUNT stays last because it
// gives the array its size.
enum Stmt { ADD_DEVICE, HAS_DEVICE, PUT_SAVE, GET_SAVE, ADD_REPORT, GET_REPORT, COUNT, PURGE, PING, STMT_COUNT };

// The ::bigint casts tell the server the type of numbers that arrive as text. Readers fetch
// columns by position, so a changed column list needs its reader changed too.
constexpr std::array<Prepared, STMT_COUNT> SQL = {{
    {"add_device", "INSERT INTO devices(id, created_at) VALUES($1, $2::bigint) ON CONFLICT(id) DO NOTHING"},
    {"has_device", "SELECT 1 FROM devices WHERE id = $1"},
    {"put_save",
     "INSERT INTO saves(id, pass_hash, data, updated_at) VALUES($1, $2, $3, $4::bigint) "
     "ON CONFLICT(id) DO UPDATE SET pass_hash = excluded.pass_hash, data = excluded.data, updated_at = excluded.updated_at"},
    {"get_save", "SELECT pass_hash, data, updated_at FROM saves WHERE id = $1"},
    {"add_report",
     "INSERT INTO reports(id, app, version, memo, data, created_at) VALUES($1, $2, $3, $4, $5, $6::bigint) RETURNING no"},
    {"get_report", "SELECT id, app, version, memo, data, created_at FROM reports WHERE no = $1::bigint"},
    {"count", "SELECT (SELECT count(*) FROM devices), (SELECT count(*) FROM saves), (SELECT count(*) FROM reports)"},
    {"purge", "DELETE FROM reports WHERE created_at < $1::bigint"},
    {"ping", "SELECT 1 FROM saves LIMIT 1"},
}};

// Run at every start, so each statement must tolerate what already exists. IF NOT EXISTS leaves an
// existing table as it is: a column added here does not reach older databases.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS devices(id text PRIMARY KEY, created_at bigint NOT NULL);"
    "CREATE TABLE IF NOT EXISTS saves(id text PRIMARY KEY, pass_hash text NOT NULL, data text NOT NULL,"
    " updated_at bigint NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reports(no bigserial PRIMARY KEY, id text NOT NULL, app text NOT NULL,"
    " version text NOT NULL, memo text NOT NULL, data text NOT NULL, created_at bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS reports_created ON reports(created_at);";

// Held through unique_ptr, so the session is closed once, also when opening or set-up throws.
struct Connection {
    PGconn* conn = nullptr;
    ~Connection() { PQfinish(conn); }
};

// Owns one result and turns every failed status into a StorageError.
class Result {
  public:
    explicit Result(PGresult* r) : _r(r) {}
    ~Result() { PQclear(_r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ExecStatusType Status() const { return PQresultStatus(_r); }
    const char* SqlState() const { return _r ? PQresultErrorField(_r, PG_DIAG_SQLSTATE) : nullptr; }
    int Rows() const { return PQntuples(_r); }
    // The text is copied, so it outlives the result it came from.
    std::string Text(int row, int col) const {
        return std::string(PQgetvalue(_r, row, col), static_cast<size_t>(PQgetlength(_r, row, col)));
    }
    int64_t Int(int row, int col) const { return std::strtoll(PQgetvalue(_r, row, col), nullptr, 10); }
    int64_t Affected() const { return std::strtoll(PQcmdTuples(_r), nullptr, 10); }

  private:
    PGresult* _r;
};

[[noreturn]] void Fail(PGconn* c, const char* what) {
    // libpq's message names the failure, never the password of the connection string.
    throw StorageError(std::string("postgres: ") + what + ": " + (c ? PQerrorMessage(c) : "no connection"));
}

void Exec(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    // PQclear frees only the result; the error text that Fail reads belongs to the connection.
    if (!ok) Fail(c, "set-up");
}

void Prepare(PGconn* c) {
    for (const auto& p : SQL) {
        PGresult* r = PQprepare(c, p.name, p.sql, 0, nullptr);
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) Fail(c, "prepare");
    }
}

std::unique_ptr<Connection> Open(const std::string& conninfo) {
    auto c = std::make_unique<Connection>();
    c->conn = PQconnectdb(conninfo.c_str());
    // When libpq cannot even allocate a connection, the pointer is null, its status counts as bad,
    // and Fail reports "no connection".
    if (PQstatus(c->conn) != CONNECTION_OK) Fail(c->conn, "connect");
    return c;
}

class PostgresStorage final : public Storage {
  private:
    template <typename Read>
    auto Run(Stmt s, std::vector<std::string> params, ExecStatusType want, Read read) {
        auto lease = _pool.Take();
        PGconn* c = lease->conn;
        // These pointers lead into `params`, which must stay unchanged until the second try is
        // over.
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const auto& p : params) {
            values.push_back(p.c_str());
            lengths.push_back(static_cast<int>(p.size()));
        }
        auto exec = [&] {
            return std::make_unique<Result>(
                PQexecPrepared(c, SQL[s].name, static_cast<int>(params.size()), values.data(), lengths.data(), nullptr, 0));
        };
        // PQstatus reads libpq's own record without asking the server. It catches a connection
        // that went back to the pool broken, for instance after a failed Reconnect, so a later
        // call can repair it.
        if (PQstatus(c) != CONNECTION_OK) Reconnect(c);
        auto r = exec();
        // A connection the server dropped (a restart, a fail-over) shows only when used: open it
        // again and try once more. Every statement is safe to repeat; at worst a report whose
        // answer was lost is stored twice.
        if (r->Status() != want && ConnectionLost(c, *r)) {
            Reconnect(c);
            r = exec();
        }
        // Reached with a bad status after a failed second try, or at once when the server refused
        // the statement itself.
        if (r->Status() != want) Fail(c, SQL[s].name);
        return read(*r);
    }

    // Lost: libpq says so, or the failure has no SQL state of the server's (the socket closed),
    // or the state is of the connection (08) or of a server going down (57P).
    static bool ConnectionLost(PGconn* c, const Result& r) {
        if (PQstatus(c) != CONNECTION_OK) return true;
        const char* state = r.SqlState();
        if (!state) return true;
        // The state "57P01" counts as lost and leads to a second try; "23505" does not and goes
        // straight to Fail.
        std::string_view st(state);
        return st.substr(0, 2) == "08" || st.substr(0, 3) == "57P";
    }

    // PQreset opens a new session with the same parameters under the same pointer, so the pool's
    // entry stays valid.
    static void Reconnect(PGconn* c) {
        PQreset(c);
        if (PQstatus(c) != CONNECTION_OK) Fail(c, "reconnect");
        Prepare(c);
    }
    ConnectionPool<Connection> _pool;

  public:
    // Needs at least one connection, since the first one sets up the schema. The tables must exist
    // before Prepare, because the server checks each statement against them. If any step throws,
    // the connections opened so far are closed.
    PostgresStorage(const std::string& conninfo, int connections) {
        std::vector<std::unique_ptr<Connection>> conns;
        for (int i = 0; i < connections; ++i) conns.push_back(Open(conninfo));
        // Quiet the notices that IF NOT EXISTS prints on every later start.
        Exec(conns[0]->conn, "SET client_min_messages = warning");
        Exec(conns[0]->conn, SCHEMA);
        for (auto& c : conns) {
            Prepare(c->conn);
            _pool.Add(std::move(c));
        }
    }

    bool AddDevice(const std::string& id, int64_t now) override {
        // An id already present makes the insert affect 0 rows, so the answer is true only for a
        // new device.
        return Run(ADD_DEVICE, {id, std::to_string(now)}, PGRES_COMMAND_OK, [](const Result& r) { return r.Affected() == 1; });
    }
    bool HasDevice(const std::string& id) override {
        return Run(HAS_DEVICE, {id}, PGRES_TUPLES_OK, [](const Result& r) { return r.Rows() == 1; });
    }
    void PutSave(const std::string& id, const std::string& passHash, const std::string& data, int64_t now) override {
        // Committed with the server's synchronous_commit (on by default): durable when this returns.
        Run(PUT_SAVE, {id, passHash, data, std::to_string(now)}, PGRES_COMMAND_OK, [](const Result&) { return 0; });
    }
    std::optional<StoredSave> GetSave(const std::string& id) override {
        return Run(GET_SAVE, {id}, PGRES_TUPLES_OK, [](const Result& r) -> std::optional<StoredSave> {
            if (r.Rows() == 0) return std::nullopt;
            return StoredSave{r.Text(0, 0), r.Text(0, 1), r.Int(0, 2)};
        });
    }
    int64_t AddReport(const Report& rep) override {
        // RETURNING hands back the number the database assigned, as the single column of a single
        // row.
        return Run(ADD_REPORT, {rep.id, rep.app, rep.version, rep.memo, rep.data, std::to_string(rep.createdAt)},
                   PGRES_TUPLES_OK, [](const Result& r) { return r.Int(0, 0); });
    }
    std::optional<Report> GetReport(int64_t no) override {
        return Run(GET_REPORT, {std::to_string(no)}, PGRES_TUPLES_OK, [](const Result& r) -> std::optional<Report> {
            if (r.Rows() == 0) return std::nullopt;
            return Report{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 4), r.Int(0, 5)};
        });
    }
    Counts Count() override {
        return Run(COUNT, {}, PGRES_TUPLES_OK, [](const Result& r) { return Counts{r.Int(0, 0), r.Int(0, 1), r.Int(0, 2)}; });
    }
    int64_t PurgeReportsBefore(int64_t cutoff) override {
        // The comparison is strict: a report created exactly at the cutoff stays.
        return Run(PURGE, {std::to_string(cutoff)}, PGRES_COMMAND_OK, [](const Result& r) { return r.Affected(); });
    }
    bool Ping() override {
        try {
            // An empty table still answers with PGRES_TUPLES_OK, so no rows is a success. The call
            // goes through Run, so it waits for a free connection and may itself restore a lost
            // one.
            Run(PING, {}, PGRES_TUPLES_OK, [](const Result&) { return 0; });
            return true;
        } catch (const StorageError&) {
            return false;
        }
    }

};

}  // namespace

// Connects and sets up the schema before returning; a failure there arrives as a StorageError, not
// as a null pointer.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& conninfo, int connections) {
    return std::make_unique<PostgresStorage>(conninfo, connections);
}

}  // namespace server
