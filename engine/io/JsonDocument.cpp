#include "engine/io/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
const nlohmann::json& Value(const void* value) {
    return *static_cast<const nlohmann::json*>(value);
}
}  // namespace

struct JsonDocument::Impl {
    nlohmann::json root;
};

JsonNode::Kind JsonNode::kind() const {
    switch (Value(_value).type()) {
        case nlohmann::json::value_t::boolean:
            return Kind::Bool;
        case nlohmann::json::value_t::number_integer:
            return Kind::Integer;
        case nlohmann::json::value_t::number_unsigned:
            return Kind::Unsigned;
        case nlohmann::json::value_t::number_float:
            return Kind::Float;
        case nlohmann::json::value_t::string:
            return Kind::String;
        case nlohmann::json::value_t::array:
            return Kind::Array;
        case nlohmann::json::value_t::object:
            return Kind::Object;
        default:
            return Kind::Null;
    }
}

bool JsonNode::GetBool() const {
    return *Value(_value).get_ptr<const bool*>();
}
int64_t JsonNode::GetInteger() const {
    return *Value(_value).get_ptr<const int64_t*>();
}
uint64_t JsonNode::GetUnsigned() const {
    return *Value(_value).get_ptr<const uint64_t*>();
}

double JsonNode::GetNumber() const {
    const auto& v = Value(_value);
    if (auto* f = v.get_ptr<const double*>()) return *f;
    if (auto* i = v.get_ptr<const int64_t*>()) return static_cast<double>(*i);
    if (auto* u = v.get_ptr<const uint64_t*>()) return static_cast<double>(*u);
    return 0.0;
}

const std::string& JsonNode::GetString() const {
    return *Value(_value).get_ptr<const std::string*>();
}

std::size_t JsonNode::Size() const {
    return Value(_value).size();
}

JsonNode JsonNode::At(std::size_t index) const {
    return JsonNode(&(*Value(_value).get_ptr<const nlohmann::json::array_t*>())[index]);
}

std::optional<JsonNode> JsonNode::Find(std::string_view name) const {
    const auto* object = Value(_value).get_ptr<const nlohmann::json::object_t*>();
    if (!object) return std::nullopt;
    auto it = object->find(name);
    if (it == object->end()) return std::nullopt;
    return JsonNode(&it->second);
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

JsonDocument::JsonDocument() : _impl(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;

std::optional<std::string> JsonDocument::Parse(std::string_view text) {
    try {
        _impl->root = nlohmann::json::parse(text.begin(), text.end());
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& e) {
        _impl->root = nullptr;
        // The library's text starts with its own tag; keep only the explanation after it.
        std::string detail = e.what();
        if (auto cut = detail.find("] "); cut != std::string::npos) detail.erase(0, cut + 2);
        // The library counts from 1; report the 0-based offset of the offending byte.
        const std::size_t offset = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        return "malformed JSON at offset " + std::to_string(offset) + ": " + detail;
    } catch (const std::exception& e) {
        _impl->root = nullptr;
        return std::string("JSON text could not be read: ") + e.what();
    }
}

JsonNode JsonDocument::Root() const {
    return JsonNode(&_impl->root);
}

}  // namespace engine
