/*
 * Reads the line-based text format of art files into sprite images. Parse goes through the lines
 * with at most one sprite block open: a 'sprite' line opens it, following lines are pixel rows,
 * and 'end' hands it to finish, which checks the sizes and paints the image. Outside a block,
 * 'color' lines add to a palette local to the file. Errors go to the diagnostics and reading
 * continues, so one pass can report several. A block with an error yields no sprite.
 */
#include "ArtSourceParser.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "TextLines.h"

namespace artbuild {

namespace {

// The whole text must be a number: "12" passes, while "12px", "+5" and values too big for an int
// fail. *out may already be written when the result is false, as with the 12 of "12px".
bool ParseInt(std::string_view text, int* out) {
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), *out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A sprite block while its rows are being read.
struct PendingSprite {
    std::string Id;
    int Line = 0;
    // Zero means no size was given, and finish then skips the comparison.
    int DeclaredWidth = 0, DeclaredHeight = 0;
    bool Mirror = false;
    std::optional<char> Outline;
    bool HasSlice = false;
    std::array<int, 4> Slice{};
    std::vector<std::string> Rows;
    // Runs parallel to Rows, so a width error can name the source line of its row.
    std::vector<int> RowLines;
    // Set once an error has been reported. The block still takes in its rows up to 'end', so they
    // are not misread as unknown directives, and finish then drops it quietly.
    bool Broken = false;
};

// Paints the outline colour on every transparent pixel that touches an opaque one side-on.
void AddOutline(RgbaImage& image, Rgba outline) {
    // Neighbours are read from an untouched copy. Reading the image being painted would let fresh
    // outline pixels count as opaque and spread the outline across the transparent area.
    RgbaImage source = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (source.Get(x, y).a != 0) continue;
            // Diagonal neighbours don't count. At the image border these reads go one pixel
            // outside, so Get has to accept such coordinates. The outline stays within the image,
            // so art that touches the border gets none there.
            if (source.Get(x - 1, y).a || source.Get(x + 1, y).a || source.Get(x, y - 1).a ||
                source.Get(x, y + 1).a)
                image.Set(x, y, outline);
        }
    }
}

// A character as the messages show it: quoted when printable, as a byte value when not (a stray UTF-8 byte).
std::string Shown(char c) {
    // Where char is signed, bytes from 0x80 up would be negative; the cast gives the range tests
    // and the hex output a value from 0 to 255.
    auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 127) return std::string("'") + c + "'";
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
    return buffer;
}

}  // namespace

ArtSourceParser::ArtSourceParser(const Palette& shared, std::string sheet)
    : _shared(shared), _sheet(std::move(sheet)) {}

