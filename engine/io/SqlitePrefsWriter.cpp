/*
 * Opens an SQLite table of preferences, hands its rows to the caller and commits later changes
 * from one background thread. Open checks and loads the file, prepares the statements and only
 * then starts the thread. Enqueue puts changes in a pending map, which Run swaps out and passes to
 * Commit as one transaction. The counters _enqueued and _applied let Flush tell when the changes
 * queued before it are committed. The mutex guards the queue, counters and flags but is released
 * during Commit, so Enqueue does not wait for the disk. ReadValues is a separate path that needs
 * no thread.
 */
#include "engine/io/SqlitePrefsWriter.h"

#include <sqlite3.h>

#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Failures that say nothing about the file's content: another process holds it, the folder is not
// writable, the disk is full. Such a file is left where it is.
bool IsEnvironmentError(int code) {
    // The code may be an extended one, which keeps its primary code in the low byte:
    // SQLITE_IOERR_READ is 266 (0x10A), and masking gives 10, SQLITE_IOERR.
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return true;
        // Codes not listed, such as SQLITE_CORRUPT or SQLITE_NOTADB, are blamed on the content and
        // make Open move the file aside.
        default:
            return false;
    }
}

// Runs one statement to the end; the first column of each row goes to rows.
int RunStatement(sqlite3* db, const char* sql, std::vector<std::string>* rows, std::string* message) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        *message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows) {
            // The text pointer is valid only until the next step, so the row is copied; a NULL
            // column becomes an empty string.
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows->push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (rc != SQLITE_DONE) *message = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    // Stepping ends well with SQLITE_DONE, while callers compare with SQLITE_OK, hence the
    // mapping.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Fills loaded from the prefs table. If a step fails midway, the rows read so far stay in the map;
// both callers clear it then.
int LoadValues(sqlite3* db, std::unordered_map<std::string, PrefValue>* loaded, std::string* message) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, text, number FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        *message = sqlite3_errmsg(db);
        sqlite3_finalize(select);
        return rc;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        // SQLite lets a TEXT PRIMARY KEY be NULL; such a row has no key to be stored under.
        if (!key) continue;
        // A row of a kind this store does not write is still loaded as it is, so whoever owns the key
        // sees that something is there instead of taking it for free and writing over it.
        PrefValue value;
        value.kind = static_cast<PrefValue::Kind>(sqlite3_column_int(select, 1));
        const unsigned char* text = sqlite3_column_text(select, 2);
        // Asked after the text pointer, so it is the length of that same UTF-8 form; a text with
        // zero bytes inside keeps its full length.
        const int bytes = sqlite3_column_bytes(select, 2);
        // A Text value gets a string even when the column is NULL. Another kind gets one only if
        // the column holds something, and Commit later tests shared to decide whether to write it
        // back.
        if (text || value.kind == PrefValue::Kind::Text)
            value.shared = std::make_shared<const std::string>(
                text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                     : std::string());
        value.number = static_cast<float>(sqlite3_column_double(select, 3));
        (*loaded)[reinterpret_cast<const char*>(key)] = std::move(value);
    }
    if (rc != SQLITE_DONE) *message = sqlite3_errmsg(db);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Sets out only on success. On failure the connection is closed again, so Open can rename the file
