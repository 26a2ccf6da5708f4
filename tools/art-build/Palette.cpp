/*
 * Turns palette text into a table of colours indexed by character, with a parallel table of
 * defining lines. Parse checks key, colour and uniqueness in that order, reports at most one fault
 * per line and carries on, so the returned palette holds the good entries even when diagnostics
 * were added.
 */
#include "Palette.h"

#include "TextLines.h"

namespace artbuild {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Rgba> Palette::ParseColour(std::string_view text) {
    // Only these two lengths pass, so the pair loop below never reads past the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Positions 1, 3, 5 and 7 map to bytes 0 to 3, and "80" becomes 8 * 16 + 0 = 128. Without
        // a fourth pair alpha keeps its initial 255.
        bytes[(i - 1) / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool Palette::IsUsableChar(char c) {
    return c > ' ' && c < 127 && c != '#';
}

bool Palette::Add(char c, Rgba colour, int line) {
    // The usability test must come first: it keeps the index below 128, the size of both tables.
    if (!IsUsableChar(c) || _colours[static_cast<unsigned char>(c)]) return false;
    _colours[static_cast<unsigned char>(c)] = colour;
    _lines[static_cast<unsigned char>(c)] = line;
    return true;
}

std::optional<Rgba> Palette::Find(char c) const {
    // The unsigned cast turns a negative char into an index of 128 or more, which the range check
    // then rejects.
    auto index = static_cast<unsigned char>(c);
    if (index >= _colours.size()) return std::nullopt;
    return _colours[index];
}

int Palette::LineOf(char c) const {
    auto index = static_cast<unsigned char>(c);
    return index < _lines.size() ? _lines[index] : 0;
}

int Palette::Size() const {
    int n = 0;
    for (const auto& c : _colours) n += c.has_value();
    return n;
}

Palette Palette::Parse(std::string_view text, const std::string& fileName, Diagnostics& diagnostics) {
    Palette palette;
    for (const TextLine& line : SplitLines(text)) {
        if (line.Words.empty()) continue;
        auto fail = [&](const std::string& message) {
            diagnostics.push_back({fileName, line.Number, "", message});
        };
        const std::string& key = line.Words[0];
        if (key.size() != 1 || !IsUsableChar(key[0])) {
            fail("palette key '" + key + "' must be one printable character other than '#'");
            continue;
        }
        if (line.Words.size() < 2) {
            fail("palette key '" + key + "' has no colour");
            continue;
        }
        auto colour = ParseColour(line.Words[1]);
        if (!colour) {
            fail("colour '" + line.Words[1] + "' of key '" + key + "' is not #rrggbb or #rrggbbaa");
            continue;
        }
        // The key is already known to be usable, so Add can fail only on a duplicate; the first
        // definition stays and LineOf names its line.
        if (!palette.Add(key[0], *colour, line.Number))
            fail("palette key '" + key + "' is already defined on line " +
                 std::to_string(palette.LineOf(key[0])));
    }
    return palette;
}

}  // namespace artbuild
