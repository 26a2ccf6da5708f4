#include "engine/io/JsonWriter.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

// 0: copy as is; 1: needs an escape; 2: first byte of a multi-byte UTF-8 sequence (or a broken byte).
constexpr std::array<uint8_t, 256> MakeByteClasses() {
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[c] = 1;
    classes['"'] = 1;
    classes['\\'] = 1;
    for (int c = 0x80; c < 0x100; ++c) classes[c] = 2;
    return classes;
}
constexpr std::array<uint8_t, 256> BYTE_CLASSES = MakeByteClasses();

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at p, or 0 when it is broken
// (overlong forms, surrogates and code points above U+10FFFF count as broken).
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const std::size_t left = static_cast<std::size_t>(end - p);
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;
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

void JsonWriter::AppendString(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    _out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const auto* run = p;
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
        _out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        const unsigned char c = *p;
        if (kind == 2) {
            _out += "\xEF\xBF\xBD";
        } else {
            switch (c) {
                case '"': _out += "\\\""; break;
                case '\\': _out += "\\\\"; break;
                case '\n': _out += "\\n"; break;
                case '\r': _out += "\\r"; break;
                case '\t': _out += "\\t"; break;
                case '\b': _out += "\\b"; break;
                case '\f': _out += "\\f"; break;
                default: {
                    const char escape[] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
                    _out.append(escape, sizeof escape);
                }
            }
        }
        ++p;
        run = p;
    }
    _out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    _out += '"';
}

}  // namespace engine
