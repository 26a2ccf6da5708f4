#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/JsonDocument.h"
#include "engine/io/JsonTraits.h"

namespace engine {

/// Visitor that fills a record's saved fields from a parsed document; members the text lacks keep
/// their initial values, unknown members are ignored, the first wrong-typed member stops it with an error.
/// Given a list of problems, it recovers instead: a member that cannot be read keeps its initial value,
/// a list element that cannot be read is left out, and each is noted with its member path.
/// A member name the text repeats means its last value (the record is then read again from its
/// initial values, so nothing of the earlier copy stays).
class JsonReader {
  public:
    JsonReader() = default;
    explicit JsonReader(std::vector<std::string>* problems) : _problems(problems) {}

    /// Called by a record's Fields for each saved field.
    template <class T>
    void operator()(std::string_view name, T& value) {
        if (_error || !_frame.inObject) return;
        const std::optional<JsonNode> node = Member(name);
        if (!node) return;
        PushStep(name, 0, false);
        Read(*node, value);
        Recover();
        --_pathDepth;
    }

    /// The usual case, a field named by a literal: its length is known here, so finding the member
    /// where the last one ended is a fixed-size comparison. Always inlined, like the writer's.
    template <std::size_t N, class T>
    [[gnu::always_inline]] inline void operator()(const char (&name)[N], T& value) {
        if (_error || !_frame.inObject) return;
        JsonNode node = JsonNode::Null();
        if (!_frame.listed && _frame.object.TakeAt<N - 1>(name, _frame.tapeCursor, node)) [[likely]] {
            ++_frame.taken;
        } else {
            const std::optional<JsonNode> found = Member(std::string_view(name, N - 1));
            if (!found) return;
            node = *found;
        }
        PushStep(std::string_view(name, N - 1), 0, false);
        Read(node, value);
        Recover();
        --_pathDepth;
    }

    /// Reads any supported value from node into value.
    template <class T>
    void Read(const JsonNode& node, T& value) {
        if (_error) return;
        using json_detail::Record;
        const JsonNode::Kind kind = node.kind();
        if constexpr (std::is_same_v<T, bool>) {
            if (kind != JsonNode::Kind::Bool) return Fail("true or false", kind);
            value = node.GetBool();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            ReadInteger(node, raw);
            if (!_error) value = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(node, value);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (kind != JsonNode::Kind::Integer && kind != JsonNode::Kind::Unsigned &&
                kind != JsonNode::Kind::Float)
                return Fail("a number", kind);
            const double number = node.GetNumber();
            if constexpr (sizeof(T) < sizeof(double)) {
                // Anything that would round to a finite value is fine; beyond that it would be infinity.
                constexpr T MAX = std::numeric_limits<T>::max();
                const double limit =
                    static_cast<double>(MAX) + (static_cast<double>(MAX) - std::nextafter(MAX, T(0))) / 2;
                if (std::fabs(number) >= limit) return FailText("number out of range");
            }
            value = static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (kind != JsonNode::Kind::String) return Fail("a string", kind);
            value = node.GetString();
        } else if constexpr (json_detail::IsVector<T>::value) {
            if (kind != JsonNode::Kind::Array) return Fail("an array", kind);
            const std::size_t size = node.Size();
            T fresh;
            fresh.reserve(size);
            JsonNode at = size > 0 ? node.First() : node;
            for (std::size_t i = 0; i < size && !_error; ++i, at = i < size ? at.Next() : at) {
                typename T::value_type element{};
                PushStep({}, i, true);
                Read(at, element);
                const bool dropped = Recover();
                --_pathDepth;
                if (!dropped) fresh.push_back(std::move(element));
            }
            if (!_error) value = std::move(fresh);
        } else if constexpr (json_detail::IsArray<T>::value) {
            if (kind != JsonNode::Kind::Array) return Fail("an array", kind);
            const std::size_t size = node.Size();
            if (size > value.size())
                return FailText("expected at most " + std::to_string(value.size()) + " elements, found " +
                                std::to_string(size));
            JsonNode at = size > 0 ? node.First() : node;
            for (std::size_t i = 0; i < size && !_error; ++i, at = i < size ? at.Next() : at) {
                PushStep({}, i, true);
                Read(at, value[i]);
                Recover();
                --_pathDepth;
            }
        } else if constexpr (json_detail::SharedRecord<T>::value) {
            // Always a fresh object: records shared in memory come back as independent copies.
            auto fresh = std::make_shared<typename json_detail::SharedRecord<T>::Type>();
            Read(node, *fresh);
            if (!_error) value = std::move(fresh);
        } else if constexpr (json_detail::EngineObjectPointer<T>) {
            if (kind != JsonNode::Kind::Integer && kind != JsonNode::Kind::Unsigned)
                return Fail("an instance number", kind);
            value = nullptr;  // the number named an object of an earlier process
        } else if constexpr (json_detail::EngineObjectRef<T>) {
            if (kind != JsonNode::Kind::Integer && kind != JsonNode::Kind::Unsigned)
                return Fail("an instance number", kind);
            value.Reset();
        } else if constexpr (Record<T>) {
            if (kind != JsonNode::Kind::Object) return Fail("an object", kind);
            // A record type that holds itself could otherwise be driven into a stack overflow.
            if (_depth >= MAX_DEPTH)
                return FailText("records nested more than " + std::to_string(MAX_DEPTH) + " deep");
            const Frame saved = _frame;
            const std::size_t base = _members.size();
            const std::size_t pathDepth = _pathDepth;
            const std::size_t problemsAtEntry = _problems ? _problems->size() : 0;
            constexpr bool REREADABLE = std::is_default_constructible_v<T> && std::is_move_assignable_v<T>;
            // Members are found on the tape, from where the last one was. If every member was taken
            // by a field no name can repeat; otherwise a repeated name means its last value, so the
            // record is read again from scratch over the listed members. A record that cannot be
            // started again is checked before instead.
            bool listed = !REREADABLE && node.HasRepeatedNames();
            for (;;) {
                _frame = {true, node, listed, 0, base, base, base, 0};
                if (listed) {
                    node.AppendMembers(_members);
                    _frame.end = _members.size();
                }
                ++_depth;
                value.Fields(*this);
                --_depth;
                _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(base), _members.end());
                if constexpr (REREADABLE) {
                    if (!listed && _frame.taken != node.Size() && node.HasRepeatedNames()) {
                        listed = true;
                        _error.reset();  // it may have come from a value a later one replaces
                        if (_problems) _problems->resize(problemsAtEntry);  // noted again on the re-read
                        _pathDepth = pathDepth;
                        value = T{};
                        continue;
                    }
                }
                break;
            }
            _frame = saved;
        } else {
            static_assert(json_detail::ALWAYS_FALSE<T>, "this field type cannot be read from JSON");
        }
    }

