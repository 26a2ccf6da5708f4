/*
 * Keeps devices, saves and reports in an SQLite file, reached through a pool of connections that
 * each hold their own prepared statements. An operation borrows a connection, wraps one statement
 * in a Query, binds, steps and copies the results out. Writers first take a shared mutex, while
 * readers go straight to the pool. The locals are declared in the order lock, connection, query;
 * they are destroyed in reverse, so a statement is reset before its connection goes back and
 * before the next writer starts.
 */
#include <sqlite3.h>

#include <array>
#include <mutex>

#include "server/ConnectionPool.h"
#include "server/Storage.h"

namespace server {
namespace {

// These values index both SQL and Connection::stmts, so a new entry goes before STMT_COUNT and at
// the same position in the SQL array.
enum Stmt { ADD_DEVICE, HAS_DEVICE, PUT_SAVE, GET_SAVE, ADD_REPORT, GET_REPORT, COUNT, PURGE, PING, STMT_COUNT };

// The ?N numbers match the first argument of Query::Bind and start at 1, while result columns are
// read from 0 in SELECT order.
constexpr std::array<const char*, STMT_COUNT> SQL = {
    "INSERT INTO devices(id, created_at) VALUES(?1, ?2) ON CONFLICT(id) DO NOTHING",
    "SELECT 1 FROM devices WHERE id = ?1",
    "INSERT INTO saves(id, pass_hash, data, updated_at) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(id) DO UPDATE SET pass_hash = excluded.pass_hash, data = excluded.data, updated_at = excluded.updated_at",
    "SELECT pass_hash, data, updated_at FROM saves WHERE id = ?1",
    "INSERT INTO reports(id, app, version, memo, data, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6) RETURNING no",
    "SELECT id, app, version, memo, data, created_at FROM reports WHERE no = ?1",
    "SELECT (SELECT count(*) FROM devices), (SELECT count(*) FROM saves), (SELECT count(*) FROM reports)",
    "DELETE FROM reports WHERE created_at < ?1",
    "SELECT 1 FROM saves LIMIT 1",
};

// IF NOT EXISTS lets this run at every start. AUTOINCREMENT keeps the number of a purged report
// from being given to a later one, and the index serves the purge by date.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS devices(id TEXT PRIMARY KEY, created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS saves(id TEXT PRIMARY KEY, pass_hash TEXT NOT NULL, data TEXT NOT NULL,"
    " updated_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reports(no INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL, app TEXT NOT NULL,"
    " version TEXT NOT NULL, memo TEXT NOT NULL, data TEXT NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS reports_created ON reports(created_at);";

// Owns the handle and its statements.
struct Connection {
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, STMT_COUNT> stmts{};
    ~Connection() {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // some. Null entries, left when Open fails halfway, are harmless to both calls.
        for (auto* s : stmts) sqlite3_finalize(s);
        sqlite3_close(db);
    }
};

// The message is built before the throw unwinds anything, so the handle is still open when its
// error text is read.
[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw StorageError(std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, "set-up");
}

std::unique_ptr<Connection> Open(const std::string& file, bool makeSchema) {
    auto c = std::make_unique<Connection>();
    // NOMUTEX turns off SQLite's own lock on the connection, so one connection must not be used by
    // two threads at once; the pool lends it out for that reason.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &c->db, flags, nullptr) != SQLITE_OK) Fail(c->db, "open");
    // Set before the first statement, so that even the set-up below waits up to 10 seconds for a
    // lock instead of failing at once.
    sqlite3_busy_timeout(c->db, 10000);
    // WAL lets readers run beside the writer; FULL syncs the log at each commit, so an answered
    // upload survives a power cut, not only a crash of the process.
    Exec(c->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    // Must precede the loop, since preparing a statement against a table that does not exist
    // fails.
    if (makeSchema) Exec(c->db, SCHEMA);
    for (int i = 0; i < STMT_COUNT; ++i)
        if (sqlite3_prepare_v3(c->db, SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &c->stmts[i], nullptr) != SQLITE_OK)
            Fail(c->db, "prepare");
    return c;
}

// One use of a prepared statement: bound, stepped, and reset when it goes out of scope.
class Query {
  public:
    Query(Connection& c, Stmt s) : _db(c.db), _stmt(c.stmts[s]) {}
    ~Query() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    // SQLITE_STATIC means the text is not copied: v must stay alive and unchanged until this Query
    // is destroyed. Passing a temporary string would leave a dangling pointer.
    Query& Bind(int i, const std::string& v) {
        Check(sqlite3_bind_text64(_stmt, i, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8));
        return *this;
    }
    Query& Bind(int i, int64_t v) {
        Check(sqlite3_bind_int64(_stmt, i, v));
        return *this;
    }
    /// True while there is a row.
    bool Step() {
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(_db, "step");
    }
    // Copies the column, since SQLite's pointer does not outlive the next step or reset. The text
    // is fetched before its byte count, because fetching may convert the value and change its
    // size. SQL NULL becomes an empty string.
    std::string Text(int col) {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, col))) : std::string();
    }
    int64_t Int(int col) { return sqlite3_column_int64(_stmt, col); }
    int Changes() { return sqlite3_changes(_db); }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(_db, "bind");
    }
    sqlite3* _db;
    sqlite3_stmt* _stmt;
};

