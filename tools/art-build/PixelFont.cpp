/*
 * Draws a single line of text by looking up a 15-character bitmap for each character and filling
 * one square per '#'. Characters without a glyph stay blank but still advance, so Width can work
 * from the character count alone and agree with Draw.
 */
#include "PixelFont.h"

namespace artbuild {

namespace {

// Each glyph is five rows of three columns, read left to right, top to bottom.
const char* GlyphOf(char c) {
    // Folding to upper case first lets one set of letter glyphs serve both cases.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // clang-format off
    switch (c) {
        // Split into threes this reads .#. / #.# / ### / #.# / #.#, and every other entry follows
        // the same layout.
        case 'A': return ".#.#.#####.##.#";
        case 'B': return "##.#.###.#.###.";
        case 'C': return ".###..#..#...##";
        case 'D': return "##.#.##.##.###.";
        case 'E': return "####..##.#..###";
        case 'F': return "####..##.#..#..";
        case 'G': return ".###..#.##.#.##";
        case 'H': return "#.##.#####.##.#";
        case 'I': return "###.#..#..#.###";
        case 'J': return "..#..#..##.#.#.";
        case 'K': return "#.##.###.#.##.#";
        case 'L': return "#..#..#..#..###";
        case 'M': return "#.########.##.#";
        case 'N': return "##.#.##.##.##.#";
        case 'O': return ".#.#.##.##.#.#.";
        case 'P': return "##.#.###.#..#..";
        case 'Q': return ".#.#.##.###..##";
        case 'R': return "##.#.###.#.##.#";
        case 'S': return ".###...#...###.";
        case 'T': return "###.#..#..#..#.";
        case 'U': return "#.##.##.##.####";
        case 'V': return "#.##.##.##.#.#.";
        case 'W': return "#.##.########.#";
        case 'X': return "#.##.#.#.#.##.#";
        case 'Y': return "#.##.#.#..#..#.";
        case 'Z': return "###..#.#.#..###";
        case '0': return "####.##.##.####";
        case '1': return ".#.##..#..#.###";
        case '2': return "##...#.#.#..###";
        case '3': return "##...#.#...###.";
        case '4': return "#.##.####..#..#";
        case '5': return "####..##...###.";
        case '6': return ".###..####.####";
        case '7': return "###..#.#..#..#.";
        case '8': return "####.#####.####";
        case '9': return "####.####..###.";
        case '_': return "............###";
        case '-': return "......###......";
        case '.': return ".............#.";
        case ':': return "....#.....#....";
        // Spaces and unsupported characters land here, so the caller always gets 15 readable cells
        // and never a null pointer.
        default: return "...............";
    }
    // clang-format on
}

}  // namespace

void PixelFont::Draw(RgbaImage& image, int x, int y, std::string_view text, Rgba colour, int scale) {
    for (char c : text) {
        const char* glyph = GlyphOf(c);
        // The remainder gives the column and the quotient the row: i = 7 is column 1, row 2, which
        // at scale 2 is offset (2, 4).
        for (int i = 0; glyph[i] && i < GLYPH_WIDTH * GLYPH_HEIGHT; ++i)
            if (glyph[i] == '#')
                image.FillRect(x + (i % GLYPH_WIDTH) * scale, y + (i / GLYPH_WIDTH) * scale, scale, scale,
                               colour);
        // ADVANCE is one more than the glyph width, which leaves a blank column between
        // characters.
        x += ADVANCE * scale;
    }
}

int PixelFont::Width(std::string_view text, int scale) {
    // The gap after the last character is not counted: two characters at scale 2 take (2 * 4 - 1)
    // * 2 = 14 pixels. Empty text is handled apart because the formula would go negative.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * ADVANCE - 1) * scale;
}

}  // namespace artbuild
