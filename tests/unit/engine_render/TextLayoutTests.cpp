/*
 * Checks the text code from bytes to placed glyphs: UTF-8 decoding and encoding, wrapping, line
 * spacing and anchoring, the glyph cache, and the lookup of faces and fallbacks. Most layout tests
 * go through one helper that fixes size and box height, then compare two results with each other,
 * so that few expectations depend on the metrics of the installed face. The font path is static
 * state shared by the whole process, so a test that changes it has to set it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<uint32_t> expected;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

// Each byte that can't be part of a valid sequence gives its own U+FFFD. In the cut-off case E8
// announces three bytes but only BF follows, so two marks come out, not one.
TEST_P(Utf8Decode, GivesCodePointsAndReplacesBrokenBytes) {
    EXPECT_EQ(TextLayout::Decode(GetParam().bytes), GetParam().expected) << GetParam().what;
}

// The last two cases are well-formed bit patterns that UTF-8 forbids: C0 AF would unpack to 0x2F,
// a slash, and ED A0 80 to the surrogate 0xD800. Accepting either would give one code point
// instead of a mark for each byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(DecodeCase{"ascii", "Ab1", {'A', 'b', '1'}},
                      DecodeCase{"japanese", "迷宮", {0x8FF7, 0x5BAE}},
                      DecodeCase{"four bytes", "\xF0\x9F\x97\xA1", {0x1F5E1}},
                      DecodeCase{"cut off at the end", "a\xE8\xBF", {'a', 0xFFFD, 0xFFFD}},
                      DecodeCase{"lone continuation", "\x80z", {0xFFFD, 'z'}},
                      DecodeCase{"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}));

TEST(Utf8, AppendRoundTrips) {
    std::string s;
    // These values need one, two, three and four bytes, so every encoded length is covered; the
    // string holds 10 bytes but must count as 4 code points.
    for (uint32_t cp : {0x41u, 0xE9u, 0x8FF7u, 0x1F5E1u}) TextLayout::Append(s, cp);
    EXPECT_EQ(TextLayout::Decode(s), (std::vector<uint32_t>{0x41, 0xE9, 0x8FF7, 0x1F5E1}));
    EXPECT_EQ(TextLayout::CodepointCount(s), 4u);
}

class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure here makes gtest skip the test body, which is why the tests can
        // dereference the font without checking it.
        ASSERT_NE(font, nullptr) << Font::DefaultError();
    }
    TextLayoutResult Lay(const std::string& text, float width, bool wrap = true,
                         TextAnchor anchor = TextAnchor::UpperLeft) {
        TextLayoutSettings st;
        st.size = 24;
        st.boxWidth = width;
        st.boxHeight = 200;
        st.wrap = wrap;
        st.anchor = anchor;
        TextLayoutResult r;
        TextLayout::Build(*font, text, st, &r);
        return r;
    }
    Font* font = nullptr;
};

TEST_F(FontTest, LatinWrapsAtSpacesAndNotInsideWords) {
    TextLayoutResult one = Lay("alpha beta gamma", 1000);
    EXPECT_EQ(one.lineCount, 1);
    // At 45% of the full width one word fits but two with their space do not, which gives one word
    // per line.
    TextLayoutResult narrow = Lay("alpha beta gamma", one.width * 0.45f);
    EXPECT_EQ(narrow.lineCount, 3);
    // Each line starts at the left edge: the first glyph of every line has x near 0.
    std::set<int> lineStarts;
    for (const auto& q : narrow.quads)
        if (q.x < 3) lineStarts.insert(static_cast<int>(q.y));
    // The set merges glyphs that share a top, so three entries mean three separate lines that
    // begin at the left edge.
    EXPECT_EQ(lineStarts.size(), 3u);
    EXPECT_LE(narrow.width, one.width * 0.45f);
}

TEST_F(FontTest, JapaneseWrapsBetweenCharacters) {
    TextLayoutResult one = Lay("地下迷宮へようこそ冒険者", 2000);
    ASSERT_EQ(one.lineCount, 1);
    // The text has no spaces, so breaks can only fall between characters. Lines hold whole
    // characters and may not fill the width, so the line count is checked as a minimum.
    TextLayoutResult narrow = Lay("地下迷宮へようこそ冒険者", one.width / 3 + 1);
    EXPECT_GE(narrow.lineCount, 3);
    EXPECT_LE(narrow.width, one.width / 3 + 1);
    EXPECT_EQ(narrow.quads.size(), one.quads.size());  // nothing lost to wrapping
}

TEST_F(FontTest, LongWordIsBrokenWhereItOverflows) {
    TextLayoutResult r = Lay("abcdefghijklmnopqrstuvwxyz", 60);
    EXPECT_GT(r.lineCount, 2);
    EXPECT_LE(r.width, 60);
}

TEST_F(FontTest, LineBreaksAndNoWrap) {
    EXPECT_EQ(Lay("one\ntwo", 1000).lineCount, 2);
    // A trailing newline opens a second, empty line, whereas an empty string has no line at all.
    EXPECT_EQ(Lay("one\n", 1000).lineCount, 2);
    EXPECT_EQ(Lay("alpha beta gamma", 20, false).lineCount, 1);
    EXPECT_EQ(Lay("", 100).lineCount, 0);
    // Line spacing stretches the distance between lines, not the glyphs.
    TextLayoutSettings st;
    st.size = 24;
    TextLayoutResult single, spaced;
    TextLayout::Build(*font, "A\nA", st, &single);
    st.lineSpacing = 1.5f;
    TextLayout::Build(*font, "A\nA", st, &spaced);
    ASSERT_EQ(single.quads.size(), 2u);
    ASSERT_EQ(spaced.quads.size(), 2u);
    // Both lines hold the same letter, so the glyph's own offset cancels out and the difference is
    // purely the line distance.
    float gap = single.quads[1].y - single.quads[0].y;
    EXPECT_FLOAT_EQ(gap, static_cast<float>(font->LineSkip(24)));
    EXPECT_FLOAT_EQ(spaced.quads[1].y - spaced.quads[0].y, gap * 1.5f);
    EXPECT_FLOAT_EQ(spaced.quads[1].h, single.quads[1].h);
}

TEST_F(FontTest, AlignmentMovesTheLine) {
    float left = Lay("Hi", 300, true, TextAnchor::UpperLeft).quads.front().x;
    TextLayoutResult c = Lay("Hi", 300, true, TextAnchor::UpperCenter);
    TextLayoutResult r = Lay("Hi", 300, true, TextAnchor::UpperRight);
    EXPECT_NEAR(c.quads.front().x - left, (300 - c.width) / 2, 1.0);
    EXPECT_NEAR(r.quads.front().x - left, 300 - r.width, 1.0);
    TextLayoutResult bottom = Lay("Hi", 300, true, TextAnchor::LowerLeft);
    EXPECT_NEAR(bottom.quads.front().y, 200 - bottom.height, 1.0);
}

TEST_F(FontTest, GlyphsAreRasterizedOncePerSize) {
    Lay("キャッシュ cache", 500);
    // Taken after the first layout, so the check holds whatever the font had already cached.
    size_t cached = font->CachedGlyphCount();
    Lay("キャッシュ cache", 500);
    EXPECT_EQ(font->CachedGlyphCount(), cached);
    TextLayoutSettings bigger;
    bigger.size = 40;
    TextLayoutResult r;
    TextLayout::Build(*font, "キャッシュ", bigger, &r);
    EXPECT_GT(font->CachedGlyphCount(), cached);
}

// A Latin-only face draws Japanese through its fallback: the same picture and advance the
// Japanese face gives, not its own replacement mark; characters it has stay its own.
TEST(FontFallback, MissingCharactersComeFromTheFallbackFace) {
    const std::string latinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string error;
    const std::string cjkPath = Font::FindSystemFontPath(&error);
    ASSERT_FALSE(cjkPath.empty()) << error;
    std::unique_ptr<Font> latin = Font::Open(latinPath, &error);
    ASSERT_NE(latin, nullptr) << error;
    // If this face had the character, the comparison with the replacement mark below would prove
    // nothing.
    ASSERT_FALSE(latin->Provides(U'迷'));
    const Font::Glyph alone = latin->GetGlyph(U'迷', 24);
    const Font::Glyph mark = latin->GetGlyph(0xFFFD, 24);
    EXPECT_EQ(alone.advance, mark.advance) << "without a fallback it is the replacement mark";

    // Opened a second time from the same file, so that the first face stays without a fallback and
    // serves as the reference.
    std::unique_ptr<Font> withFallback = Font::Open(latinPath, &error);
    std::unique_ptr<Font> cjk = Font::Open(cjkPath, &error);
    ASSERT_NE(cjk, nullptr) << error;
    const Font::Glyph own = cjk->GetGlyph(U'迷', 24);
    // The fallback is handed over as a unique_ptr, so it is opened separately and cjk stays
    // available for comparison.
    withFallback->AddFallback(Font::Open(cjkPath, &error));
    ASSERT_EQ(withFallback->FallbackCount(), 1u);
    const Font::Glyph borrowed = withFallback->GetGlyph(U'迷', 24);
    ASSERT_NE(borrowed.page, nullptr);
    EXPECT_EQ(borrowed.advance, own.advance);
    EXPECT_EQ(borrowed.rect.w, own.rect.w);
    EXPECT_EQ(withFallback->GetGlyph('A', 24).advance, latin->GetGlyph('A', 24).advance);
    EXPECT_EQ(withFallback->GetGlyph('A', 24).yOffset, 0);
}

// The game's face carries the system faces behind it, so a chosen Latin face still shows Japanese.
TEST(FontFallback, TheDefaultFaceHasFallbacks) {
    Font* font = Font::Default();
    ASSERT_NE(font, nullptr) << Font::DefaultError();
    EXPECT_GE(font->FallbackCount(), 1u);
}

TEST(FontErrors, MissingFilesGiveClearMessages) {
    std::string error;
    EXPECT_EQ(Font::Open("/no/such/font.ttc", &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttc"), std::string::npos);

    // A configured path that doesn't exist must be reported, not silently replaced by a system
    // face.
    Font::SetFontPath("/no/such/configured.ttf");
    error.clear();
    EXPECT_EQ(Font::FindFontPath(&error), "");
    EXPECT_NE(error.find("configured.ttf"), std::string::npos);
    // The setting outlives this test; left in place, it would send later lookups in the same
    // process to the missing file.
    Font::SetFontPath("");
    EXPECT_NE(Font::FindFontPath(&error), "");  // the distribution face is installed for the build
}

}  // namespace
