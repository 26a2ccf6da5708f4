#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Read-only view of one value inside a parsed JsonDocument; valid while the document lives.
class JsonNode {
  public:
    enum class Kind { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    /// What kind of value this is.
    Kind kind() const;
    /// Each getter is only meaningful for its own kind (checked by the caller through kind()).
    bool GetBool() const;
    int64_t GetInteger() const;
    uint64_t GetUnsigned() const;
    double GetNumber() const;  // any numeric kind
    std::string_view GetString() const;
    std::size_t Size() const;  // elements of an array
    /// The element at index of an array (index below Size()); walks from the front, so a loop over
    /// every element goes through First() and Next() instead.
    JsonNode At(std::size_t index) const;
    /// The first element of a non-empty array.
    JsonNode First() const;
    /// The element after this one in its array (only meaningful before the last).
    JsonNode Next() const;
    /// The member with that name of an object, if present (the last one when a name repeats).
    std::optional<JsonNode> Find(std::string_view name) const;

    /// Readable kind name for error messages ("a string", "an array", ...).
    static const char* Describe(Kind kind);

  private:
    friend class JsonDocument;
    JsonNode(const uint64_t* tape, const uint8_t* strings, std::size_t index)
        : _tape(tape), _strings(strings), _index(index) {}
    std::size_t After() const;

    const uint64_t* _tape;
    const uint8_t* _strings;
    std::size_t _index;
};

/// A parsed JSON text; keeps the parser out of the headers that records include.
class JsonDocument {
  public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// Parses the text; on failure returns a message with the byte offset and keeps an empty document.
    std::optional<std::string> Parse(std::string_view text);
    /// The top value of the text (null after a failed Parse).
    JsonNode Root() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
