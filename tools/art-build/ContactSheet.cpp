/*
 * Composes one labelled picture from a sprite list in three passes: build a cell for each sprite
 * plus its tile or 9-slice view, give each cell a spot while tracking the height, then allocate
 * the image and paint. The passes share the cells and spots vectors by index, so neither may be
 * reordered in between. A header starts whenever the id prefix differs from the previous cell's,
 * so a prefix gets a single header only if its sprites are adjacent in the input.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <string>

#include "PixelFont.h"

namespace artbuild {

namespace {

const Rgba BACKGROUND{38, 34, 46, 255};
const Rgba CHECK_LIGHT{92, 88, 104, 255};
const Rgba CHECK_DARK{72, 68, 84, 255};
const Rgba LABEL{236, 226, 200, 255};
const Rgba HEADER{255, 196, 92, 255};
constexpr int MARGIN = 12;
constexpr int GAP = 10;
constexpr int LABEL_SCALE = 2;

std::string PrefixOf(const std::string& id) {
    return id.substr(0, id.find('_'));
}

// Maps a stretched coordinate back to the source by 9-slice rules, repeating the middle band.
int SliceSource(int pos, int size, int target, int lo, int hi) {
    // With size 8, target 24 and borders of 2, pos 1 stays 1, pos 22 counts back from the far edge
    // to 6, and pos 7 wraps in the 4-pixel middle to 2 + 5 % 4 = 3.
    if (pos < lo) return pos;
    if (pos >= target - hi) return size - (target - pos);
    int middle = size - lo - hi;
    // Borders that leave no middle would make the modulo divide by zero, so the position is
    // clamped to the last source pixel instead.
    return middle > 0 ? lo + (pos - lo) % middle : std::min(pos, size - 1);
}

void Checkerboard(RgbaImage& image, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            image.Set(x + xx, y + yy, ((xx / 8 + yy / 8) % 2) ? CHECK_LIGHT : CHECK_DARK);
}

// Art is borrowed from the caller, while Picture is an unscaled copy; Width and Height are filled
// in later and include zoom and label.
struct Cell {
    const SpriteArt* Art;
    RgbaImage Picture;
    int Zoom;
    std::string Label;
    int Width, Height;
};

}  // namespace

int ContactSheet::ZoomFor(int width, int height) {
    // A longest side of 32 gives 5, cut to 4; 64 gives 2; 200 gives 0, raised to 1. The extra 1 in
    // the max keeps an empty image from dividing by zero.
    return std::clamp(160 / std::max({width, height, 1}), 1, 4);
}

RgbaImage ContactSheet::NineSlice(const SpriteArt& art, int width, int height) {
    RgbaImage out(width, height);
    const auto& s = art.Slice;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.Set(x, y,
                    art.Image.Get(SliceSource(x, art.Image.width(), width, s[0], s[2]),
                                  SliceSource(y, art.Image.height(), height, s[1], s[3])));
    return out;
}

RgbaImage ContactSheet::Render(const std::vector<const SpriteArt*>& sprites, int zoom) {
    // First lay out the cells row by row to learn the height, then paint.
    std::vector<Cell> cells;
    for (const SpriteArt* art : sprites) {
        std::string id = art->Id;
        Cell cell{art,
                  art->Image,
                  zoom > 0 ? zoom : ZoomFor(art->Image.width(), art->Image.height()),
                  id.substr(std::min(id.size(), PrefixOf(id).size() + 1)),
                  0,
                  0};
        // An id without '_' is all prefix, so "coin" leaves nothing after the cut and is shown
        // whole, while "tile_wall" becomes "wall".
        if (cell.Label.empty()) cell.Label = id;
        cells.push_back(std::move(cell));
        if (id.rfind("tile_", 0) == 0) {
            // Tiles repeat across walls and floors, so a 3x3 repeat shows any seam.
            RgbaImage repeat(art->Image.width() * 3, art->Image.height() * 3);
            for (int ty = 0; ty < 3; ++ty)
                for (int tx = 0; tx < 3; ++tx)
                    repeat.Blit(art->Image, tx * art->Image.width(), ty * art->Image.height());
            cells.push_back({art, std::move(repeat), 1, cells.back().Label + " 3X3", 0, 0});
        }
        if (art->HasSlice) {
            // A stretched copy shows that the borders hold up at panel size.
            Cell wide{art,
                      NineSlice(*art, art->Image.width() * 3, art->Image.height() * 2),
                      cells.back().Zoom,
                      cells.back().Label + " 9s",
                      0,
                      0};
            // A forced zoom can make the tripled width too large: 100 pixels at zoom 8 would need
            // 2400, so this copy drops to 1 rather than widen the sheet.
            if (wide.Picture.width() * wide.Zoom > WIDTH - 2 * MARGIN) wide.Zoom = 1;
            cells.push_back(std::move(wide));
        }
    }
    for (Cell& c : cells) {
        // A long label can be wider than its picture, so the larger of the two reserves the space
        // and neighbouring labels don't overlap.
        c.Width = std::max(c.Picture.width() * c.Zoom, PixelFont::Width(c.Label, LABEL_SCALE));
        c.Height = c.Picture.height() * c.Zoom + 4 + PixelFont::GLYPH_HEIGHT * LABEL_SCALE;
    }
    int sheetWidth = WIDTH;
    for (const Cell& c : cells) sheetWidth = std::max(sheetWidth, c.Width + 2 * MARGIN);

    struct Spot {
        int X, Y;
    };
    std::vector<Spot> spots(cells.size());
    std::vector<std::pair<std::string, int>> headers;
    int x = MARGIN, y = MARGIN, rowHeight = 0;
    std::string group;
    const int headerHeight = PixelFont::GLYPH_HEIGHT * 3 + 8;
    for (size_t i = 0; i < cells.size(); ++i) {
        std::string prefix = PrefixOf(cells[i].Art->Id);
        // The i == 0 test matters for an id with an empty prefix, which would equal the initial
        // group and get no header.
        if (i == 0 || prefix != group) {
            if (i != 0) y += rowHeight + GAP * 2;
            x = MARGIN;
            rowHeight = 0;
            headers.push_back({prefix, y});
            y += headerHeight;
            group = prefix;
        }
        // The x > MARGIN test stops a cell that is already first in its row from wrapping again
        // and leaving an empty row.
        if (x + cells[i].Width > sheetWidth - MARGIN && x > MARGIN) {
            x = MARGIN;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        spots[i] = {x, y};
        x += cells[i].Width + GAP;
        rowHeight = std::max(rowHeight, cells[i].Height);
    }
    // Without cells this is just the two margins, giving a blank sheet 24 pixels high.
    const int height = y + rowHeight + MARGIN;

    RgbaImage sheet(sheetWidth, height, BACKGROUND);
    for (const auto& [name, top] : headers) PixelFont::Draw(sheet, MARGIN, top, name, HEADER, 3);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        int w = c.Picture.width() * c.Zoom, h = c.Picture.height() * c.Zoom;
        // The checkerboard must be painted first, because BlendOver mixes translucent sprite
        // pixels with what is already there.
        Checkerboard(sheet, spots[i].X, spots[i].Y, w, h);
        sheet.BlendOver(c.Picture, spots[i].X, spots[i].Y, c.Zoom);
        PixelFont::Draw(sheet, spots[i].X, spots[i].Y + h + 4, c.Label, LABEL, LABEL_SCALE);
    }
    return sheet;
}

}  // namespace artbuild
