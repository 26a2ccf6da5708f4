#pragma once
#include <map>
#include <string>
#include <vector>

#include "Diagnostic.h"
#include "Palette.h"
#include "SpriteArt.h"

namespace artbuild {

/// Where a sprite ended up in the generated sheets.
struct PackedSprite {
    const SpriteArt* Art = nullptr;
    std::string SheetFile;  // e.g. "ui.png"
    int X = 0, Y = 0;
};

/// The whole art build: reads a source tree, checks it, packs every sheet and writes PNGs and the index.
///
/// Source tree: "palette.pal" at the root, and one folder per sheet holding "*.art" files; the folder's
/// name is the sheet's name.
class ArtBuild {
public:
    static constexpr int MAX_SHEET_SIZE = 2048;
    static constexpr int PADDING = 2;
    static constexpr const char* INDEX_FILE = "sprites.json";

    /// Reads and checks every source under sourceDir; false when anything is wrong (see diagnostics()).
    bool Load(const std::string& sourceDir);
    /// Packs the loaded sprites and writes the sheets and the index into outputDir; false on a write failure.
    bool Write(const std::string& outputDir);

    /// Every problem the last Load or Write found, in the order found.
    const Diagnostics& diagnostics() const { return _diagnostics; }
    /// Every loaded sprite, ordered by id.
    std::vector<const SpriteArt*> Sprites() const;
    /// The packing of the last Write, ordered by id.
    const std::vector<PackedSprite>& packed() const { return _packed; }
    /// The source files the last Load read (for build-system dependency lists).
    const std::vector<std::string>& sourceFiles() const { return _sourceFiles; }

    /// The index document for the current packing, as text.
    std::string IndexJson() const;

private:
    // Keeps sprites whose id is new and that fit a sheet; reports the others.
    void AddSprites(std::vector<SpriteArt> sprites);

    Palette _palette;
    std::vector<SpriteArt> _sprites;
    std::map<std::string, size_t> _byId;
    std::vector<PackedSprite> _packed;
    std::map<std::string, std::pair<int, int>> _sheetSizes;
    std::vector<std::string> _sourceFiles;
    Diagnostics _diagnostics;
};

}  // namespace artbuild
