/*
 * Finds and opens font files and turns characters into images packed on atlas pages. Default
 * settles the game's face on its first call and hangs fallback faces behind it. GetGlyph picks the
 * face for a character, renders it through SDL_ttf, gets a place from Pack and copies the pixels
 * there. Pages are added but not removed while the font lives, so the page pointers in cached
 * glyphs stay valid. A TTF_Font has one current size at a time, so UseSize must come before
 * anything is measured or rendered.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int PAGE_SIZE = 1024;
// An empty pixel to the right of and below each glyph, so that linear filtering does not pull in a
// neighbour's edge.
constexpr int PAD = 1;

std::string& ConfiguredPath() {
    static std::string path;
    return path;
}
std::string& DefaultErrorText() {
    static std::string text;
    return text;
}

bool Readable(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

bool EnsureTtf(std::string* error) {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        if (error) *error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    return true;
}
}  // namespace

Font::~Font() {
    // The default font is a static and may be destroyed at exit after the library has shut down,
    // when its faces must no longer be closed.
    if (_font && TTF_WasInit() > 0) TTF_CloseFont(_font);
}

std::unique_ptr<Font> Font::Open(const std::string& path, std::string* error) {
    if (!EnsureTtf(error)) return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 24, 0);
    if (!f) {
        if (error) *error = "cannot open font '" + path + "': " + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->_font = f;
    // Must match the size the face was opened with, since UseSize skips the call when the two
    // sizes are equal.
    font->_currentSize = 24;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return font;
}

void Font::SetFontPath(std::string path) {
    ConfiguredPath() = std::move(path);
}
const std::string& Font::DefaultError() {
    return DefaultErrorText();
}

std::string Font::FindFontPath(std::string* error) {
    if (!ConfiguredPath().empty()) {
        if (Readable(ConfiguredPath())) return ConfiguredPath();
        // A configured file that cannot be read ends the search here with a reason; Default makes
        // the second attempt with the system faces.
        if (error) *error = "the configured font '" + ConfiguredPath() + "' cannot be read";
        return "";
    }
    return FindSystemFontPath(error);
}

std::string Font::FindSystemFontPath(std::string* error) {
    std::vector<std::string> candidates;
    // Goes first in the list, so a readable file named here wins over the known places.
    if (const char* env = std::getenv("ANVILDEEP_FONT"); env && *env) candidates.push_back(env);
    // Debian's fonts-noto-cjk, other common layouts, and the phone system folder.
    for (const char* p :
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
          "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc", "/system/fonts/NotoSansCJK-Regular.ttc"})
        candidates.push_back(p);
    for (const auto& c : candidates)
        if (Readable(c)) return c;
    if (error) {
        std::string list;
        for (const auto& c : candidates) list += "\n  " + c;
        *error =
            "no Japanese-capable font was found; install the fonts-noto-cjk package or set a font path "
            "(ANVILDEEP_FONT). Looked in:" +
            list;
    }
    return "";
}

Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed search is not repeated by every later call; those
        // return nullptr at once.
        tried = true;
        std::string error;
        std::string path = FindFontPath(&error);
        if (!path.empty()) font = Open(path, &error);
        if (!font && !ConfiguredPath().empty()) {
            // A chosen file that is no font must not leave every text invisible: use the shipped one.
            Debug::LogError("The font " + ConfiguredPath() + " cannot be used (" + error +
                            "); the shipped font is used.");
            // With the path empty, FindFontPath goes on to the system search instead of failing on
            // the same file again.
            ConfiguredPath().clear();
            error.clear();
            path = FindFontPath(&error);
            if (!path.empty()) font = Open(path, &error);
        }
        if (!font) {
            DefaultErrorText() = error;
            Debug::LogError("Text cannot be drawn: " + error);
            return nullptr;
        }
        // Behind the chosen face: the Japanese-capable system face (when another face was chosen)
        // and a wide Latin and symbol face, so no character turns into a replacement mark for
        // want of a glyph one of them has.
        std::vector<std::string> behind;
        std::string ignored;
        // Skipped when the main face is this very file, which would add no new characters.
        if (std::string system = FindSystemFontPath(&ignored); !system.empty() && system != path)
            behind.push_back(system);
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/system/fonts/Roboto-Regular.ttf"})
            if (Readable(p) && p != path) behind.push_back(p);
        for (const std::string& p : behind) {
            std::string why;
            if (auto fallback = Open(p, &why))
                font->AddFallback(std::move(fallback));
            else
                Debug::LogWarning("A fallback font could not be opened: " + why);
        }
    }
    return font.get();
}

void Font::AddFallback(std::unique_ptr<Font> fallback) {
    if (fallback && fallback.get() != this) _fallbacks.push_back(std::move(fallback));
}

bool Font::Provides(uint32_t codepoint) const {
    return _font && TTF_GlyphIsProvided32(_font, codepoint);
}

void Font::UseSize(int size) {
    if (size != _currentSize) {
        TTF_SetFontSize(_font, size);
        _currentSize = size;
    }
}

int Font::LineSkip(int size) {
    size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    auto it = _metrics.find(size);
    if (it == _metrics.end()) {
        UseSize(size);
        it = _metrics.emplace(size, SizeMetrics{TTF_FontLineSkip(_font), TTF_FontHeight(_font)}).first;
    }
    return it->second.lineSkip;
}

int Font::Height(int size) {
    // Called to fill the cache entry for the clamped size. The lookup below has to clamp in the
    // same way: a plain 500 would insert a new entry with height 0, while the measured one is
    // under 200.
    LineSkip(size);
    return _metrics[std::clamp(size, MIN_SIZE, MAX_SIZE)].height;
}

bool Font::Pack(int w, int h, Texture** page, PixelRect* rect) {
    // Too large for even an empty page; the caller then keeps the glyph's advance but gives it no
    // image.
    if (w + PAD > PAGE_SIZE || h + PAD > PAGE_SIZE) return false;
    // Glyphs fill a row from left to right, and the next row starts below the tallest one so far.
    // With the pen at 1000, a glyph 30 wide needs 1031 of 1024 pixels and opens a new row.
    if (_pages.empty() || _penX + w + PAD > PAGE_SIZE) {
        _penX = 0;
        _penY += _rowHeight;
        _rowHeight = 0;
    }
    // Only the newest page takes glyphs; room left on earlier pages is not searched again.
    if (_pages.empty() || _penY + h + PAD > PAGE_SIZE) {
        _pages.push_back(Texture::Create(PAGE_SIZE, PAGE_SIZE, Texture::Filter::Linear));
        _penX = _penY = _rowHeight = 0;
    }
    *page = _pages.back().get();
    *rect = {_penX, _penY, w, h};
    _penX += w + PAD;
    _rowHeight = std::max(_rowHeight, h + PAD);
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int size) {
    size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    // Size in the upper 32 bits and character in the lower, so the same character at 24 and at 25
    // gets two entries.
    uint64_t key = (static_cast<uint64_t>(size) << 32) | codepoint;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;

    Glyph g;
    UseSize(size);
    // The face that draws it: this one, a fallback, or this one's replacement mark.
    Font* face = this;
    uint32_t cp = codepoint;
    if (!TTF_GlyphIsProvided32(_font, cp)) {
        face = nullptr;
        // Provides asks only the fallback's own face, so fallbacks of a fallback are not searched.
        for (auto& fallback : _fallbacks)
            if (fallback->Provides(cp)) {
                face = fallback.get();
                break;
            }
        if (!face) {
            face = this;
            // The mark is stored under the character asked for, so the next request for it skips
            // this search.
            cp = TTF_GlyphIsProvided32(_font, 0xFFFD) ? 0xFFFD : '?';
        }
    }
    face->UseSize(size);
    TTF_Font* ttf = face->_font;
    // Both faces must already be at this size. If the main ascent is 22 and the fallback's is 19,
    // the image moves down by 3 and the baselines meet.
    if (face != this) g.yOffset = TTF_FontAscent(_font) - TTF_FontAscent(ttf);
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(ttf, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // Blank characters keep their advance and a null page, and take no atlas room.
    bool blank = cp == ' ' || cp == 0x3000 || cp == '\t' || maxx <= minx;
    if (!blank) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            Texture* page = nullptr;
            PixelRect rect;
            if (Pack(s->w, s->h, &page, &rect)) {
                // The copy must replace the page's pixels, alpha included; blending would mix the
                // soft edges with what the page held before.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{rect.x, rect.y, rect.w, rect.h};
                SDL_BlitSurface(s, nullptr, page->surface(), &dst);
                page->MarkDirty(rect.x, rect.y, rect.w, rect.h);
                g.page = page;
                g.rect = rect;
            }
            SDL_FreeSurface(s);
        }
    }
    // References into an unordered_map survive rehashing and no glyph is erased, so the result
    // stays valid as long as the font.
    return _glyphs.emplace(key, g).first->second;
}

}  // namespace engine
