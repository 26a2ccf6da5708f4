#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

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
    /// True when two members of this object have the same name.
    bool HasRepeatedNames() const;
    /// The member with that name, looked for first at `cursor` (a position from an earlier call, 0 to
    /// start) and then from the front; moves the cursor past the member found. Only for objects whose
    /// names do not repeat.
    std::optional<JsonNode> FindFrom(std::string_view name, std::size_t& cursor) const;
    /// The member at `cursor` if its name is `name` (LENGTH bytes, no terminator needed): the probe a
    /// record read makes first, since fields are asked for in the order they were written. Moves the
    /// cursor past it; false (cursor unchanged) otherwise. Only for objects whose names do not repeat.
    template <std::size_t LENGTH>
    bool TakeAt(const char* name, std::size_t& cursor, JsonNode& found) const;
    /// Appends the members of an object in text order, marking those a later one of the same name
    /// replaces; nothing for other kinds.
    void AppendMembers(std::vector<JsonMember>& out) const;

    /// Readable kind name for error messages ("a string", "an array", ...).
    static const char* Describe(Kind kind);
    /// A null value belonging to no document.
    static JsonNode Null();

  private:
    friend class JsonDocument;
    friend struct JsonTreeBuilder;
    JsonNode(const uint64_t* tape, const uint8_t* strings, std::size_t index)
        : _tape(tape), _strings(strings), _index(index) {}
    std::size_t After() const;

    const uint64_t* _tape;
    const uint8_t* _strings;
    std::size_t _index;
};

// The hot accessors are inline: the record reader calls them for every value of a save. The tape
// holds one word per value (its kind in the top byte), two for numbers, and containers keep the index
// just past their end.
inline char TapeType(const uint64_t* tape, std::size_t index) {
    return static_cast<char>(tape[index] >> 56);
}

// Kind by the tape's type byte, looked up rather than switched on (it is asked for every value).
struct TapeKinds {
    JsonNode::Kind of[256];
    constexpr TapeKinds() : of{} {
        for (auto& k : of) k = JsonNode::Kind::Null;
        of[static_cast<unsigned char>('t')] = of[static_cast<unsigned char>('f')] = JsonNode::Kind::Bool;
        of[static_cast<unsigned char>('l')] = JsonNode::Kind::Integer;
        of[static_cast<unsigned char>('u')] = JsonNode::Kind::Unsigned;
        of[static_cast<unsigned char>('d')] = JsonNode::Kind::Float;
        of[static_cast<unsigned char>('"')] = JsonNode::Kind::String;
        of[static_cast<unsigned char>('[')] = JsonNode::Kind::Array;
        of[static_cast<unsigned char>('{')] = JsonNode::Kind::Object;
    }
};
inline constexpr TapeKinds TAPE_KINDS;

inline JsonNode::Kind JsonNode::kind() const {
    return TAPE_KINDS.of[static_cast<unsigned char>(TapeType(_tape, _index))];
}

inline bool JsonNode::GetBool() const {
    return TapeType(_tape, _index) == 't';
}

inline int64_t JsonNode::GetInteger() const {
    int64_t value;
    std::memcpy(&value, &_tape[_index + 1], sizeof value);
    return value;
}

inline uint64_t JsonNode::GetUnsigned() const {
    uint64_t value;
    std::memcpy(&value, &_tape[_index + 1], sizeof value);
    return value;
}

inline std::string_view JsonNode::GetString() const {
    const uint8_t* at = _strings + (_tape[_index] & 0x00FFFFFFFFFFFFFFull);
    uint32_t length;
    std::memcpy(&length, at, sizeof length);
    return {reinterpret_cast<const char*>(at + sizeof length), length};
}

inline std::size_t JsonNode::After() const {
    switch (TapeType(_tape, _index)) {
        case '[':
        case '{':
            return static_cast<uint32_t>(_tape[_index]);
        case 'l':
        case 'u':
        case 'd':
            return _index + 2;
        default:
            return _index + 1;
    }
}

inline JsonNode JsonNode::First() const {
    return JsonNode(_tape, _strings, _index + 1);
}

inline JsonNode JsonNode::Next() const {
    return JsonNode(_tape, _strings, After());
}

template <std::size_t LENGTH>
[[gnu::always_inline]] inline bool JsonNode::TakeAt(const char* name, std::size_t& cursor,
                                                    JsonNode& found) const {
    // A length known at compile time turns the comparison into a word or two instead of a byte loop.
    // A cursor not yet inside this object means its first member.
    const std::size_t key = cursor > _index ? cursor : _index + 1;
    if (key >= static_cast<uint32_t>(_tape[_index]) - 1) return false;
    const uint8_t* at = _strings + (_tape[key] & 0x00FFFFFFFFFFFFFFull);
    uint32_t length;
    std::memcpy(&length, at, sizeof length);
    if (length != LENGTH || std::memcmp(at + sizeof length, name, LENGTH) != 0) return false;
    found = JsonNode(_tape, _strings, key + 1);
    cursor = found.After();
    return true;
}

/// Equal names; member names are short, so a byte loop beats a call into the library.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

/// One member of an object: its name and value.
struct JsonMember {
    std::string_view name;
    JsonNode value;
    bool shadowed;   // a later member has the same name
    uint64_t prefix;  // the name's length and first bytes, to tell names apart in one comparison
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
