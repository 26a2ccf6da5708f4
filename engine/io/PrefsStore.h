#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/io/PrefValue.h"
#include "engine/io/SqlitePrefsWriter.h"

namespace engine {

/// The key-value preference store: values live in memory and answer at once; when opened on a file,
/// every change is also handed to a background writer that makes it durable.
class PrefsStore {
  public:
    /// A store that keeps values in memory only (tests, or when no data folder can be used).
    PrefsStore();
    /// Opens the SQLite file and loads it; null (with the reason in error) when it cannot be used.
    static std::unique_ptr<PrefsStore> OpenSqlite(const std::string& filePath, std::string* error,
                                                  SqlitePrefsWriter::Options options = {});
    /// A memory store holding what the file holds, read without writing anything (a store that cannot
    /// be written); null, with the reason, if even that fails.
    static std::unique_ptr<PrefsStore> ReadOnlyCopy(const std::string& filePath, std::string* error);
    /// Flushes and closes.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Stores a text under key; memory at once, the file through the background writer.
    void SetString(const std::string& key, const std::string& value);
    /// The same, taking the text over instead of copying it (large documents).
    void SetString(const std::string& key, std::string&& value);
    /// The text under key; defaultValue when the key is missing or holds a float.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Stores a float under key; memory at once, the file through the background writer.
    void SetFloat(const std::string& key, float value);
    /// The float under key; defaultValue when the key is missing or holds a text.
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    /// Whether key holds a value of any kind.
    bool HasKey(const std::string& key) const;
    /// The value under key as stored, whatever its kind; nullopt when missing.
    std::optional<PrefValue> Get(const std::string& key) const;
    /// Removes key and its value.
    void DeleteKey(const std::string& key);
    /// Stores a value as it is, of whatever kind (moving a value to another key).
    void Set(const std::string& key, PrefValue value);

    /// Blocks until every change so far is on disk; false if the disk refused it (memory stores: true).
    bool Flush();
    /// Commits what is pending and closes the file; later changes stay in memory only.
    void Close();

    /// Whether changes reach a file (false for memory stores and after Close).
    bool IsDurable() const { return _writer != nullptr; }
    /// The background writer of a file store (null for memory stores).
    SqlitePrefsWriter* writer() const { return _writer.get(); }

  private:
    void Put(const std::string& key, PrefValue value);
    void LogWriterMessages() const;

    mutable std::mutex _mutex;
    std::unordered_map<std::string, PrefValue> _values;
    std::unique_ptr<SqlitePrefsWriter> _writer;
};

}  // namespace engine
