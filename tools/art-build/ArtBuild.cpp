/*
 * Turns a tree of text sprite sources into PNG sheets and a JSON index. Load reads the palette,
 * parses each art file and keeps the accepted sprites in _sprites, with _byId mapping an id to its
 * position there. Write groups them by sheet, packs and draws the pages, and writes the index
 * after the sheets. Problems are collected in _diagnostics instead of thrown, so one run can
 * report many. Load has to come before Write, since packing works on the sprites it left behind.
 */
#include "ArtBuild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ArtSourceParser.h"
#include "AtlasPacker.h"

namespace fs = std::filesystem;

namespace artbuild {

namespace {

// Leaves *text untouched when the file can't be opened. Binary mode hands the parser the bytes as
// they are.
bool ReadFile(const fs::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

// Copies the sprite into the page and repeats its edge pixels one pixel outwards, so sampling exactly
// at a sprite's border never picks up a neighbour.
void PlaceWithExtrusion(RgbaImage& page, const RgbaImage& sprite, int x, int y) {
    // Runs one pixel past each side: a 4x4 sprite placed at (10, 10) covers 9 to 14 in both
    // directions. The caller's placement must leave room for that border.
    for (int sy = -1; sy <= sprite.height(); ++sy) {
        for (int sx = -1; sx <= sprite.width(); ++sx) {
            // Clamping maps the outside positions to the nearest edge pixel. For a width of 4, sx
            // = -1 reads column 0 and sx = 4 reads column 3, and the corners repeat the corner
            // pixels.
            int cx = std::clamp(sx, 0, sprite.width() - 1), cy = std::clamp(sy, 0, sprite.height() - 1);
            page.Set(x + sx, y + sy, sprite.Get(cx, cy));
        }
    }
}

}  // namespace

bool ArtBuild::Load(const std::string& sourceDir) {
    _palette = Palette();
    _sprites.clear();
    _byId.clear();
    _packed.clear();
    _sourceFiles.clear();
    _diagnostics.clear();

    const fs::path root(sourceDir);
    const fs::path palettePath = root / "palette.pal";
    std::string text;
    // Without a palette every sprite row would be reported as unknown characters, so loading stops
    // at the one real cause.
    if (!ReadFile(palettePath, &text)) {
        _diagnostics.push_back({palettePath.string(), 0, "", "cannot read the palette file"});
        return false;
    }
    _sourceFiles.push_back(palettePath.string());
    _palette = Palette::Parse(text, palettePath.string(), _diagnostics);

    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code forms make a listing failure end the loop instead of throwing; the reason is
    // reported just below.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".art") files.push_back(it->path());
    }
    if (ec) _diagnostics.push_back({root.string(), 0, "", "cannot list the folder: " + ec.message()});
    // Directory order is unspecified. Sorting fixes the order of messages and decides which of two
    // equal ids counts as the first.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string name = file.string();
        fs::path relative = file.lexically_relative(root);
        // Counts path parts below the root: "ui/icons.art" has two and passes, "icons.art" has one
        // and "ui/old/icons.art" three, and both are refused.
        if (std::distance(relative.begin(), relative.end()) != 2) {
            _diagnostics.push_back(
                {name, 0, "", "art files belong directly in a sheet folder (<sheet>/<file>.art)"});
            continue;
        }
        const std::string sheet = relative.begin()->string();
        if (!ArtSourceParser::IsValidId(sheet)) {
            _diagnostics.push_back({name, 0, "", "sheet folder '" + sheet + "' must be lower_snake_case"});
            continue;
        }
        if (!ReadFile(file, &text)) {
            _diagnostics.push_back({name, 0, "", "cannot read the file"});
            continue;
        }
        _sourceFiles.push_back(name);
        ArtSourceParser parser(_palette, sheet);
        AddSprites(parser.Parse(text, name, _diagnostics));
    }
    // One diagnostic is enough for false, yet the sprites that did pass stay loaded.
    return _diagnostics.empty();
}

void ArtBuild::AddSprites(std::vector<SpriteArt> sprites) {
    for (SpriteArt& art : sprites) {
        // Padding is taken off both sides: 2048 - 2 * 2 leaves 2044 pixels.
        const int limit = MAX_SHEET_SIZE - 2 * PADDING;
        if (art.Image.width() > limit || art.Image.height() > limit) {
            _diagnostics.push_back(
                {art.File, art.Line, art.Id,
                 "is larger than a sheet can hold (" + std::to_string(limit) + " pixels a side)"});
            continue;
        }
        // The first sprite with an id wins, and the message for a later one points to where the
        // first was defined.
        auto found = _byId.find(art.Id);
        if (found != _byId.end()) {
            const SpriteArt& first = _sprites[found->second];
            _diagnostics.push_back(
                {art.File, art.Line, art.Id,
                 "id is already used at " + first.File + ":" + std::to_string(first.Line)});
            continue;
        }
        // Stores an index because growing _sprites can move its elements. The size is taken before
        // the push, so it is the position the new sprite gets.
        _byId.emplace(art.Id, _sprites.size());
        _sprites.push_back(std::move(art));
    }
}

