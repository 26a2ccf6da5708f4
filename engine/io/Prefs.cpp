/*
 * Keeps one current PrefsStore for the process and forwards the static calls to it. Opening,
 * switching and closing follow the same order: the old store is closed, so its pending writes
 * finish, and only then is another built and put in its place. The report of how the file was
 * opened sits beside the store and changes separately, so Close leaves it standing. When no file
 * can be used, an in-memory store takes the calls.
 */
#include "engine/io/Prefs.h"

#include <memory>

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct Holder {
    Holder() {
        // Make sure the log outlives this holder: its destructor may still report a failed last write.
        Debug::IsLogEnabled();
        store = std::make_unique<PrefsStore>();
    }
    // A normal exit flushes through here even if the application never called Close.
    ~Holder() { store.reset(); }
    std::unique_ptr<PrefsStore> store;
};

// Built on first use with an empty memory store, so values set before any open are accepted but do
// not reach a file.
Holder& Current() {
    static Holder holder;
    return holder;
}

PrefsOpenReport& Report() {
    static PrefsOpenReport report;
    return report;
}

}  // namespace

PrefsStore& Prefs::Store() {
    return *Current().store;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

void Prefs::SetString(const std::string& key, std::string&& value) {
    Store().SetString(key, std::move(value));
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::Flush() {
    Store().Flush();
}

void Prefs::UseMemoryBackend() {
    Current().store->Close();
    Current().store = std::make_unique<PrefsStore>();
    Report() = {};
}

bool Prefs::OpenSqlite(const std::string& filePath, std::string* error) {
    // Close first: the same file may be reopened, and two writers must never share it.
    Current().store->Close();
    std::string reason;
    auto store = PrefsStore::OpenSqlite(filePath, &reason);
    if (!store) {
        if (error) *error = reason;
        // The old store stays current, closed but with its values, and the last report is not
        // touched.
        return false;
    }
    // Destroys the old store, so references obtained from Store() end here.
    Current().store = std::move(store);
    Report() = {};
    return true;
}

PrefsOpenReport Prefs::OpenForGame(const std::string& filePath, SqlitePrefsWriter::Options options) {
    Current().store->Close();
    PrefsOpenReport report;
    std::string reason;
    if (auto store = PrefsStore::OpenSqlite(filePath, &reason, std::move(options))) {
        report.movedAside = store->writer() ? store->writer()->movedAside() : std::string();
        Current().store = std::move(store);
    } else {
        // The report keeps the reason of the failed open; why from the read attempt is dropped.
        // Unlike OpenSqlite, both fallbacks replace the old store, so its values are gone.
        report.reason = reason;
        std::string why;
        if (auto copy = PrefsStore::ReadOnlyCopy(filePath, &why)) {
            report.result = PrefsOpenReport::Result::ReadOnly;
            Current().store = std::move(copy);
        } else {
            report.result = PrefsOpenReport::Result::Unavailable;
            Current().store = std::make_unique<PrefsStore>();
        }
    }
    Report() = report;
    return report;
}

const PrefsOpenReport& Prefs::LastOpenReport() {
    return Report();
}

void Prefs::SetOpenReport(PrefsOpenReport report) {
    Report() = std::move(report);
}

uint64_t Prefs::WriteFailures() {
    SqlitePrefsWriter* writer = Store().writer();
    return writer ? writer->stats().failures : 0;
}

uint64_t Prefs::WritesCommitted() {
    SqlitePrefsWriter* writer = Store().writer();
    return writer ? writer->stats().transactions : 0;
}

void Prefs::Close() {
    Current().store->Close();
    // A fresh store drops the old values, and later calls work on memory alone.
    Current().store = std::make_unique<PrefsStore>();
}

}  // namespace engine
