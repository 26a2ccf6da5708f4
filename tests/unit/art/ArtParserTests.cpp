/*
 * Feeds palette and sprite text straight from strings to the parsers, with no files involved; the
 * file names passed in only have to reappear in the diagnostics. Faults are collected in a
 * Diagnostics list, so a test checks both what was built and what was reported. The tables of
 * broken input expect exactly one diagnostic per case, which keeps one mistake from setting off a
 * chain of follow-on messages.
 */
#include <gtest/gtest.h>

#include "ArtSourceParser.h"
#include "Palette.h"

using namespace artbuild;

namespace {

Palette TestPalette() {
    Diagnostics d;
    Palette p = Palette::Parse(". #00000000\nk #000000\nr #ff0000\ng #00ff0080\n", "base.pal", d);
    EXPECT_TRUE(d.empty());
    return p;
}

std::vector<SpriteArt> ParseText(const std::string& text, Diagnostics& d) {
    // One palette serves every call, so colours that a source adds with 'color' must stay local to
    // that source. Were they kept, a later text defining the same character would be refused.
    static Palette palette = TestPalette();
    return ArtSourceParser(palette, "ui").Parse(text, "ui/test.art", d);
}

}  // namespace

TEST(ArtPalette, ReadsColoursWithAndWithoutAlpha) {
    Diagnostics d;
    // Covers a comment line, words after a colour that are ignored, and both colour lengths.
    // Without alpha digits a colour is opaque, so k gets 255, while z takes 0x90 from its last two
    // digits.
    Palette p = Palette::Parse("# inks\n. #00000000 clear\nk #1c1420\nz #ffffff90 glow\n", "p.pal", d);
    ASSERT_TRUE(d.empty()) << d[0].Format();
    EXPECT_EQ(p.Size(), 3);
    EXPECT_EQ(*p.Find('k'), (Rgba{0x1c, 0x14, 0x20, 255}));
    EXPECT_EQ(*p.Find('z'), (Rgba{255, 255, 255, 0x90}));
    EXPECT_EQ(*p.Find('.'), (Rgba{0, 0, 0, 0}));
    EXPECT_FALSE(p.Find('q'));
}

TEST(ArtPalette, RejectsBrokenEntriesWithTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"k #000000\nkk #111111\n", 2, "one printable character"},
        {"k\n", 1, "has no colour"},
        {"k #12345\n", 1, "is not #rrggbb"},
        {"k #12345g\n", 1, "is not #rrggbb"},
        {"k 000000\n", 1, "is not #rrggbb"},
        {"k #000000\n\nk #ffffff\n", 3, "already defined on line 1"},
    };
    for (const Case& c : cases) {
        Diagnostics d;
        Palette::Parse(c.text, "p.pal", d);
        ASSERT_EQ(d.size(), 1u) << c.text;
        EXPECT_EQ(d[0].File, "p.pal");
        EXPECT_EQ(d[0].Line, c.line) << c.text;
        EXPECT_NE(d[0].Message.find(c.message), std::string::npos) << d[0].Format();
    }
}