    /// The first problem met, with the member path where it was found.
    const std::optional<std::string>& error() const { return _error; }

  private:
    struct PathStep {
        std::string_view name;
        std::size_t index = 0;
        bool isIndex = false;
    };

    template <class I>
    void ReadInteger(const JsonNode& node, I& value) {
        const JsonNode::Kind kind = node.kind();
        if (kind == JsonNode::Kind::Integer) {
            const int64_t v = node.GetInteger();
            if (!InRange<I>(v)) return FailText("integer " + std::to_string(v) + " out of range");
            value = static_cast<I>(v);
        } else if (kind == JsonNode::Kind::Unsigned) {
            const uint64_t v = node.GetUnsigned();
            if (v > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                return FailText("integer " + std::to_string(v) + " out of range");
            value = static_cast<I>(v);
        } else if (kind == JsonNode::Kind::Float) {
            // 3.0 is accepted as 3; other tools sometimes write integers that way.
            const double d = node.GetNumber();
            if (d != std::floor(d) || d < -9.2e18 || d > 9.2e18 || !InRange<I>(static_cast<int64_t>(d)))
                return Fail("an integer", kind);
            value = static_cast<I>(static_cast<int64_t>(d));
        } else {
            Fail("an integer", kind);
        }
    }

    template <class I>
    static bool InRange(int64_t v) {
        if constexpr (std::is_signed_v<I>) {
            return v >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                   v <= static_cast<int64_t>(std::numeric_limits<I>::max());
        } else {
            return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<I>::max());
        }
    }

    // In recovering mode, turns the problem just met into a note; true if there was one.
    [[gnu::always_inline]] bool Recover() {
        if (!_error || !_problems) return false;
        _problems->push_back(std::move(*_error));
        _error.reset();
        return true;
    }

    void Fail(const char* expected, JsonNode::Kind found);
    void FailText(const std::string& what);
    std::string PathText() const;

    static constexpr int MAX_DEPTH = 200;

    // The members of the object being read, looked up from where the last one was found: fields are
    // asked for in the order the writer wrote them, so a lookup is usually one comparison.
    struct Frame {
        bool inObject = false;
        JsonNode object = JsonNode::Null();
        bool listed = false;         // members listed (names may repeat) rather than found on the tape
        std::size_t tapeCursor = 0;  // where the next member probably is
        std::size_t begin = 0, end = 0, cursor = 0;
        std::size_t taken = 0;  // members found for a field
    };
    std::optional<JsonNode> Member(std::string_view name) {
        if (!_frame.listed) {
            std::optional<JsonNode> found = _frame.object.FindFrom(name, _frame.tapeCursor);
            if (found) ++_frame.taken;
            return found;
        }
        for (std::size_t pass = 0; pass < 2; ++pass) {
            const std::size_t from = pass == 0 ? _frame.cursor : _frame.begin;
            const std::size_t to = pass == 0 ? _frame.end : _frame.cursor;
            for (std::size_t i = from; i < to; ++i) {
                const JsonMember& m = _members[i];
                if (m.shadowed || !SameName(m.name, name)) continue;
                _frame.cursor = i + 1;
                return m.value;
            }
        }
        return std::nullopt;
    }
    Frame _frame;
    std::vector<JsonMember> _members;
    int _depth = 0;
    // Written in place, not pushed: steps are only read for a message, and copying a step in through
    // a temporary stalled every field of every record.
    [[gnu::always_inline]] void PushStep(std::string_view name, std::size_t index, bool isIndex) {
        if (_pathDepth == _path.size()) _path.emplace_back();
        PathStep& step = _path[_pathDepth++];
        step.name = name;
        step.index = index;
        step.isIndex = isIndex;
    }
    std::vector<PathStep> _path;
    std::size_t _pathDepth = 0;
    std::optional<std::string> _error;
    std::vector<std::string>* _problems = nullptr;
};

}  // namespace engine