// and call this a second time.
int OpenAndLoad(const std::string& path, sqlite3** out, std::unordered_map<std::string, PrefValue>* loaded,
                std::string* message, const SqlitePrefsWriter::Options& options) {
    if (options.fault) {
        if (const int injected = options.fault("open")) {
            *message = sqlite3_errstr(injected);
            return injected;
        }
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // SQLite usually returns a handle even when opening fails: it carries the message and must
    // still be closed. A null handle means there was no memory for one.
    if (rc != SQLITE_OK) {
        *message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return rc;
    }
    // Set before the first statement, which may already meet another connection's lock. The
    // constructor later replaces it with the busyTimeout option.
    sqlite3_busy_timeout(db, 2000);
    // Check the file before changing anything in it, so a foreign or damaged file is moved aside as it was.
    std::vector<std::string> rows;
    rc = RunStatement(db, "PRAGMA quick_check", &rows, message);
    // A sound file answers with the single row "ok"; otherwise the rows describe problems and the
    // first goes into the message. SQLITE_CORRUPT is not an environment error, so Open will move
    // the file.
    if (rc == SQLITE_OK && (rows.size() != 1 || rows[0] != "ok")) {
        *message = "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]);
        rc = SQLITE_CORRUPT;
    }
    rows.clear();
    if (rc == SQLITE_OK)
        rc = RunStatement(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &rows,
                          message);
    // A file that was just created passes the check but has no table yet.
    if (rc == SQLITE_OK && rows.empty())
        rc = RunStatement(
            db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, text TEXT, number REAL)",
            nullptr, message);
    // Each step runs only while rc is SQLITE_OK, so the first failure's code and message survive
    // to the end.
    if (rc == SQLITE_OK) rc = LoadValues(db, loaded, message);
    // WAL with synchronous=NORMAL: a commit is in the log before it returns, so killing the process
    // never loses or tears a committed batch; only a power cut may drop the last batches, and then the
    // file still holds a complete earlier state. FULL would add a disk sync to every save on phones.
    if (rc == SQLITE_OK) rc = RunStatement(db, "PRAGMA journal_mode=WAL", nullptr, message);
    if (rc == SQLITE_OK) rc = RunStatement(db, "PRAGMA synchronous=NORMAL", nullptr, message);
    if (rc != SQLITE_OK) {
        // Values may have been loaded before a later step failed; the caller must not see them.
        loaded->clear();
        sqlite3_close(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

// Moves the file and its journal files aside under a name not used yet; false if it could not.
bool MoveAside(const std::string& path, std::string* asidePath, std::string* message) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".broken";
    // Finds the first free name: if ".broken" and ".broken.1" exist, the file becomes ".broken.2".
    for (int n = 1; fs::exists(aside, ec); ++n) aside = path + ".broken." + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        *message = "could not move the unreadable file aside: " + ec.message();
        return false;
    }
    // The journal files belong to the moved database. They take its new name so SQLite still pairs
    // them with it, and so they do not lie beside the new store.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    *asidePath = aside;
    return true;
}

}  // namespace

std::unique_ptr<SqlitePrefsWriter> SqlitePrefsWriter::Open(const std::string& filePath,
                                                           std::unordered_map<std::string, PrefValue>* loaded,
                                                           std::string* error, Options options) {
    std::string message;
    std::string movedTo;
    sqlite3* db = nullptr;
    int rc = OpenAndLoad(filePath, &db, loaded, &message, options);
    // Only a content failure leads to a move and a second try. A locked file or a full disk falls
    // through to the return below, with the file left in place.
    if (rc != SQLITE_OK && !IsEnvironmentError(rc)) {
        std::string aside;
        if (!MoveAside(filePath, &aside, &message)) {
            if (error) *error = message;
            return nullptr;
        }
        Debug::LogError("The preference store " + filePath + " could not be read (" + message +
                        "); it was moved to " + aside + " and an empty store was started.");
        rc = OpenAndLoad(filePath, &db, loaded, &message, options);
        if (rc == SQLITE_OK) movedTo = aside;
    }
    if (rc != SQLITE_OK) {
        if (error) *error = filePath + ": " + message;
        return nullptr;
    }
    // From here the writer owns db: if Prepare fails, destroying the writer closes the connection.
    std::unique_ptr<SqlitePrefsWriter> writer(new SqlitePrefsWriter(filePath, db, options));
    writer->_movedAside = movedTo;
    if (!writer->Prepare(&message)) {
        if (error) *error = filePath + ": " + message;
        return nullptr;
    }
    // Started last, because Run uses the prepared statements. The raw pointer stays valid since
    // the destructor joins the thread before the object goes away.
    writer->_thread = std::thread([w = writer.get()] { w->Run(); });
    return writer;
}

