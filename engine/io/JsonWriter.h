#pragma once
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/JsonTraits.h"

namespace engine {

/// Visitor that appends a record's saved fields as compact JSON straight into a string (no DOM).
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : _out(out) {}

    /// Called by a record's Fields for each saved field, in declaration order.
    template <class T>
    void operator()(std::string_view name, const T& value) {
        if (!_firstMember) _out += ',';
        _firstMember = false;
        AppendString(name);
        _out += ':';
        Write(value);
    }

    /// Appends any supported value: scalars, texts, enums, lists, arrays, records, shared records,
    /// and engine-object references.
    template <class T>
    void Write(const T& value) {
        using json_detail::Record;
        if constexpr (std::is_same_v<T, bool>) {
            _out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            AppendInteger(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            AppendInteger(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            AppendFloat(value);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            AppendString(std::string_view(value));
        } else if constexpr (json_detail::IsVector<T>::value || json_detail::IsArray<T>::value) {
            _out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) _out += ',';
                first = false;
                Write(static_cast<const typename T::value_type&>(element));
            }
            _out += ']';
        } else if constexpr (json_detail::SharedRecord<T>::value) {
            if (value) {
                WriteRecord(*value);
            } else {
                WriteAbsentRecord<typename json_detail::SharedRecord<T>::Type>();
            }
        } else if constexpr (json_detail::EngineObjectPointer<T>) {
            AppendInteger(value ? value->GetInstanceID() : 0);
        } else if constexpr (Record<T>) {
            WriteRecord(value);
        } else {
            static_assert(json_detail::ALWAYS_FALSE<T>, "this field type cannot be saved as JSON");
        }
    }

    /// Appends a JSON string literal: quotes, escapes, UTF-8 kept as is (broken bytes become U+FFFD).
    void AppendString(std::string_view text);

private:
    template <json_detail::Record R>
    void WriteRecord(const R& record) {
        _out += '{';
        bool saved = _firstMember;
        _firstMember = true;
        // Fields is one non-const template shared by both visitors; the writer only reads through it.
        const_cast<R&>(record).Fields(*this);
        _firstMember = saved;
        _out += '}';
    }

    template <json_detail::Record R>
    void WriteAbsentRecord() {
        // A type that holds an absent record of itself would expand forever; its inner one stays empty.
        static thread_local bool expanding = false;
        if (expanding) {
            _out += "{}";
            return;
        }
        expanding = true;
        R initial{};
        WriteRecord(initial);
        expanding = false;
    }

    template <class I>
    void AppendInteger(I value) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        _out.append(buffer, result.ptr);
    }

    template <class F>
    void AppendFloat(F value) {
        if (!std::isfinite(value)) {
            // JSON has no infinity or NaN; a broken number must not make the whole save unreadable.
            _out += '0';
            return;
        }
        char buffer[40];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        _out.append(buffer, result.ptr);
    }

    std::string& _out;
    bool _firstMember = true;
};

}  // namespace engine
