#pragma once
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonDocument.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"

// A record is a plain class listing its saved fields once, in declaration order:
//   template <class V> void Fields(V& v) { v("IsLoaded", IsLoaded); v("_playRecords", _playRecords); }
// The same list drives both the writer and the reader, so the two can never disagree.

namespace engine {

/// Why a text could not be read into a record: what went wrong and where (member path or byte offset).
struct JsonError {
    std::string message;
};

/// Appends the compact JSON of a value to out (lets a caller reuse one buffer).
template <class T>
void AppendJson(std::string& out, const T& value) {
    JsonWriter writer(out);
    writer.Write(value);
}

/// The compact JSON text of a record (no whitespace), written without building a document tree.
template <class T>
std::string ToJson(const T& record) {
    // Saves of one type are about the same size from call to call; one allocation is enough.
    static thread_local std::size_t sizeHint = 256;
    std::string out;
    out.reserve(sizeHint);
    AppendJson(out, record);
    sizeHint = out.size() + out.size() / 8 + 16;
    return out;
}

/// Fills a default-constructed record from text; returns the error for malformed or wrongly typed
/// text (the record is then partly filled and should be dropped). Never throws.
template <class T>
std::optional<JsonError> FromJson(std::string_view text, T& record) {
    try {
        JsonDocument document;
        if (auto parseError = document.Parse(text)) return JsonError{*parseError};
        JsonReader reader;
        reader.Read(document.Root(), record);
        if (reader.error()) return JsonError{*reader.error()};
        return std::nullopt;
    } catch (const std::exception& e) {
        return JsonError{std::string("JSON text could not be read: ") + e.what()};
    }
}

/// Like FromJson, but a member or list element that cannot be read (null, wrong type, out of range)
/// keeps its initial value, or is left out of its list, and is named in problems; only text that is
/// not JSON, or whose top is not a record, is an error. Never throws.
template <class T>
std::optional<JsonError> FromJsonRecovering(std::string_view text, T& record,
                                            std::vector<std::string>& problems) {
    try {
        JsonDocument document;
        if (auto parseError = document.Parse(text)) return JsonError{*parseError};
        JsonReader reader(&problems);
        reader.Read(document.Root(), record);
        if (reader.error()) return JsonError{*reader.error()};
        return std::nullopt;
    } catch (const std::exception& e) {
        return JsonError{std::string("JSON text could not be read: ") + e.what()};
    }
}

}  // namespace engine
