/*
 * Turns UTF-8 text into positioned glyph quads inside a box. Build decodes the text to code
 * points, measures each one's advance, splits the sequence into lines at newlines and, when
 * wrapping, at the allowed breaks, then places the lines by the anchor. Lines are held as index
 * ranges into the decoded text, so the code points and advances must stay in step. Append does the
 * reverse of decoding for a single code point.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/LineBreaks.h"

namespace engine {

namespace {
struct Line {
    size_t begin = 0, end = 0;  // code point range, end excluded
    float width = 0;
};
}  // namespace

std::vector<uint32_t> TextLayout::Decode(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra;
        uint32_t cp;
        if (c < 0x80) {
            extra = 0;
            cp = c;
        } else if ((c >> 5) == 0x6) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A byte that cannot start a sequence becomes one replacement character, and decoding
            // resumes at the very next byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest value that needs each length, to reject overlong forms: C0 80 decodes to 0,
        // below 0x80, so it yields two replacement characters, one per byte.
        static constexpr uint32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

size_t TextLayout::CodepointCount(std::string_view utf8) {
    return Decode(utf8).size();
}

// Picks the shortest form: U+00E9 is below 0x800 and becomes the bytes C3 A9.
void TextLayout::Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void TextLayout::Build(Font& font, std::string_view utf8, const TextLayoutSettings& st,
                       TextLayoutResult* out) {
    out->quads.clear();
    out->lineCount = 0;
    out->width = out->height = 0;
    std::vector<uint32_t> cps = Decode(utf8);
    if (cps.empty()) return;
    std::vector<float> adv(cps.size());
    for (size_t i = 0; i < cps.size(); ++i)
        adv[i] = cps[i] == '\n' ? 0.0f : font.GetGlyph(cps[i], st.size).advance;

    std::vector<Line> lines;
    bool wrap = st.wrap && st.boxWidth > 0;
    const std::vector<BreakKind> breaks = wrap ? FindLineBreaks(cps) : std::vector<BreakKind>();
    size_t start = 0;
    // Reaching exactly the end still makes a line, so "a\n" gives two lines, the second empty.
    while (start <= cps.size()) {
        Line line{start, start, 0};
        // Where the line may end, after which index: between phrases first, else inside one.
        size_t lastPhrase = SIZE_MAX, lastCharacter = SIZE_MAX;
        float width = 0;
        size_t i = start;
        bool hardBreak = false;
        for (; i < cps.size(); ++i) {
            uint32_t cp = cps[i];
            if (cp == '\n') {
                hardBreak = true;
                break;
            }
            // Requiring `i > start` leaves at least one character on a line even if it is wider
            // than the box, so the loop always advances. Spaces may run past the edge, as they are
            // trimmed later.
            if (wrap && width + adv[i] > st.boxWidth && i > start && cp != ' ') {
                break;
            }
            width += adv[i];
            if (wrap && i + 1 < cps.size()) {
                // `breaks[i + 1]` tells whether the text may split before the next code point,
                // which makes `i` the last one on this line.
                if (breaks[i + 1] == BreakKind::Phrase) lastPhrase = i;
                if (breaks[i + 1] != BreakKind::None) lastCharacter = i;
            }
        }
        // A phrase break wins even when a later character break would fill the line further.
        const size_t lastBreak = lastPhrase != SIZE_MAX ? lastPhrase : lastCharacter;
        size_t next;
        if (hardBreak) {
            line.end = i;
            next = i + 1;
        } else if (i >= cps.size()) {
            line.end = i;
            // One past the size ends the outer loop; the size itself would add an empty line.
            next = cps.size() + 1;
        } else if (lastBreak != SIZE_MAX) {
            line.end = lastBreak + 1;
            next = lastBreak + 1;
        } else {
            // With no permitted break, the line is cut just before the character that overflowed.
            line.end = i;
            next = i;
        }
        // Spaces at the end of a wrapped line take no room, and the next line starts after them.
        size_t visibleEnd = line.end;
        while (visibleEnd > line.begin && cps[visibleEnd - 1] == ' ') --visibleEnd;
        // Only wrapping skips these spaces; after a newline, leading spaces are kept as
        // indentation.
        if (!hardBreak && next < cps.size())
            while (next < cps.size() && cps[next] == ' ') ++next;
        line.end = visibleEnd;
        // Summed afresh, because the running `width` may include trimmed spaces and characters
        // that moved to the next line.
        for (size_t k = line.begin; k < line.end; ++k) line.width += adv[k];
        lines.push_back(line);
        start = next;
        if (start > cps.size()) break;
    }

    float lineHeight = font.LineSkip(st.size) * st.lineSpacing;
    float glyphHeight = static_cast<float>(font.Height(st.size));
    // The last line counts only its glyph height: three lines with a line height of 20 and glyphs
    // 16 high total 56.
    float total = lines.empty() ? 0 : lineHeight * (lines.size() - 1) + glyphHeight;
    // Anchors count row by row in threes: value 5 gives column 2 and row 1, the right edge at
    // middle height.
    int column = static_cast<int>(st.anchor) % 3, row = static_cast<int>(st.anchor) / 3;
    // Text taller than the box gives a negative top unless anchored to the top row: a total of 60
    // in a box of 40 starts at -10 when centred.
    float top = row == 0 ? 0 : row == 1 ? (st.boxHeight - total) * 0.5f : st.boxHeight - total;
    out->lineCount = static_cast<int>(lines.size());
    out->height = total;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        out->width = std::max(out->width, line.width);
        float x = column == 0   ? 0
                  : column == 1 ? (st.boxWidth - line.width) * 0.5f
                                : st.boxWidth - line.width;
        float y = top + lineHeight * l;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Font::Glyph& g = font.GetGlyph(cps[k], st.size);
            // A glyph without a page adds no quad, but its advance still moves `x`.
            if (g.page)
                out->quads.push_back({g.page, g.rect, x, y + static_cast<float>(g.yOffset),
                                      static_cast<float>(g.rect.w), static_cast<float>(g.rect.h)});
            x += adv[k];
        }
    }
}

}  // namespace engine