class SqliteStorage final : public Storage {
  public:
    SqliteStorage(const std::string& file, int connections) {
        // The first connection creates the tables that the others need for their prepared
        // statements. A count below 1 still gives one connection.
        _pool.Add(Open(file, true));
        for (int i = 1; i < connections; ++i) _pool.Add(Open(file, false));
    }

    // A taken ID inserts nothing and changes 0 rows, so false tells the caller to try another; the
    // existing row keeps its date.
    bool AddDevice(const std::string& id, int64_t now) override {
        // Taken before a connection is borrowed, so writers waiting in line do not hold
        // connections that readers could use.
        std::lock_guard write(_writer);
        auto c = _pool.Take();
        Query q(*c, ADD_DEVICE);
        q.Bind(1, id).Bind(2, now).Step();
        return q.Changes() == 1;
    }
    bool HasDevice(const std::string& id) override {
        auto c = _pool.Take();
        Query q(*c, HAS_DEVICE);
        return q.Bind(1, id).Step();
    }
    // One row per ID: a second upload replaces hash, data and time in a single statement, so a
    // reader does not see a new save with an old hash.
    void PutSave(const std::string& id, const std::string& passHash, const std::string& data, int64_t now) override {
        std::lock_guard write(_writer);
        auto c = _pool.Take();
        Query q(*c, PUT_SAVE);
        q.Bind(1, id).Bind(2, passHash).Bind(3, data).Bind(4, now).Step();
    }
    std::optional<StoredSave> GetSave(const std::string& id) override {
        auto c = _pool.Take();
        Query q(*c, GET_SAVE);
        if (!q.Bind(1, id).Step()) return std::nullopt;
        return StoredSave{q.Text(0), q.Text(1), q.Int(2)};
    }
    int64_t AddReport(const Report& r) override {
        std::lock_guard write(_writer);
        auto c = _pool.Take();
        Query q(*c, ADD_REPORT);
        q.Bind(1, r.id).Bind(2, r.app).Bind(3, r.version).Bind(4, r.memo).Bind(5, r.data).Bind(6, r.createdAt);
        if (!q.Step()) Fail(c->db, "no report number");
        int64_t no = q.Int(0);
        // Steps on to the end so that the insert finishes and commits here, where an error throws.
        // Left to the reset in ~Query, a failed commit would go unnoticed, because its result is
        // ignored.
        while (q.Step()) {
        }
        return no;
    }
    std::optional<Report> GetReport(int64_t no) override {
        auto c = _pool.Take();
        Query q(*c, GET_REPORT);
        if (!q.Bind(1, no).Step()) return std::nullopt;
        return Report{q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Int(5)};
    }
    // One statement takes all three counts, so they belong to the same moment.
    Counts Count() override {
        auto c = _pool.Take();
        Query q(*c, COUNT);
        if (!q.Step()) Fail(c->db, "count");
        return Counts{q.Int(0), q.Int(1), q.Int(2)};
    }
    // The bound is exclusive: a report stamped exactly at cutoff stays. Returns the number
    // deleted.
    int64_t PurgeReportsBefore(int64_t cutoff) override {
        std::lock_guard write(_writer);
        auto c = _pool.Take();
        Query q(*c, PURGE);
        q.Bind(1, cutoff).Step();
        return q.Changes();
    }
    bool Ping() override {
        try {
            auto c = _pool.Take();
            Query q(*c, PING);
            // Whether a row comes back does not matter, so an empty table also answers true; a
            // failing step throws and gives false.
            q.Step();
            return true;
        } catch (const StorageError&) {
            return false;
        }
    }

  private:
    ConnectionPool<Connection> _pool;
    // SQLite takes one writer at a time anyway; queueing writers here is fair, where its busy
    // handler makes them sleep and retry and leaves a few waiting for seconds.
    std::mutex _writer;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& file, int connections) {
    return std::make_unique<SqliteStorage>(file, connections);
}

}  // namespace server
