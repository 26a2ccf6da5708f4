#include "engine/io/JsonDocument.h"
#include "engine/io/JsonTree.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

// Nodes read simdjson's tape directly (one word per value, two for numbers; containers store the
// index just past their end), which is what makes a member lookup or a walk over a list cheap.
namespace {
constexpr uint64_t VALUE_MASK = 0x00FFFFFFFFFFFFFFull;
constexpr uint32_t COUNT_SATURATED = 0xFFFFFF;

char TypeAt(const uint64_t* tape, std::size_t index) {
    return static_cast<char>(tape[index] >> 56);
}

template <class T>
T NextWord(const uint64_t* tape, std::size_t index) {
    T value;
    std::memcpy(&value, &tape[index + 1], sizeof value);
    return value;
}

// Parsers keep their buffers between documents; one per live document, so two documents read at
// once (a save inside a content check, say) never share a tape.
class ParserPool {
  public:
    std::unique_ptr<simdjson::dom::parser> Take() {
        if (_free.empty()) return std::make_unique<simdjson::dom::parser>();
        auto parser = std::move(_free.back());
        _free.pop_back();
        return parser;
    }
    void Give(std::unique_ptr<simdjson::dom::parser> parser) {
        if (parser && _free.size() < 4) _free.push_back(std::move(parser));
    }

  private:
    std::vector<std::unique_ptr<simdjson::dom::parser>> _free;
};

ParserPool& Pool() {
    static thread_local ParserPool pool;
    return pool;
}

// The text of a failed parse, in the words the save and content tools have always shown.
std::optional<std::string> ExplainRefusal(std::string_view text) {
    try {
        const nlohmann::json accepted = nlohmann::json::parse(text.begin(), text.end());
        (void)accepted;
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& e) {
        std::string detail = e.what();
        // The library's text starts with its own tag; keep only the explanation after it.
        if (auto cut = detail.find("] "); cut != std::string::npos) detail.erase(0, cut + 2);
        // The library counts from 1; report the 0-based offset of the offending byte.
        const std::size_t offset = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        return "malformed JSON at offset " + std::to_string(offset) + ": " + detail;
    } catch (const std::exception& e) {
        return std::string("JSON text could not be read: ") + e.what();
    }
}
}  // namespace

double JsonNode::GetNumber() const {
    switch (TypeAt(_tape, _index)) {
        case 'd':
            return NextWord<double>(_tape, _index);
        case 'l':
            return static_cast<double>(NextWord<int64_t>(_tape, _index));
        case 'u':
            return static_cast<double>(NextWord<uint64_t>(_tape, _index));
        default:
            return 0.0;
    }
}

std::size_t JsonNode::Size() const {
    const char type = TypeAt(_tape, _index);
    if (type != '[' && type != '{') return 0;
    const uint32_t count = static_cast<uint32_t>(_tape[_index] >> 32) & COUNT_SATURATED;
    if (count < COUNT_SATURATED || type != '[') return count;
    // The tape stops counting here; walk the rest.
    std::size_t n = 0;
    const std::size_t end = After() - 1;
    for (JsonNode e = First(); e._index < end; e = e.Next()) ++n;
    return n;
}

JsonNode JsonNode::At(std::size_t index) const {
    JsonNode e = First();
    for (std::size_t i = 0; i < index; ++i) e = e.Next();
    return e;
}

std::optional<JsonNode> JsonNode::Find(std::string_view name) const {
    if (TypeAt(_tape, _index) != '{') return std::nullopt;
    std::optional<JsonNode> found;
    const std::size_t end = static_cast<uint32_t>(_tape[_index]) - 1;  // the closing brace
    std::size_t key = _index + 1;
    while (key < end) {
        JsonNode value(_tape, _strings, key + 1);
        // A repeated name means its last value, as the parser the saves were first read with did.
        if (JsonNode(_tape, _strings, key).GetString() == name) found = value;
        key = value.After();
    }
    return found;
}

namespace {
uint64_t NamePrefix(std::string_view name) {
    uint64_t prefix = 0;
    std::memcpy(&prefix, name.data(), std::min<std::size_t>(name.size(), 7));
    return prefix << 8 | std::min<std::size_t>(name.size(), 255);
}
}  // namespace

bool JsonNode::HasRepeatedNames() const {
    if (TypeAt(_tape, _index) != '{') return false;
    const std::size_t end = static_cast<uint32_t>(_tape[_index]) - 1;
    for (std::size_t a = _index + 1; a < end; a = JsonNode(_tape, _strings, a + 1).After()) {
        const std::string_view name = JsonNode(_tape, _strings, a).GetString();
        for (std::size_t b = JsonNode(_tape, _strings, a + 1).After(); b < end;
             b = JsonNode(_tape, _strings, b + 1).After())
            if (SameName(name, JsonNode(_tape, _strings, b).GetString())) return true;
    }
    return false;
}

std::optional<JsonNode> JsonNode::FindFrom(std::string_view name, std::size_t& cursor) const {
    const std::size_t end = static_cast<uint32_t>(_tape[_index]) - 1;
    if (cursor > _index && cursor < end && SameName(JsonNode(_tape, _strings, cursor).GetString(), name)) {
        JsonNode value(_tape, _strings, cursor + 1);
        cursor = value.After();
        return value;
    }
    for (std::size_t key = _index + 1; key < end;) {
        JsonNode value(_tape, _strings, key + 1);
        if (SameName(JsonNode(_tape, _strings, key).GetString(), name)) {
            cursor = value.After();
            return value;
        }
        key = value.After();
    }
    return std::nullopt;
}

