/*
 * Turns strings and field names into JSON text inside the writer's own buffer. A table sorts each
 * byte into copy, escape or multi-byte, and AppendString uses it to copy clean stretches whole and
 * stop only where output must differ from input. AppendKey sends a name down that same path as
 * soon as one byte is not plain. Both first obtain room through Reserve, which calls Grow when the
 * space between _at and _end is too small, and both move _at only past bytes they have written.
 */
#include "engine/io/JsonWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

// 0: copy as is; 1: needs an escape; 2: first byte of a multi-byte UTF-8 sequence (or a broken byte).
constexpr std::array<uint8_t, 256> MakeByteClasses() {
    // Value initialization leaves the rest at 0, including 0x7F, which JSON allows unescaped.
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[c] = 1;
    classes['"'] = 1;
    classes['\\'] = 1;
    for (int c = 0x80; c < 0x100; ++c) classes[c] = 2;
    return classes;
}
constexpr std::array<uint8_t, 256> BYTE_CLASSES = MakeByteClasses();

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at p, or 0 when it is broken
// (overlong forms, surrogates and code points above U+10FFFF count as broken).
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const std::size_t left = static_cast<std::size_t>(end - p);
    // C0 and C1 are left out because they could only start overlong forms, so C1 81 for 'A' is
    // broken.
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;
        // ED A0 80 would decode to U+D800, the first surrogate, while ED 9F BF is U+D7FF and still
        // valid.
        if (c == 0xED && p[1] > 0x9F) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;
        if (c == 0xF4 && p[1] > 0x8F) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

void JsonWriter::Grow(std::size_t n) {
    // resize may move the characters, so the position is kept as an offset and both pointers are
    // rebuilt. With size 64, 60 used and n = 10 the new size is max(128, 326) = 326.
    const auto used = static_cast<std::size_t>(_at - _out.data());
    _out.resize(std::max(_out.size() * 2, used + n + 256));
    _at = _out.data() + used;
    _end = _out.data() + _out.size();
}

void JsonWriter::AppendKey(std::string_view name) {
    // Field names are plain identifiers almost always; copy them in one go when nothing needs escaping.
    for (unsigned char c : name) {
        if (BYTE_CLASSES[c] != 0) {
            AppendString(name);
            Put(':');
            return;
        }
    }
    char* at = Reserve(name.size() + 3);
    at[0] = '"';
    std::memcpy(at + 1, name.data(), name.size());
    at[name.size() + 1] = '"';
    at[name.size() + 2] = ':';
    _at += name.size() + 3;
}

void JsonWriter::AppendString(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    // Worst case: every byte becomes a six-byte escape.
    char* at = Reserve(text.size() * 6 + 2);
    *at++ = '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const auto* run = p;
    auto flush = [&] {
        const auto n = static_cast<std::size_t>(p - run);
        std::memcpy(at, run, n);
        at += n;
    };
    while (p < end) {
        const uint8_t kind = BYTE_CLASSES[*p];
        if (kind == 0) {
            ++p;
            continue;
        }
        if (kind == 2) {
            if (std::size_t length = Utf8SequenceLength(p, end)) {
                p += length;
                continue;
            }
        }
        flush();
        const unsigned char c = *p;
        if (kind == 2) {
            std::memcpy(at, "\xEF\xBF\xBD", 3);
            at += 3;
        } else {
            *at++ = '\\';
            switch (c) {
                case '"':
                    *at++ = '"';
                    break;
                case '\\':
                    *at++ = '\\';
                    break;
                case '\n':
                    *at++ = 'n';
                    break;
                case '\r':
                    *at++ = 'r';
                    break;
                case '\t':
                    *at++ = 't';
                    break;
                case '\b':
                    *at++ = 'b';
                    break;
                case '\f':
                    *at++ = 'f';
                    break;
                default:
                    at[0] = 'u';
                    at[1] = '0';
                    at[2] = '0';
                    at[3] = HEX[c >> 4];
                    at[4] = HEX[c & 0xF];
                    at += 5;
            }
        }
        // Only one byte is consumed even when a sequence is broken, so E3 81 41 gives two U+FFFD
        // and then a plain A.
        ++p;
        run = p;
    }
    flush();
    *at++ = '"';
    _at = at;
}

}  // namespace engine