bool SqlitePrefsWriter::ReadValues(const std::string& filePath,
                                   std::unordered_map<std::string, PrefValue>* loaded, std::string* error) {
    std::string message;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
    // Opening does not yet read the file, so a small query is run to bring out a failure while the
    // fallback can still be tried.
    if (rc == SQLITE_OK) rc = RunStatement(db, "SELECT count(*) FROM sqlite_master", nullptr, &message);
    if (rc != SQLITE_OK) {
        // A store in WAL mode in a folder that cannot be written cannot make its shared-memory file;
        // read the main file as it is instead (commits still only in the log are not seen).
        sqlite3_close(db);
        db = nullptr;
        message.clear();
        std::string uri = "file:";
        // These three characters have a meaning of their own in a URI, so they are written as
        // percent codes: '#' is 0x23, its halves 2 and 3 index HEX, and "%23" results.
        for (const char c : filePath) {
            if (c == '%' || c == '?' || c == '#') {
                static const char* HEX = "0123456789ABCDEF";
                uri += '%';
                uri += HEX[(static_cast<unsigned char>(c) >> 4) & 0xF];
                uri += HEX[static_cast<unsigned char>(c) & 0xF];
            } else {
                uri += c;
            }
        }
        // Promises SQLite that the file does not change, so it takes no locks and needs no
        // shared-memory file.
        uri += "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        std::vector<std::string> rows;
        rc = RunStatement(db, "PRAGMA quick_check", &rows, &message);
        if (rc == SQLITE_OK && (rows.size() != 1 || rows[0] != "ok")) {
            message = "integrity check failed";
            rc = SQLITE_CORRUPT;
        }
        if (rc == SQLITE_OK) rc = LoadValues(db, loaded, &message);
    } else {
        message = db ? sqlite3_errmsg(db) : "out of memory";
    }
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        loaded->clear();
        if (error) *error = filePath + ": " + message;
        return false;
    }
    return true;
}

SqlitePrefsWriter::SqlitePrefsWriter(std::string filePath, sqlite3* db, Options options)
    : _filePath(std::move(filePath)), _db(db), _options(options) {
    sqlite3_busy_timeout(_db, static_cast<int>(_options.busyTimeout.count()));
}

SqlitePrefsWriter::~SqlitePrefsWriter() {
    // After an explicit Close this does nothing more: the thread is no longer joinable and _db is
    // null.
    Close();
}

// Compiles the statements once for reuse by every batch. After a failure, those already prepared
// stay in their members for Close to finalize.
bool SqlitePrefsWriter::Prepare(std::string* error) {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    // BEGIN IMMEDIATE takes the write lock at the start, so waiting for another writer happens
    // before any row is touched.
    const Entry entries[] = {
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
        {&_upsert, "INSERT OR REPLACE INTO prefs (key, kind, text, number) VALUES (?1, ?2, ?3, ?4)"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v2(_db, entry.sql, -1, entry.statement, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(_db);
            return false;
        }
    }
    return true;
}

void SqlitePrefsWriter::Enqueue(const std::string& key, std::optional<PrefValue> value) {
    {
        std::lock_guard lock(_mutex);
        _pending.insert_or_assign(key, std::move(value));
        // Counts calls, not keys: setting one key three times adds 3 here but leaves one pending
        // entry.
        ++_enqueued;
    }
    _wake.notify_one();
}

bool SqlitePrefsWriter::Flush() {
    std::unique_lock lock(_mutex);
    // Fixed at the call, so changes queued by others during the wait do not prolong it.
    const uint64_t target = _enqueued;
    if (_applied >= target) return true;
    // Once the thread has ended, nothing raises _applied any more and the wait would not end.
    if (_finished) return false;
    const uint64_t failuresBefore = _stats.failures;
    // A waiting flush also makes Run skip the coalescing delay and override Pause.
    ++_flushWaiters;
    _wake.notify_one();
    _done.wait(lock, [&] { return _applied >= target || _stats.failures > failuresBefore || _finished; });
    --_flushWaiters;
    return _applied >= target;
}

// Run tests the flag before it takes a batch, so a commit already under way is not interrupted.
void SqlitePrefsWriter::Pause() {
    std::lock_guard lock(_mutex);
    _paused = true;
}

void SqlitePrefsWriter::Resume() {
    {
        std::lock_guard lock(_mutex);
        _paused = false;
    }
    _wake.notify_one();
}

SqlitePrefsWriter::Stats SqlitePrefsWriter::stats() const {
    std::lock_guard lock(_mutex);
    return _stats;
}

std::vector<std::string> SqlitePrefsWriter::TakeMessages() {
    std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    messages.swap(_messages);
    return messages;
}

// The order matters: Run uses the connection without holding the mutex, so the statements may be
// finalized only after the join.
void SqlitePrefsWriter::Close() {
    bool running;
    {
        std::lock_guard lock(_mutex);
        running = _thread.joinable();
        // Set under the mutex, so Run cannot miss it between testing its condition and falling
        // asleep.
        _stopping = true;
    }
    if (running) {
        _wake.notify_all();
        _thread.join();
    }
    if (!_db) return;
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (sqlite3_stmt* statement : {_begin, _commit, _rollback, _upsert, _delete})
        sqlite3_finalize(statement);
    _begin = _commit = _rollback = _upsert = _delete = nullptr;
    sqlite3_close(_db);
    _db = nullptr;
}

void SqlitePrefsWriter::Run() {
    std::unique_lock lock(_mutex);
    int attemptsWhileStopping = 0;
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || (!_pending.empty() && (!_paused || _flushWaiters > 0)); });
        if (_pending.empty()) break;  // stopping with nothing left
        if (!_stopping && _flushWaiters == 0 && _options.coalesceWindow.count() > 0) {
            // The wait releases the mutex, so further changes can join the pending map; a flush or
            // stop ends it early.
            _wake.wait_for(lock, _options.coalesceWindow, [&] { return _stopping || _flushWaiters > 0; });
            // Pause may have been called during the wait; the changes then simply stay pending.
            if (_paused && !_stopping && _flushWaiters == 0) continue;
        }
        Batch batch;
        batch.swap(_pending);
        // Read under the same lock as the swap, so it covers just the changes taken so far. If 7
        // were queued and 2 more arrive during the commit, _applied becomes 7 and a flush with
        // target 9 keeps waiting.
        const uint64_t upTo = _enqueued;
        lock.unlock();
        std::string error;
        const bool committed = Commit(batch, &error);
        lock.lock();
        if (committed) {
            _applied = upTo;
            ++_stats.transactions;
            _stats.rowWrites += batch.size();
            _done.notify_all();
            continue;
        }
        ++_stats.failures;
        // Keep the batch for the next try; changes queued meanwhile are newer and win.
        for (auto& [key, value] : batch) _pending.try_emplace(key, std::move(value));
        // While stopping, a failed batch gets one more try at once; after the second failure the
        // changes are given up so that Close can return.
        if (_stopping && ++attemptsWhileStopping >= 2) {
            _messages.push_back("The preference store " + _filePath + " could not save " +
                                std::to_string(_pending.size()) + " changes at shutdown: " + error);
            _pending.clear();
            _done.notify_all();
            break;
        }
        _messages.push_back("The preference store " + _filePath + " could not save (will retry): " + error);
        _done.notify_all();
        // Spaces out retries. Only stopping cuts this short; new changes and flushes do not.
        _wake.wait_for(lock, std::chrono::milliseconds(250), [&] { return _stopping; });
    }
    _finished = true;
    _done.notify_all();
}