void JsonNode::AppendMembers(std::vector<JsonMember>& out) const {
    if (TypeAt(_tape, _index) != '{') return;
    const std::size_t first = out.size();
    const std::size_t end = static_cast<uint32_t>(_tape[_index]) - 1;
    std::size_t key = _index + 1;
    while (key < end) {
        JsonNode value(_tape, _strings, key + 1);
        const std::string_view name = JsonNode(_tape, _strings, key).GetString();
        out.push_back({name, value, false, NamePrefix(name)});
        key = value.After();
    }
    // Repeated names are rare; comparing prefixes rules almost every pair out at once.
    for (std::size_t i = first; i < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j)
            if (out[i].prefix == out[j].prefix && SameName(out[i].name, out[j].name)) {
                out[i].shadowed = true;
                break;
            }
}

JsonNode JsonNode::Null() {
    static const uint64_t tape[3] = {(uint64_t('r') << 56) | 2, uint64_t('n') << 56, (uint64_t('r') << 56)};
    return JsonNode(tape, nullptr, 1);
}

const char* JsonNode::Describe(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Integer:
        case Kind::Unsigned:
            return "an integer";
        case Kind::Float:
            return "a fractional number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "an unknown value";
}

struct JsonDocument::Impl {
    std::unique_ptr<simdjson::dom::parser> parser;
    // What Root() shows while nothing was parsed: a tape holding one null.
    uint64_t nullTape[3] = {(uint64_t('r') << 56) | 2, uint64_t('n') << 56, (uint64_t('r') << 56)};
    const uint64_t* tape = nullTape;
    const uint8_t* strings = nullptr;

    ~Impl() { Pool().Give(std::move(parser)); }

    void Reset() {
        tape = nullTape;
        strings = nullptr;
    }

    simdjson::error_code Run(std::string_view text) {
        // An empty view may carry no pointer at all, which the parser copies from.
        if (text.empty()) return simdjson::EMPTY;
        if (!parser) parser = Pool().Take();
        simdjson::dom::element root;
        auto error = parser->parse(text.data(), text.size()).get(root);
        if (error == simdjson::DEPTH_ERROR) {
            // Only nesting stops it here; each level takes two bytes, so this depth always suffices.
            // The record reader has its own, lower limit with a clearer message.
            if (parser->allocate(text.size(), text.size() / 2 + 2) != simdjson::SUCCESS)
                return simdjson::MEMALLOC;
            error = parser->parse(text.data(), text.size()).get(root);
        }
        if (error) return error;
        tape = parser->doc.tape.get();
        strings = parser->doc.string_buf.get();
        return simdjson::SUCCESS;
    }
};

JsonDocument::JsonDocument() : _impl(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;

std::optional<std::string> JsonDocument::Parse(std::string_view text) {
    _impl->Reset();
    if (_impl->Run(text) == simdjson::SUCCESS) return std::nullopt;
    // Refused: the older parser words the reason, and is the judge where the two disagree (a number
    // beyond 64 bits, a byte-order mark), so a text that always read still reads.
    std::optional<std::string> reason = ExplainRefusal(text);
    if (reason) return reason;
    try {
        const std::string normal = nlohmann::json::parse(text.begin(), text.end()).dump();
        if (_impl->Run(normal) == simdjson::SUCCESS) return std::nullopt;
    } catch (const std::exception& e) {
        return std::string("JSON text could not be read: ") + e.what();
    }
    _impl->Reset();
    return std::string("JSON text could not be read");
}

JsonNode JsonDocument::Root() const {
    return JsonNode(_impl->tape, _impl->strings, 1);
}

// Walks the tape and builds the same values nlohmann's own parser would: a non-negative integer is
// unsigned, a repeated name overwrites.
struct JsonTreeBuilder {
    static nlohmann::json Build(const JsonNode& node) {
        switch (TypeAt(node._tape, node._index)) {
            case 't':
                return true;
            case 'f':
                return false;
            case 'l': {
                const int64_t v = node.GetInteger();
                if (v >= 0) return static_cast<uint64_t>(v);
                return v;
            }
            case 'u':
                return node.GetUnsigned();
            case 'd':
                return NextWord<double>(node._tape, node._index);
            case '"':
                return std::string(node.GetString());
            case '[': {
                nlohmann::json array = nlohmann::json::array();
                const std::size_t end = node.After() - 1;
                for (JsonNode e = node.First(); e._index < end; e = e.Next()) array.push_back(Build(e));
                return array;
            }
            case '{': {
                nlohmann::json object = nlohmann::json::object();
                const std::size_t end = node.After() - 1;
                std::size_t key = node._index + 1;
                while (key < end) {
                    JsonNode value(node._tape, node._strings, key + 1);
                    object[std::string(JsonNode(node._tape, node._strings, key).GetString())] = Build(value);
                    key = value.After();
                }
                return object;
            }
            default:
                return nullptr;
        }
    }
};

nlohmann::json ParseJsonTree(std::string_view text) {
    JsonDocument document;
    // Refused: let the older parser throw its own words (or, where the two disagree, read it).
    if (document.Parse(text)) return nlohmann::json::parse(text.begin(), text.end());
    return JsonTreeBuilder::Build(document.Root());
}

}  // namespace engine
