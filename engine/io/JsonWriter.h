#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/JsonTraits.h"

namespace engine {

/// Visitor that appends a record's saved fields as compact JSON straight into a string (no DOM).
class JsonWriter {
  public:
    /// Appends to out; the text is complete once the writer is destroyed.
    explicit JsonWriter(std::string& out) : _out(out) {
        // Work in the string's spare room directly; the destructor trims what was not used.
        const std::size_t used = out.size();
        _out.resize(std::max(_out.capacity(), used + 64));
        _at = _out.data() + used;
        _end = _out.data() + _out.size();
    }
    ~JsonWriter() { _out.resize(static_cast<std::size_t>(_at - _out.data())); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    /// Called by a record's Fields for each saved field, in declaration order.
    template <class T>
    void operator()(std::string_view name, const T& value) {
        if (!_firstMember) Put(',');
        _firstMember = false;
        AppendKey(name);
        Write(value);
    }

    /// The usual case, a field named by a literal: its length is known here, so the name is one copy.
    /// Always inlined: it is a few stores per field, and whether the compiler inlines it otherwise
    /// depends on how many records happen to share a name length (a 15 % swing on a large save).
    template <std::size_t N, class T>
    [[gnu::always_inline]] inline void operator()(const char (&name)[N], const T& value) {
        constexpr std::size_t LENGTH = N - 1;
        if (!IsPlainName(name, LENGTH)) [[unlikely]] {
            (*this)(std::string_view(name, LENGTH), value);
            return;
        }
        char* at = Reserve(LENGTH + 4);
        if (!_firstMember) *at++ = ',';
        _firstMember = false;
        *at++ = '"';
        std::memcpy(at, name, LENGTH);
        at += LENGTH;
        *at++ = '"';
        *at++ = ':';
        _at = at;
        Write(value);
    }

    /// Appends any supported value: scalars, texts, enums, lists, arrays, records, shared records,
    /// and engine-object references.
    template <class T>
    void Write(const T& value) {
        using json_detail::Record;
        if constexpr (std::is_same_v<T, bool>) {
            if (value) {
                PutLiteral("true", 4);
            } else {
                PutLiteral("false", 5);
            }
        } else if constexpr (std::is_enum_v<T>) {
            AppendInteger(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            AppendInteger(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            AppendFloat(value);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            AppendString(std::string_view(value));
        } else if constexpr (json_detail::IsVector<T>::value || json_detail::IsArray<T>::value) {
            Put('[');
            bool first = true;
            for (const auto& element : value) {
                if (!first) Put(',');
                first = false;
                Write(static_cast<const typename T::value_type&>(element));
            }
            Put(']');
        } else if constexpr (json_detail::SharedRecord<T>::value) {
            if (value) {
                WriteRecord(*value);
            } else {
                WriteAbsentRecord<typename json_detail::SharedRecord<T>::Type>();
            }
        } else if constexpr (json_detail::EngineObjectPointer<T>) {
            AppendInteger(value ? value->GetInstanceID() : 0);
        } else if constexpr (json_detail::EngineObjectRef<T>) {
            AppendInteger(value.SavedInstanceID());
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
        Put('{');
        bool saved = _firstMember;
        _firstMember = true;
        // Fields is one non-const template shared by both visitors; the writer only reads through it.
        const_cast<R&>(record).Fields(*this);
        _firstMember = saved;
        Put('}');
    }

    template <json_detail::Record R>
    void WriteAbsentRecord() {
        // A type that holds an absent record of itself would expand forever; its inner one stays empty.
        static thread_local bool expanding = false;
        if (expanding) {
            PutLiteral("{}", 2);
            return;
        }
        expanding = true;
        struct Reset {
            ~Reset() { expanding = false; }
        } reset;
        R initial{};
        WriteRecord(initial);
    }

    // Room for n more bytes at the end of the text; returns where they go.
    [[gnu::always_inline]] char* Reserve(std::size_t n) {
        if (static_cast<std::size_t>(_end - _at) < n) [[unlikely]]
            Grow(n);
        return _at;
    }
    [[gnu::noinline]] void Grow(std::size_t n);
    [[gnu::always_inline]] void Put(char c) { *Reserve(1) = c, ++_at; }
    // True when a name can be copied without escapes (letters, digits, underscores and the like).
    [[gnu::always_inline]] static bool IsPlainName(const char* name, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
        }
        return true;
    }
    [[gnu::always_inline]] void PutLiteral(const char* text, std::size_t n) {
        std::memcpy(Reserve(n), text, n);
        _at += n;
    }
    void AppendKey(std::string_view name);

    template <class I>
    void AppendInteger(I value) {
        // Levels, counts, codes and flags are mostly below 100; they skip the general conversion.
        bool small;
        if constexpr (std::is_signed_v<I>) {
            small = value >= 0 && value < 100;
        } else {
            small = value < 100;
        }
        if (small) {
            char* at = Reserve(2);
            const auto n = static_cast<unsigned>(value);
            if (n < 10) {
                at[0] = static_cast<char>('0' + n);
                _at = at + 1;
            } else {
                at[0] = static_cast<char>('0' + n / 10);
                at[1] = static_cast<char>('0' + n % 10);
                _at = at + 2;
            }
            return;
        }
        char* at = Reserve(24);
        _at = std::to_chars(at, at + 24, value).ptr;
    }

    template <class F>
    void AppendFloat(F value) {
        if (!std::isfinite(value)) {
            // JSON has no infinity or NaN; a broken number must not make the whole save unreadable.
            Put('0');
            return;
        }
        char* at = Reserve(40);
        _at = std::to_chars(at, at + 40, value).ptr;
    }

    std::string& _out;
    char* _at;   // end of the text written so far, inside _out
    char* _end;  // end of _out's working room
    bool _firstMember = true;
};

}  // namespace engine