// Accepts "ore_2"; refuses "2ore", "_ore", "ore_", "ore__2" and "Ore".
bool ArtSourceParser::IsValidId(std::string_view id) {
    if (id.empty() || id[0] < 'a' || id[0] > 'z' || id.back() == '_') return false;
    for (size_t i = 0; i < id.size(); ++i) {
        char c = id[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        // Reading id[i - 1] can't run off the front, because the first character was already
        // required to be a letter.
        if (!ok || (c == '_' && id[i - 1] == '_')) return false;
    }
    return true;
}

std::vector<SpriteArt> ArtSourceParser::Parse(std::string_view text, const std::string& fileName,
                                              Diagnostics& diagnostics) {
    std::vector<SpriteArt> sprites;
    // Holds colours for this file alone and fills as lines are read, so a 'color' line must stand
    // above the sprites that use it.
    Palette local;
    std::optional<PendingSprite> open;

    auto report = [&](int line, const std::string& sprite, const std::string& message) {
        diagnostics.push_back({fileName, line, sprite, message});
    };
    // Gives null when neither palette knows the character. The shared palette is asked first, so a
    // file can't redefine a shared colour.
    auto colourOf = [&](char c) { return _shared.Find(c) ? _shared.Find(c) : local.Find(c); };

    // Turns a closed block into a sprite, or reports why it can't. Each check relies on the ones
    // before it, and nothing is painted until all have passed.
    auto finish = [&](PendingSprite& p) {
        if (p.Broken) return;
        if (p.Rows.empty()) {
            report(p.Line, p.Id, "has no rows");
            return;
        }
        const int rowWidth = static_cast<int>(p.Rows[0].size());
        // Mirrored rows hold the left half only: rows of 3 characters make a sprite 6 wide.
        const int width = p.Mirror ? rowWidth * 2 : rowWidth;
        const int height = static_cast<int>(p.Rows.size());
        bool ok = true;
        for (size_t r = 0; r < p.Rows.size(); ++r) {
            if (static_cast<int>(p.Rows[r].size()) != rowWidth) {
                report(p.RowLines[r], p.Id,
                       "row " + std::to_string(r + 1) + " has " + std::to_string(p.Rows[r].size()) +
                           " characters but row 1 has " + std::to_string(rowWidth));
                ok = false;
            }
        }
        if (!ok) return;
        // A declared size means the finished sprite, so "8x5 mirror" needs five rows of 4
        // characters.
        if (p.DeclaredWidth && (p.DeclaredWidth != width || p.DeclaredHeight != height)) {
            report(p.Line, p.Id,
                   "declared " + std::to_string(p.DeclaredWidth) + "x" + std::to_string(p.DeclaredHeight) +
                       " but the rows make " + std::to_string(width) + "x" + std::to_string(height));
            return;
        }
        if (p.HasSlice) {
            const auto& s = p.Slice;
            // Left plus right, and top plus bottom, must leave at least one pixel between them. In
            // a width of 8, borders of 3 and 4 pass and 4 and 4 are refused.
            if (s[0] + s[2] >= width || s[1] + s[3] >= height) {
                report(p.Line, p.Id,
                       "slice borders leave no centre in a " + std::to_string(width) + "x" +
                           std::to_string(height) + " sprite");
                return;
            }
        }
        SpriteArt art;
        art.Id = p.Id;
        art.Sheet = _sheet;
        art.File = fileName;
        art.Line = p.Line;
        art.HasSlice = p.HasSlice;
        art.Slice = p.Slice;
        art.Image = RgbaImage(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < rowWidth; ++x) {
                // The pointer can't be null here: a row with an unknown character marks the block
                // broken, and broken blocks returned at the top.
                Rgba c = *colourOf(p.Rows[y][x]);
                art.Image.Set(x, y, c);
                // With a width of 6, column 0 is copied to 5, 1 to 4 and 2 to 3.
                if (p.Mirror) art.Image.Set(width - 1 - x, y, c);
            }
        }
        // Runs after the mirrored half is filled in, so the outline follows the full shape.
        if (p.Outline) AddOutline(art.Image, *colourOf(*p.Outline));
        sprites.push_back(std::move(art));
    };

    for (const TextLine& line : SplitLines(text)) {
        if (line.Words.empty()) continue;
        const std::string& key = line.Words[0];
        if (open) {
            // The word has to stand alone. A line such as "end x" is taken as a row and reported
            // for its whitespace.
            if (key == "end" && line.Words.size() == 1) {
                finish(*open);
                open.reset();
                continue;
            }
            if (key == "sprite") {
                report(open->Line, open->Id,
                       "has no 'end' before the next sprite on line " + std::to_string(line.Number));
                // The unclosed sprite is dropped, and control falls through so that this same line
                // opens the next one.
                open.reset();
            } else {
                if (line.Words.size() != 1) {
                    report(line.Number, open->Id, "row contains whitespace");
                    open->Broken = true;
                    continue;
                }
                for (size_t col = 0; col < key.size(); ++col) {
                    if (!colourOf(key[col])) {
                        report(line.Number, open->Id,
                               "unknown palette character " + Shown(key[col]) + " at column " +
                                   std::to_string(col + 1));
                        open->Broken = true;
                        // One unknown character is reported per row. The row is still stored, but
                        // the block is already marked broken.
                        break;
                    }
                }
                open->Rows.push_back(key);
                open->RowLines.push_back(line.Number);
                continue;
            }
        }
        if (key == "color") {
            if (line.Words.size() < 3 || line.Words[1].size() != 1 ||
                !Palette::IsUsableChar(line.Words[1][0])) {
                // A refused 'color' line adds nothing, so rows that use its character are reported
                // as well.
                report(line.Number, "", "expected 'color <char> #rrggbb[aa]'");
                continue;
            }
            char c = line.Words[1][0];
            auto colour = Palette::ParseColour(line.Words[2]);
            if (!colour) {
                report(line.Number, "", "colour '" + line.Words[2] + "' is not #rrggbb or #rrggbbaa");
            } else if (_shared.Find(c)) {
                report(line.Number, "",
                       std::string("colour '") + c + "' is already in the shared palette (line " +
                           std::to_string(_shared.LineOf(c)) + ")");
            } else if (!local.Add(c, *colour, line.Number)) {
                report(line.Number, "",
                       std::string("colour '") + c + "' is already defined on line " +
                           std::to_string(local.LineOf(c)));
            }
            continue;
        }
        if (key != "sprite") {
            report(line.Number, "", "unknown directive '" + key + "' (expected 'sprite' or 'color')");
            continue;
        }
        PendingSprite p;
        p.Line = line.Number;
        if (line.Words.size() < 2) {
            report(line.Number, "", "sprite needs an id");
            p.Broken = true;
            // The block opens even without an id, so its rows and its 'end' are consumed with it.
            open = p;
            continue;
        }
        p.Id = line.Words[1];
        if (!IsValidId(p.Id)) {
            report(line.Number, p.Id, "id must be lower_snake_case");
            p.Broken = true;
        }
        for (size_t w = 2; w < line.Words.size(); ++w) {
            const std::string& opt = line.Words[w];
            size_t x = opt.find('x');
            if (opt == "mirror") {
                p.Mirror = true;
            } else if (opt.rfind("outline=", 0) == 0) {
                std::string c = opt.substr(8);
                // The character must already be known at this line, whether shared or defined
                // higher up in the file.
                if (c.size() != 1 || !colourOf(c[0])) {
                    report(line.Number, p.Id, "outline colour '" + c + "' is not a palette character");
                    p.Broken = true;
                } else {
                    p.Outline = c[0];
                }
            } else if (opt.rfind("slice=", 0) == 0) {
                std::vector<std::string_view> parts;
                std::string_view rest = std::string_view(opt).substr(6);
                // Cuts at each comma and adds the remainder as the last part. "3,3,3" gives three
                // parts and fails the count; "3,,3,3" gives four, but ParseInt refuses the empty
                // one.
                for (size_t comma; (comma = rest.find(',')) != std::string_view::npos;
                     rest = rest.substr(comma + 1))
                    parts.push_back(rest.substr(0, comma));
                parts.push_back(rest);
                bool ok = parts.size() == 4;
                for (size_t n = 0; ok && n < 4; ++n) ok = ParseInt(parts[n], &p.Slice[n]) && p.Slice[n] >= 0;
                if (!ok) {
                    report(line.Number, p.Id,
                           "slice must be four non-negative numbers: slice=left,top,right,bottom");
                    p.Broken = true;
                }
                p.HasSlice = true;
            } else if (x != std::string::npos &&
                       ParseInt(std::string_view(opt).substr(0, x), &p.DeclaredWidth) &&
                       ParseInt(std::string_view(opt).substr(x + 1), &p.DeclaredHeight) &&
                       p.DeclaredWidth > 0 && p.DeclaredHeight > 0) {
            } else {
                // Anything that is not a positive size such as "16x24" ends here too, so "0x8" and
                // "16x" are reported as unknown options.
                report(line.Number, p.Id, "unknown sprite option '" + opt + "'");
                p.Broken = true;
            }
        }
        open = p;
    }
    // A block still open at the end of the text is reported and not turned into a sprite, even if
    // its rows were fine.
    if (open) report(open->Line, open->Id, "has no 'end' before the end of the file");
    return sprites;
}

}  // namespace artbuild