// Writes the batch as one transaction: true once COMMIT succeeds, otherwise false with the reason
// in error. Runs on the writer thread without the mutex.
bool SqlitePrefsWriter::Commit(const Batch& batch, std::string* error) {
    auto step = [this, error](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok) *error = sqlite3_errmsg(_db);
        sqlite3_reset(statement);
        // Unbound parameters are written as NULL, so clearing keeps one row's text or number from
        // leaking into the next.
        sqlite3_clear_bindings(statement);
        return ok;
    };
    if (_options.fault) {
        if (const int injected = _options.fault("commit")) {
            *error = sqlite3_errstr(injected);
            return false;
        }
    }
    // If BEGIN fails there is no transaction to roll back.
    if (!step(_begin)) return false;
    for (const auto& [key, value] : batch) {
        bool ok;
        if (value) {
            // SQLITE_STATIC means SQLite does not copy the bytes; they live in the batch, which
            // outlasts the step.
            sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(_upsert, 2, static_cast<int>(value->kind));
            // A row of another kind, moved by its owner, keeps both its columns.
            if (value->kind == PrefValue::Kind::Text || value->shared) {
                const std::string& text = value->text();
                sqlite3_bind_text(_upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            if (value->kind != PrefValue::Kind::Text)
                sqlite3_bind_double(_upsert, 4, static_cast<double>(value->number));
            ok = step(_upsert);
        } else {
            sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = step(_delete);
        }
        if (!ok) {
            // Stepped directly rather than through the lambda, so a failing rollback cannot
            // replace the error that caused it.
            sqlite3_step(_rollback);
            sqlite3_reset(_rollback);
            return false;
        }
    }
    // A COMMIT refused because of a lock leaves the transaction open, and the next BEGIN would
    // then fail; hence the rollback.
    if (!step(_commit)) {
        sqlite3_step(_rollback);
        sqlite3_reset(_rollback);
        return false;
    }
    return true;
}

}  // namespace engine
