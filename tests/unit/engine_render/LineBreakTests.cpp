#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineBreaks.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

// The text with || where a line may start between phrases (the layout's first choice) and | where
// it may start inside one (only when a phrase alone is wider than the line).
std::string Marked(const std::string& utf8) {
    const std::vector<uint32_t> cps = TextLayout::Decode(utf8);
    const std::vector<BreakKind> breaks = FindLineBreaks(cps);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (breaks[i] == BreakKind::Phrase) out += "||";
        if (breaks[i] == BreakKind::Character) out += "|";
        TextLayout::Append(out, cps[i]);
    }
    return out;
}

struct BreakCase {
    const char* what;
    const char* text;
    const char* marked;
};

class LineBreakRules : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakRules, FollowTheLanguage) {
    EXPECT_EQ(Marked(GetParam().text), GetParam().marked) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakRules,
    ::testing::Values(
        BreakCase{"a word breaks only as a last resort", "根気", "根|気"},
        BreakCase{"phrases break between them, a kana ending kept with its kanji", "根気よく戦う", "根|気|よ|く||戦|う"},
        BreakCase{"no line starts with 。 or 、", "戦って、勝つ。", "戦っ|て、||勝|つ。"},
        BreakCase{"no line starts with a small kana or the long mark", "キャッシュ", "キャッ|シュ"},
        BreakCase{"brackets stay with what they enclose", "「勝利」を", "「勝|利」||を"},
        BreakCase{"latin breaks after spaces only", "Deal 5 damage", "Deal ||5 ||damage"},
        BreakCase{"a kanji keeps its kana ending", "デッキを強くしていきます。", "デッ|キ|を||強|く|し||て|い|き|ま|す。"},
        BreakCase{"a single character has nowhere to break", "A", "A"}));

// Lines of a text without spaces, rebuilt from the quads: each glyph is one character in order.
std::vector<std::string> LinesOf(const std::string& text, float width) {
    Font* font = Font::Default();
    if (!font) return {};
    TextLayoutSettings st;
    st.size = 24;
    st.boxWidth = width;
    st.boxHeight = 1000;
    TextLayoutResult r;
    TextLayout::Build(*font, text, st, &r);
    const std::vector<uint32_t> cps = TextLayout::Decode(text);
    std::vector<std::string> lines;
    float y = -1;
    for (size_t i = 0; i < r.quads.size() && i < cps.size(); ++i) {
        if (r.quads[i].y != y) {
            lines.emplace_back();
            y = r.quads[i].y;
        }
        TextLayout::Append(lines.back(), cps[i]);
    }
    return lines;
}

// At every width, no line starts with closing punctuation or a small kana, none ends with an
// opening bracket, and the word 根気 stays on one line.
TEST(LineBreakLayout, JapaneseLinesBreakLikeABook) {
    ASSERT_NE(Font::Default(), nullptr) << Font::DefaultError();
    const std::string text = "根気よく戦い抜いた者だけが「勝利」を手にする。ガードを得て、ショックに耐えろ。";
    const std::u32string badStarts = U"。、」）ゃゅょっャュョッー";
    for (float width = 80; width <= 400; width += 16) {
        SCOPED_TRACE(width);
        const std::vector<std::string> lines = LinesOf(text, width);
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const std::string& line : lines) {
            joined += line;
            const std::vector<uint32_t> cps = TextLayout::Decode(line);
            ASSERT_FALSE(cps.empty());
            EXPECT_EQ(badStarts.find(static_cast<char32_t>(cps.front())), std::u32string::npos) << line;
            EXPECT_NE(cps.back(), U'「') << line;
            EXPECT_EQ(line.find("根"), line.find("根気")) << "根気 split: " << line;
        }
        EXPECT_EQ(joined, text) << "nothing lost or repeated";
    }
}

// A phrase longer than the line still breaks inside, where the strict rules allow.
TEST(LineBreakLayout, APhraseWiderThanTheBoxBreaksInside) {
    ASSERT_NE(Font::Default(), nullptr) << Font::DefaultError();
    const std::vector<std::string> lines = LinesOf("ショックアブソーバー", 100);
    ASSERT_GT(lines.size(), 1u);
    for (const std::string& line : lines) EXPECT_NE(line.rfind("ー", 0), 0u) << line;
}

}  // namespace
