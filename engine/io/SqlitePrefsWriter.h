#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/io/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Makes preference changes durable in an SQLite file from a background thread: pending changes are
/// coalesced per key and each batch is one transaction, so a crash leaves the old or the new value.
class SqlitePrefsWriter {
  public:
    struct Options {
        // How long the writer gathers changes after the first one before committing; bursts of saves
        // within one frame or a few frames become one transaction. Flush and Close skip the wait.
        std::chrono::milliseconds coalesceWindow{20};
        // How long a commit waits for another connection's lock before it counts as failed and is retried.
        std::chrono::milliseconds busyTimeout{2000};
        // Stands in for the disk in tests: asked before opening ("open") and before each commit
        // ("commit"); a non-zero SQLite result code fails that step as the disk would (full, read-only).
        std::function<int(const char* step)> fault = nullptr;
    };
    struct Stats {
        uint64_t transactions = 0;  // committed batches
        uint64_t rowWrites = 0;     // rows inserted, replaced or deleted
        uint64_t failures = 0;      // batches that could not be committed (kept and retried)
    };

    /// Opens (or creates) the file and reads every stored value into loaded. A file that is not a
    /// readable store is moved aside to "<file>.broken" and a new one started. Returns null on failure.
    static std::unique_ptr<SqlitePrefsWriter> Open(const std::string& filePath,
                                                   std::unordered_map<std::string, PrefValue>* loaded,
                                                   std::string* error, Options options);
    static std::unique_ptr<SqlitePrefsWriter> Open(const std::string& filePath,
                                                   std::unordered_map<std::string, PrefValue>* loaded,
                                                   std::string* error) {
        return Open(filePath, loaded, error, Options{});
    }

    /// Reads every stored value of the file without writing anything to it or beside it (a store that
    /// cannot be written, so the player still sees the save). False, with the reason, if it cannot be read.
    static bool ReadValues(const std::string& filePath, std::unordered_map<std::string, PrefValue>* loaded,
                           std::string* error);

    ~SqlitePrefsWriter();
    SqlitePrefsWriter(const SqlitePrefsWriter&) = delete;
    SqlitePrefsWriter& operator=(const SqlitePrefsWriter&) = delete;

    /// Queues a change (nullopt deletes the key); a newer change of the same key replaces a pending one.
    void Enqueue(const std::string& key, std::optional<PrefValue> value);
    /// Blocks until everything queued before the call is committed; false if a commit failed meanwhile.
    bool Flush();
    /// Commits what is pending, stops the thread and closes the file.
    void Close();

    /// Holds commits back until Resume or Flush (tests use it to observe coalescing).
    void Pause();
    void Resume();

    Stats stats() const;
    /// Problems met on the writer thread, handed to the main thread to log (the log is not thread-safe).
    std::vector<std::string> TakeMessages();
    const std::string& filePath() const { return _filePath; }
    /// Where an unreadable file found at the path was moved before this store started afresh; empty if none.
    const std::string& movedAside() const { return _movedAside; }

  private:
    using Batch = std::unordered_map<std::string, std::optional<PrefValue>>;

    SqlitePrefsWriter(std::string filePath, sqlite3* db, Options options);
    bool Prepare(std::string* error);
    void Run();
    bool Commit(const Batch& batch, std::string* error);

    std::string _filePath;
    std::string _movedAside;
    sqlite3* _db = nullptr;
    Options _options;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // to the writer: work, flush or stop
    std::condition_variable _done;  // to waiters: a batch finished or failed
    Batch _pending;
    uint64_t _enqueued = 0;  // changes queued so far
    uint64_t _applied = 0;   // changes queued before the last committed batch
    int _flushWaiters = 0;
    bool _paused = false;
    bool _stopping = false;
    bool _finished = false;
    Stats _stats;
    std::vector<std::string> _messages;
    std::thread _thread;
};

}  // namespace engine
