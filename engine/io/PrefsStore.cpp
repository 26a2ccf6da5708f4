/*
 * Holds the values in a map that answers reads, and passes changes on to an optional SQLite
 * writer. A setter goes through Put, which updates queue and map under one lock, and then reports
 * whatever messages the writer has collected. Without a writer, as in a memory store, a read-only
 * copy or after Close, the same calls touch the map alone.
 */
#include "engine/io/PrefsStore.h"

#include "engine/core/Debug.h"

namespace engine {

PrefsStore::PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::OpenSqlite(const std::string& filePath, std::string* error,
                                                   SqlitePrefsWriter::Options options) {
    auto store = std::make_unique<PrefsStore>();
    store->_writer = SqlitePrefsWriter::Open(filePath, &store->_values, error, options);
    // A failed open discards the store along with anything already read into it.
    if (!store->_writer) return nullptr;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::ReadOnlyCopy(const std::string& filePath, std::string* error) {
    auto store = std::make_unique<PrefsStore>();
    if (!SqlitePrefsWriter::ReadValues(filePath, &store->_values, error)) return nullptr;
    return store;
}

PrefsStore::~PrefsStore() {
    Close();
}

void PrefsStore::Put(const std::string& key, PrefValue value) {
    std::lock_guard lock(_mutex);
    // Queueing inside the lock keeps the writer's order equal to the map's: if two threads set 1
    // and then 2, both end at 2. The value is queued before the next line moves it away.
    if (_writer) _writer->Enqueue(key, value);
    _values.insert_or_assign(key, std::move(value));
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    // The temporary selects the rvalue overload; passing value itself would call this function
    // again without end.
    SetString(key, std::string(value));
}

void PrefsStore::SetString(const std::string& key, std::string&& value) {
    Put(key, PrefValue::Text(std::move(value)));
    LogWriterMessages();
}

void PrefsStore::Set(const std::string& key, PrefValue value) {
    Put(key, std::move(value));
    LogWriterMessages();
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    Put(key, PrefValue::Number(value));
    LogWriterMessages();
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it != _values.end() && it->second.kind == PrefValue::Kind::Text ? it->second.text() : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it != _values.end() && it->second.kind == PrefValue::Kind::Number ? it->second.number
                                                                             : defaultValue;
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) != 0;
}

std::optional<PrefValue> PrefsStore::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void PrefsStore::DeleteKey(const std::string& key) {
    {
        std::lock_guard lock(_mutex);
        if (_values.erase(key) == 0) return;
        if (_writer) _writer->Enqueue(key, std::nullopt);
    }
    LogWriterMessages();
}

bool PrefsStore::Flush() {
    if (!_writer) return true;
    const bool ok = _writer->Flush();
    LogWriterMessages();
    return ok;
}

void PrefsStore::Close() {
    if (!_writer) return;
    _writer->Close();
    // Messages from the last write must be fetched before the writer is destroyed. The map stays,
    // so reads still work, and a second Close, such as the destructor's, returns at once.
    LogWriterMessages();
    std::lock_guard lock(_mutex);
    _writer.reset();
}

void PrefsStore::LogWriterMessages() const {
    if (!_writer) return;
    for (const std::string& message : _writer->TakeMessages()) Debug::LogError(message);
}

}  // namespace engine