TEST(ArtParser, BuildsPixelsSliceMirrorOutlineAndLocalColours) {
    Diagnostics d;
    auto sprites = ParseText(
        "color b #0000ff\n"
        "sprite box 3x3 slice=1,1,1,1\n"
        "  kkk\n  kbk\n  kkk\n"
        "end\n"
        "# mirrored: rows hold the left half\n"
        "sprite arrow mirror outline=k\n"
        "...\n.rg\n...\n"
        "end\n",
        d);
    ASSERT_TRUE(d.empty()) << d[0].Format();
    ASSERT_EQ(sprites.size(), 2u);

    const SpriteArt& box = sprites[0];
    EXPECT_EQ(box.Id, "box");
    EXPECT_EQ(box.Sheet, "ui");
    EXPECT_EQ(box.Line, 2);
    EXPECT_TRUE(box.HasSlice);
    EXPECT_EQ(box.Slice, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(box.Image.Get(1, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(box.Image.Get(0, 0), (Rgba{0, 0, 0, 255}));

    const SpriteArt& arrow = sprites[1];
    EXPECT_FALSE(arrow.HasSlice);
    // Three columns are drawn and mirrored to six. The middle column is doubled rather than
    // shared, which would have given five.
    ASSERT_EQ(arrow.Image.width(), 6);
    ASSERT_EQ(arrow.Image.height(), 3);
    // Row ".rg" mirrored reads ".rggr.", and the outline fills the transparent pixels beside the colour.
    const Rgba K{0, 0, 0, 255}, R{255, 0, 0, 255}, G{0, 255, 0, 128}, CLEAR{};
    // The four corners stay clear: they touch the coloured pixels only diagonally, and the outline
    // spreads only left, right, up and down. G keeps its alpha of 128, so a half-transparent pixel
    // counts as drawn and is not painted over.
    const Rgba expected[3][6] = {{CLEAR, K, K, K, K, CLEAR}, {K, R, G, G, R, K}, {CLEAR, K, K, K, K, CLEAR}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(arrow.Image.Get(x, y), expected[y][x]) << x << "," << y;
}

TEST(ArtParser, ReportsFaultsWithFileLineAndSprite) {
    struct Case {
        const char* text;
        int line;
        const char* sprite;
        const char* message;
    };
    // A bad row is reported on its own line, but a wrong size, option or missing 'end' on the line
    // of the sprite directive. Sizes are compared after mirroring, so 'mirror 2x1' with two
    // columns fails as 4x1. Borders of 1 and 1 on a width of 2 leave 2 - 1 - 1 = 0 for the centre.
    // The two-byte character shows that rows are read by byte and that only the first bad one is
    // reported.
    const Case cases[] = {
        {"sprite a\nkk\nk\nend\n", 3, "a", "row 2 has 1 characters but row 1 has 2"},
        {"sprite a\nkk\nkq\nend\n", 3, "a", "unknown palette character 'q' at column 2"},
        {"sprite a\nk\xc3\xa9\nend\n", 2, "a", "unknown palette character 0xC3 at column 2"},
        {"sprite a 3x2\nkk\nkk\nend\n", 1, "a", "declared 3x2 but the rows make 2x2"},
        {"sprite a mirror 2x1\nkk\nend\n", 1, "a", "declared 2x1 but the rows make 4x1"},
        {"sprite a slice=1,1,1,1\nkk\nkk\nend\n", 1, "a", "leave no centre"},
        {"sprite a slice=1,1,1\nkkk\nkkk\nkkk\nend\n", 1, "a", "four non-negative numbers"},
        {"sprite a slice=1,-1,1,1\nkkk\nkkk\nkkk\nend\n", 1, "a", "four non-negative numbers"},
        {"sprite a slice=1,1,1,1,1\nkkk\nkkk\nkkk\nend\n", 1, "a", "four non-negative numbers"},
        {"sprite a outline=q\nk\nend\n", 1, "a", "outline colour 'q'"},
        {"sprite a sideways\nk\nend\n", 1, "a", "unknown sprite option 'sideways'"},
        {"sprite Bad_Name\nk\nend\n", 1, "Bad_Name", "lower_snake_case"},
        {"sprite a\nend\n", 1, "a", "has no rows"},
        {"sprite a\nk k\nend\n", 2, "a", "row contains whitespace"},
        {"\nsprite a\nk\n", 2, "a", "no 'end' before the end of the file"},
        {"sprite a\nk\nsprite b\nk\nend\n", 1, "a", "no 'end' before the next sprite on line 3"},
        {"frame a\n", 1, "", "unknown directive 'frame'"},
        {"color k #123456\n", 1, "", "already in the shared palette"},
        {"color b #123456\ncolor b #654321\n", 2, "", "already defined on line 1"},
        {"color b blue\n", 1, "", "is not #rrggbb"},
    };
    for (const Case& c : cases) {
        Diagnostics d;
        auto sprites = ParseText(c.text, d);
        ASSERT_EQ(d.size(), 1u) << c.text;
        EXPECT_EQ(d[0].File, "ui/test.art");
        EXPECT_EQ(d[0].Line, c.line) << c.text;
        EXPECT_EQ(d[0].Sprite, c.sprite) << c.text;
        EXPECT_NE(d[0].Message.find(c.message), std::string::npos) << d[0].Format();
        // Only 'a' is looked for, because another sprite in the same text, such as b after the
        // missing 'end', may still be built.
        for (const SpriteArt& s : sprites)
            EXPECT_NE(s.Id, "a") << "a faulty sprite must not be built: " << c.text;
    }
}

// A faulty sprite is dropped and parsing goes on at the next one, so an artist sees both faults at
// once. The good sprites on either side survive in source order.
TEST(ArtParser, KeepsGoodSpritesAndReportsEveryFaultInOneRun) {
    Diagnostics d;
    auto sprites = ParseText(
        "sprite one\nk\nend\nsprite two\nkq\nend\nsprite three\nkk\nk\nend\nsprite four\nr\nend\n", d);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].Sprite, "two");
    EXPECT_EQ(d[1].Sprite, "three");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].Id, "one");
    EXPECT_EQ(sprites[1].Id, "four");
}

TEST(ArtParser, IdRules) {
    // A valid id starts with a lower-case letter and goes on with lower-case letters, digits and
    // single underscores. An underscore may not come first, last or twice in a row.
    const std::pair<const char*, bool> cases[] = {
        {"card_strike", true}, {"fx_hit_0", true}, {"a", true},     {"", false},      {"_card", false},
        {"card_", false},      {"card__x", false}, {"Card", false}, {"0card", false}, {"card-x", false},
    };
    for (const auto& [id, valid] : cases) EXPECT_EQ(ArtSourceParser::IsValidId(id), valid) << id;
}

TEST(ArtDiagnostic, FormatNamesFileLineAndSprite) {
    EXPECT_EQ((Diagnostic{"ui/a.art", 7, "ui_button", "has no rows"}.Format()),
              "ui/a.art:7: sprite 'ui_button': has no rows");
    // An empty sprite name drops the whole sprite part, for faults that belong to a file rather
    // than a sprite.
    EXPECT_EQ((Diagnostic{"palette.pal", 3, "", "bad"}.Format()), "palette.pal:3: bad");
}
