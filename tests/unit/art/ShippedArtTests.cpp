/*
 * Holds the art that ships with the game to the rules the game and the guide rely on: it builds,
 * is documented, has fitting sizes and borders, can be tinted and has complete animations. All
 * checks read one shared build that is loaded on first use and never changed. Most of them select
 * sprites by the prefix of their id, so a new sprite falls under the rules as soon as it is named.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "ArtBuild.h"

using namespace artbuild;

namespace {

// The shipped art tree, loaded once for all checks below.
const ArtBuild& Shipped() {
    // Load's result is not looked at here. The diagnostics stay in the build, and
    // BuildsWithoutProblems reports each of them as a failure.
    static ArtBuild build = [] {
        ArtBuild b;
        b.Load(std::string(TEST_SOURCE_DIR) + "/../assets/art");
        return b;
    }();
    return build;
}

// The pointers lead into the shared static build, so they remain valid after the map itself is
// gone.
std::map<std::string, const SpriteArt*> ById() {
    std::map<std::string, const SpriteArt*> out;
    for (const SpriteArt* art : Shipped().Sprites()) out[art->Id] = art;
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

TEST(ShippedArt, BuildsWithoutProblems) {
    for (const Diagnostic& d : Shipped().diagnostics()) ADD_FAILURE() << d.Format();
    EXPECT_FALSE(Shipped().Sprites().empty());
}

TEST(ShippedArt, EverySpriteIsListedInTheArtGuideAndEveryListedIdExists) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../docs/art.md");
    ASSERT_TRUE(in) << "docs/art.md is missing";
    std::set<std::string> listed;
    const std::regex entry("^- `([a-z0-9_]+)`");
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        // Any other '## ' heading ends the list, so ids quoted elsewhere in the guide do not
        // count. A '### ' heading does not match and may divide the list into groups.
        if (line.rfind("## ", 0) == 0) inList = line == "## Every sprite id";
        std::smatch m;
        if (inList && std::regex_search(line, m, entry))
            EXPECT_TRUE(listed.insert(m[1]).second) << m[1] << " twice";
    }
    EXPECT_FALSE(listed.empty()) << "no '## Every sprite id' list in docs/art.md";
    auto built = ById();
    // The comparison runs both ways: first for sprites the guide lacks, then for listed ids that
    // were never drawn.
    for (const auto& [id, art] : built)
        EXPECT_TRUE(listed.count(id)) << id << " (" << art->File << ") is not listed";
    for (const std::string& id : listed) EXPECT_TRUE(built.count(id)) << id << " is listed but not drawn";
}

TEST(ShippedArt, SizesAndBordersFitHowTheGameUsesThem) {
    auto built = ById();
    for (const auto& [id, art] : built) {
        const int w = art->Image.width(), h = art->Image.height();
        if (StartsWith(id, "tile_plain_")) {
            EXPECT_EQ(w, 32) << id;
            EXPECT_EQ(h, 32) << id;
        }
        if (StartsWith(id, "mon_")) {
            // The shorter side counts here, so a long but thin picture fails. For icons below it
            // is the longer side that must stay within 24.
            EXPECT_GE(std::min(w, h), 48) << id;
        }
        if (StartsWith(id, "card_") || StartsWith(id, "cond_") || StartsWith(id, "cat_") ||
            StartsWith(id, "attr_")) {
            EXPECT_LE(std::max(w, h), 24) << id << " is an icon";
        }
    }
    for (const char* id :
         {"ui_dialog", "ui_panel", "ui_button", "ui_button_pressed", "ui_button_disabled", "ui_card_frame"}) {
        // Must come before built[id]: indexing a missing id would insert a null pointer, and the
        // next line would follow it.
        ASSERT_TRUE(built.count(id)) << id;
        EXPECT_TRUE(built[id]->HasSlice) << id << " is stretched by the game";
    }
    ASSERT_TRUE(built.count("title_bg"));
    EXPECT_GT(built["title_bg"]->Image.height(), built["title_bg"]->Image.width()) << "the title is portrait";
}

TEST(ShippedArt, TintedSpritesAreWhiteOrGrey) {
    // The game multiplies these by a colour, so any hue in them would shift every tint.
    auto built = ById();
    for (const char* id : {"ui_card_frame", "ui_solid"}) {
        ASSERT_TRUE(built.count(id)) << id;
        const RgbaImage& image = built[id]->Image;
        for (const Rgba& p : image.pixels()) {
            // The colour of a fully transparent pixel is never seen, so it may be anything.
            if (p.a == 0) continue;
            ASSERT_TRUE(p.r == p.g && p.g == p.b) << id << " has a coloured pixel";
        }
    }
    // Stricter than the grey rule above: every pixel must be opaque white, so that multiplying by
    // a colour gives exactly that colour.
    for (const Rgba& p : built["ui_solid"]->Image.pixels()) ASSERT_EQ(p, (Rgba{255, 255, 255, 255}));
}

TEST(ShippedArt, AnimationFramesAreNumberedFromZeroAndShareOneSize) {
    std::map<std::string, std::vector<const SpriteArt*>> families;
    // Splits an id into family and frame number: 'fx_hit_12' gives 'fx_hit' and 12. Ids without a
    // number at the end are left out.
    const std::regex frame("^(fx_[a-z0-9_]+?)_([0-9]+)$");
    for (const auto& [id, art] : ById()) {
        std::smatch m;
        if (std::regex_match(id, m, frame)) {
            auto& list = families[m[1]];
            size_t n = std::stoul(m[2]);
            // The map is sorted as text, so frame 10 arrives before frame 2. Growing the list to n
            // + 1 lets each frame land in its own slot in any order, and slots never filled stay
            // null.
            if (list.size() <= n) list.resize(n + 1, nullptr);
            list[n] = art;
        }
    }
    EXPECT_FALSE(families.empty());
    for (const auto& [family, frames] : families) {
        for (size_t i = 0; i < frames.size(); ++i) {
            // This stops the test at the first gap. Slot 0 is checked first, so frames[0] is known
            // to exist when the sizes are compared.
            ASSERT_NE(frames[i], nullptr) << family << "_" << i << " is missing";
            EXPECT_EQ(frames[i]->Image.width(), frames[0]->Image.width()) << family << "_" << i;
            EXPECT_EQ(frames[i]->Image.height(), frames[0]->Image.height()) << family << "_" << i;
        }
    }
}
