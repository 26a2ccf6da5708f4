/*
 * Checks the builder in process, from source text through packing to the written PNG sheets and
 * JSON index. The ArtBuild tests write a small source tree into a temporary folder, call Load and
 * then Write, and compare the results or the diagnostics. The packer and the nine-slice drawing
 * are tested directly on sizes and images made in memory, so a failure there points at the
 * algorithm rather than at file handling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "ArtBuild.h"
#include "AtlasPacker.h"
#include "ContactSheet.h"

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace artbuild;

namespace {

// A scratch folder that holds one test's source tree and output, removed afterwards.
class TempTree {
  public:
    // _root is read from _temp, so _temp must stay declared first: members are built in
    // declaration order, whatever this list says.
    TempTree() : _temp("art-test"), _root(_temp.path()) {}
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_root / relative).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a test calls Load.
        std::ofstream(_root / relative) << text;
    }
    std::string Path(const std::string& relative = "") const { return (_root / relative).string(); }

  private:
    TempDir _temp;
    fs::path _root;
};

// One character and its colour per line. The '.' entry has alpha 00 and is therefore transparent;
// the others leave alpha out.
const char* PALETTE = ". #00000000\nk #000000\nr #ff0000\ng #00ff00\nb #0000ff\n";

}  // namespace

// Goes the whole way round: the art is written, read back from disk and compared pixel by pixel
// with the images the build holds in memory. Comparing with build.Sprites() rather than fixed
// coordinates leaves the packer free to place sprites anywhere.
TEST(ArtBuild, WritesSheetsWhosePixelsMatchTheIndex) {
    TempTree tree;
    tree.Write("src/palette.pal", PALETTE);
    tree.Write("src/ui/frames.art", "sprite ui_box 4x3 slice=1,1,1,1\nkkkk\nkrbk\nkkkk\nend\n");
    tree.Write("src/ui/marks.art", "sprite ui_dot\nr\nend\nsprite ui_bar\nrgb\nend\n");
    tree.Write("src/tile/t.art", "sprite tile_a 2x2\nrg\nbk\nend\n");
    ArtBuild build;
    ASSERT_TRUE(build.Load(tree.Path("src"))) << build.diagnostics()[0].Format();
    ASSERT_TRUE(build.Write(tree.Path("out"))) << build.diagnostics()[0].Format();

    std::ifstream in(tree.Path("out/sprites.json"));
    nlohmann::json index = nlohmann::json::parse(in);
    // ui_box, ui_dot, ui_bar and tile_a: one .art file may hold several sprites, and several files
    // may feed one sheet.
    ASSERT_EQ(index["sprites"].size(), 4u);
    EXPECT_EQ(index["sprites"]["ui_box"]["slice"], nlohmann::json({1, 1, 1, 1}));
    EXPECT_FALSE(index["sprites"]["ui_dot"].contains("slice"));
    // The sheet takes its name from the folder below src, not from the file: src/tile/t.art goes
    // to tile.png.
    EXPECT_EQ(index["sprites"]["tile_a"]["sheet"], "tile.png");

    std::map<std::string, RgbaImage> sheets;
    for (const auto& [name, size] : index["sheets"].items()) {
        std::string error;
        // The sizes in the index must equal those of the real PNG, since a reader may turn pixel
        // positions into texture coordinates with them.
        ASSERT_TRUE(RgbaImage::LoadPng(tree.Path("out/" + name), &sheets[name], &error)) << error;
        EXPECT_EQ(sheets[name].width(), size["w"].get<int>());
        EXPECT_EQ(sheets[name].height(), size["h"].get<int>());
    }
    for (const SpriteArt* art : build.Sprites()) {
        const auto& entry = index["sprites"][art->Id];
        const RgbaImage& sheet = sheets.at(entry["sheet"].get<std::string>());
        int x0 = entry["x"], y0 = entry["y"];
        ASSERT_EQ(entry["w"].get<int>(), art->Image.width());
        ASSERT_EQ(entry["h"].get<int>(), art->Image.height());
        // Both bounds are asserted before the pixel loop, so the loop reads only positions inside
        // the sheet.
        ASSERT_LE(x0 + art->Image.width(), sheet.width());
        ASSERT_LE(y0 + art->Image.height(), sheet.height());
        for (int y = 0; y < art->Image.height(); ++y)
            for (int x = 0; x < art->Image.width(); ++x)
                ASSERT_EQ(sheet.Get(x0 + x, y0 + y), art->Image.Get(x, y)) << art->Id << " " << x << "," << y;
        // Edges are repeated one pixel outwards so filtering at the border stays inside the sprite's colours.
        EXPECT_EQ(sheet.Get(x0 - 1, y0), art->Image.Get(0, 0)) << art->Id;
        // The same rule at the opposite corner: one pixel right of the sprite's last column, in
        // its last row, must repeat the bottom-right pixel.
        EXPECT_EQ(sheet.Get(x0 + art->Image.width(), y0 + art->Image.height() - 1),
                  art->Image.Get(art->Image.width() - 1, art->Image.height() - 1))
            << art->Id;
    }
}

TEST(ArtBuild, RefusesDuplicateIdsAcrossFilesAndWritesNothing) {
    TempTree tree;
    tree.Write("src/palette.pal", PALETTE);
    tree.Write("src/ui/a.art", "sprite ui_x\nk\nend\n");
    tree.Write("src/icon/b.art", "\n\nsprite ui_x\nr\nend\n");
    ArtBuild build;
    EXPECT_FALSE(build.Load(tree.Path("src")));
    // A duplicate gives one diagnostic, not one per file. It is placed at the later definition and
    // names the earlier one in its message.
    ASSERT_EQ(build.diagnostics().size(), 1u);
    const Diagnostic& d = build.diagnostics()[0];
    // Files are read in path order, so the second one seen is ui/a.art.
    EXPECT_EQ(d.File, tree.Path("src/ui/a.art"));
    EXPECT_EQ(d.Line, 1);
    EXPECT_EQ(d.Sprite, "ui_x");
    EXPECT_NE(d.Message.find(tree.Path("src/icon/b.art") + ":3"), std::string::npos) << d.Format();
}

TEST(ArtBuild, ReportsTreeFaults) {
    // A source tree, the file its first diagnostic must name, and a part of the message. Paths are
    // relative to src.
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string file;
        std::string message;
    };
    // In order: no palette, art outside a sheet folder, art nested too deep, a folder name with a
    // capital, a colour one digit short, and a row of MAX_SHEET_SIZE pixels. That last row is
    // exactly as wide as a sheet may be, yet is refused, because the sheet must also hold the
    // padding around it.
    const Case cases[] = {
        {{{"ui/a.art", "sprite a\nk\nend\n"}}, "palette.pal", "cannot read the palette file"},
        {{{"palette.pal", PALETTE}, {"loose.art", "sprite a\nk\nend\n"}},
         "loose.art",
         "belong directly in a sheet"},
        {{{"palette.pal", PALETTE}, {"ui/deep/a.art", "sprite a\nk\nend\n"}},
         "ui/deep/a.art",
         "belong directly"},
        {{{"palette.pal", PALETTE}, {"Big/a.art", "sprite a\nk\nend\n"}}, "Big/a.art", "lower_snake_case"},
        {{{"palette.pal", "k #00000\n"}, {"ui/a.art", "sprite a\n.\nend\n"}},
         "palette.pal",
         "is not #rrggbb"},
        {{{"palette.pal", PALETTE},
          {"ui/a.art", "sprite a\n" + std::string(ArtBuild::MAX_SHEET_SIZE, 'k') + "\nend\n"}},
         "ui/a.art",
         "larger than a sheet can hold"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so files of an earlier case cannot add or hide a fault.
        TempTree tree;
        for (const auto& [path, text] : c.files) tree.Write("src/" + path, text);
        ArtBuild build;
        EXPECT_FALSE(build.Load(tree.Path("src"))) << c.message;
        ASSERT_FALSE(build.diagnostics().empty()) << c.message;
        // Only the first diagnostic is compared; a broken palette, for instance, may lead to
        // further ones.
        const Diagnostic& d = build.diagnostics()[0];
        EXPECT_EQ(d.File, tree.Path("src/" + c.file));
        EXPECT_NE(d.Message.find(c.message), std::string::npos) << d.Format();
    }
}

TEST(AtlasPacker, PlacesEveryRectangleInsideItsPageWithoutOverlap) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated. The sides
    // made from it run from 1 to 60.
    std::mt19937 random(7);
    std::vector<PageSize> sizes;
    for (int i = 0; i < 300; ++i)
        sizes.push_back({static_cast<int>(random() % 60) + 1, static_cast<int>(random() % 60) + 1});
    sizes.push_back({300, 20});  // wider than the square-root guess would give
    const int padding = 2;
    AtlasPacker packer(256, padding);
    auto placements = packer.Pack(sizes);
    ASSERT_EQ(placements.size(), sizes.size());
    // Sides average about 30, so 300 rectangles cover roughly 279,000 pixels, while a 256 page has
    // 65,536.
    EXPECT_GT(packer.pages().size(), 1u) << "this much art cannot fit one 256 page";
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& page = packer.pages()[placements[i].Page];
        EXPECT_GE(placements[i].X, padding);
        EXPECT_GE(placements[i].Y, padding);
        EXPECT_LE(placements[i].X + sizes[i].Width + padding, page.Width);
        EXPECT_LE(placements[i].Y + sizes[i].Height + padding, page.Height);
        for (size_t j = 0; j < i; ++j) {
            if (placements[i].Page != placements[j].Page) continue;
            // Each rectangle owns a margin of its own, so neighbours are two paddings apart. With
            // padding 2, a rectangle at X 2 and 10 wide lets the next one in its row start at 16
            // at the earliest: 2 + 10 + 2 <= 16 - 2. One separated axis is enough.
            bool apart = placements[i].X + sizes[i].Width + padding <= placements[j].X - padding ||
                         placements[j].X + sizes[j].Width + padding <= placements[i].X - padding ||
                         placements[i].Y + sizes[i].Height + padding <= placements[j].Y - padding ||
                         placements[j].Y + sizes[j].Height + padding <= placements[i].Y - padding;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST(ContactSheet, NineSliceKeepsCornersAndRepeatsTheMiddle) {
    SpriteArt art;
    art.HasSlice = true;
    art.Slice = {1, 1, 1, 1};
    art.Image = RgbaImage(3, 3);
    const Rgba corner{255, 0, 0, 255}, edge{0, 255, 0, 255}, middle{0, 0, 255, 255};
    // The three colours mark the three kinds of region: corners where neither coordinate is 1,
    // edges where one is, and the middle where both are.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            art.Image.Set(x, y, (x == 1 && y == 1) ? middle : (x == 1 || y == 1) ? edge : corner);
    // With borders of 1, a 7x5 result leaves a middle of 5x3. The corners stay single pixels, and
    // the edges and centre are repeated to fill the rest.
    RgbaImage out = ContactSheet::NineSlice(art, 7, 5);
    for (auto [x, y] : {std::pair{0, 0}, {6, 0}, {0, 4}, {6, 4}})
        EXPECT_EQ(out.Get(x, y), corner) << x << "," << y;
    for (int x = 1; x < 6; ++x) {
        EXPECT_EQ(out.Get(x, 0), edge);
        EXPECT_EQ(out.Get(x, 4), edge);
        for (int y = 1; y < 4; ++y) EXPECT_EQ(out.Get(x, y), middle) << x << "," << y;
    }
}
