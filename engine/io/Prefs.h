#pragma once
#include <string>

#include "engine/io/PrefsStore.h"

namespace engine {

/// How the game's store file was opened, so the game can tell the player what it means for the save.
struct PrefsOpenReport {
    enum class Result {
        Opened,       // read and written as usual
        ReadOnly,     // could not be written: its values were read into memory, the file is left alone
        Unavailable,  // could not be read either: an empty store in memory, the file is left alone
    };
    Result result = Result::Opened;
    std::string reason;      // why it could not be written (ReadOnly, Unavailable)
    std::string movedAside;  // where an unreadable file was moved before a new one was started
};

/// Static access to the process's current preference store, as game code uses it. Until a store is
/// opened, and after Close, values live in an empty in-memory store.
class Prefs {
  public:
    /// Stores a text under key at once; the disk follows in the background.
    static void SetString(const std::string& key, const std::string& value);
    /// The same, taking the text over instead of copying it (large documents).
    static void SetString(const std::string& key, std::string&& value);
    /// The text under key; defaultValue when the key is missing or holds a float.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores a float under key at once; the disk follows in the background.
    static void SetFloat(const std::string& key, float value);
    /// The float under key; defaultValue when the key is missing or holds a text.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Whether key holds a value of either kind.
    static bool HasKey(const std::string& key);
    /// Removes key and its value.
    static void DeleteKey(const std::string& key);
    /// Blocks until everything pending is durable.
    static void Flush();
    /// Replaces the current store (flushed and closed) with an empty in-memory one; for tests.
    static void UseMemoryBackend();
    /// Replaces the current store with the SQLite file (the current one is flushed and closed first;
    /// on failure its values stay, in memory only).
    static bool OpenSqlite(const std::string& filePath, std::string* error);
    /// Opens the game's store file. When it cannot be written (read-only folder, full disk, locked),
    /// nothing is ever written to it this session: its values are read into a memory store if they
    /// can be, so the save is still there to see and play, and what happens after stays in memory.
    static PrefsOpenReport OpenForGame(const std::string& filePath, SqlitePrefsWriter::Options options = {});
    /// The report of the last OpenForGame (or what SetOpenReport gave); Opened before any.
    static const PrefsOpenReport& LastOpenReport();
    /// Records a report for a store that was never opened from a file (no data folder).
    static void SetOpenReport(PrefsOpenReport report);
    /// Commits that failed and that succeeded in the current store's writer (both 0 without one).
    static uint64_t WriteFailures();
    static uint64_t WritesCommitted();
    /// Flushes and closes the current store; the process exit does the same.
    static void Close();
    /// The current store, for callers that need more than the facade (tests, statistics); valid until
    /// the next OpenSqlite, UseMemoryBackend or Close.
    static PrefsStore& Store();
};

}  // namespace engine