// The order by id comes from iterating the map. The pointers lead into _sprites and stop being
// valid once a later Load clears it.
std::vector<const SpriteArt*> ArtBuild::Sprites() const {
    std::vector<const SpriteArt*> out;
    for (const auto& [id, index] : _byId) out.push_back(&_sprites[index]);
    return out;
}

// Draws and saves the pages sheet by sheet, then replaces the index. _packed and _sheetSizes are
// rebuilt on each call because IndexJson reads them.
bool ArtBuild::Write(const std::string& outputDir) {
    _packed.clear();
    _sheetSizes.clear();
    std::error_code ec;
    fs::create_directories(outputDir, ec);
    if (ec) {
        _diagnostics.push_back({outputDir, 0, "", "cannot create the output folder: " + ec.message()});
        return false;
    }

    // Sprites() is ordered by id, so each sheet's list is too, and the packer gets the same input
    // order whatever file a sprite came from.
    std::map<std::string, std::vector<const SpriteArt*>> bySheet;
    for (const SpriteArt* art : Sprites()) bySheet[art->Sheet].push_back(art);

    bool ok = true;
    for (const auto& [sheet, sprites] : bySheet) {
        std::vector<PageSize> sizes;
        for (const SpriteArt* art : sprites) sizes.push_back({art->Image.width(), art->Image.height()});
        AtlasPacker packer(MAX_SHEET_SIZE, PADDING);
        // Placements are matched to sprites by position: placements[i] belongs to sprites[i].
        std::vector<Placement> placements = packer.Pack(sizes);
        std::vector<RgbaImage> pages;
        std::vector<std::string> names;
        for (size_t p = 0; p < packer.pages().size(); ++p) {
            pages.emplace_back(packer.pages()[p].Width, packer.pages()[p].Height);
            // The first page takes the plain sheet name and later ones a number: ui.png, ui_1.png,
            // ui_2.png.
            names.push_back(p == 0 ? sheet + ".png" : sheet + "_" + std::to_string(p) + ".png");
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Placement& at = placements[i];
            PlaceWithExtrusion(pages[at.Page], sprites[i]->Image, at.X, at.Y);
            _packed.push_back({sprites[i], names[at.Page], at.X, at.Y});
        }
        for (size_t p = 0; p < pages.size(); ++p) {
            std::string error;
            if (!pages[p].SavePng((fs::path(outputDir) / names[p]).string(), &error)) {
                _diagnostics.push_back({names[p], 0, "", error});
                // Remaining pages are still tried so that each failure gets reported, but the
                // index on disk is then left as it was.
                ok = false;
            }
            _sheetSizes[names[p]] = {pages[p].width(), pages[p].height()};
        }
    }
    // The loop above filled the list sheet by sheet; sorting gives the id order that packed() and
    // the index rely on.
    std::sort(_packed.begin(), _packed.end(),
              [](const PackedSprite& a, const PackedSprite& b) { return a.Art->Id < b.Art->Id; });
    if (!ok) return false;

    // The index goes last and through a rename, so a reader never sees it pointing at missing sheets.
    const fs::path index = fs::path(outputDir) / INDEX_FILE;
    const fs::path temporary = fs::path(outputDir) / (std::string(INDEX_FILE) + ".tmp");
    {
        // The enclosing braces close the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << IndexJson();
        if (!out) {
            _diagnostics.push_back({temporary.string(), 0, "", "cannot write the index"});
            return false;
        }
    }
    fs::rename(temporary, index, ec);
    if (ec) {
        _diagnostics.push_back({index.string(), 0, "", "cannot replace the index: " + ec.message()});
        return false;
    }
    return true;
}

// The outer braces and line breaks are put together by hand, while names and entries go through
// the JSON library, which does the quoting.
std::string ArtBuild::IndexJson() const {
    // One sprite per line keeps the index easy to grep and its diffs small.
    std::string text = "{\n  \"sprites\": {";
    for (size_t i = 0; i < _packed.size(); ++i) {
        const PackedSprite& p = _packed[i];
        // An ordered object keeps the keys as listed here; a plain one would sort them by name.
        nlohmann::ordered_json entry = {{"sheet", p.SheetFile},
                                        {"x", p.X},
                                        {"y", p.Y},
                                        {"w", p.Art->Image.width()},
                                        {"h", p.Art->Image.height()}};
        // Sprites without slice borders get no "slice" key, so a reader must treat it as optional.
        if (p.Art->HasSlice) entry["slice"] = p.Art->Slice;
        // The comma goes in front of every entry but the first, which avoids a trailing comma and
        // keeps an empty list valid JSON.
        text += (i ? ",\n    " : "\n    ") + nlohmann::json(p.Art->Id).dump() + ": " + entry.dump();
    }
    text += "\n  },\n  \"sheets\": {";
    size_t n = 0;
    for (const auto& [name, size] : _sheetSizes) {
        nlohmann::ordered_json entry = {{"w", size.first}, {"h", size.second}};
        text += (n++ ? ",\n    " : "\n    ") + nlohmann::json(name).dump() + ": " + entry.dump();
    }
    return text + "\n  }\n}\n";
}

}  // namespace artbuild
