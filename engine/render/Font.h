#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// A font face through SDL_ttf with a glyph cache: each (size, character) is rasterized once, white,
/// into shared atlas pages, and drawn tinted by vertex colour.
class Font {
  public:
    /// One cached character at one size.
    struct Glyph {
        Texture* page = nullptr;  // null for characters with nothing to draw (spaces)
        PixelRect rect;
        int advance = 0;
        int yOffset = 0;  // a fallback face's glyph moved so its baseline meets this face's
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Opens a face from a font file (face 0 of a collection); nullptr with a reason on failure.
    static std::unique_ptr<Font> Open(const std::string& path, std::string* error);

    /// The game's face, opened on first use from the configured path or the known places of the
    /// distribution's Japanese-capable font package, with the system faces behind it as fallbacks;
    /// nullptr (with the reason in the log) when none exists.
    static Font* Default();
    /// Uses this file instead of searching (takes effect before the first Default()).
    static void SetFontPath(std::string path);
    /// The path Default() would open, or empty with a message listing where it looked.
    static std::string FindFontPath(std::string* error);
    /// The distribution's Japanese-capable face, ignoring the configured path; empty when absent.
    static std::string FindSystemFontPath(std::string* error);
    /// The reason Default() returned nullptr.
    static const std::string& DefaultError();

    /// The cached glyph, rasterized on first use: from this face, else from the first fallback face
    /// that has it, else a replacement mark.
    const Glyph& GetGlyph(uint32_t codepoint, int size);
    /// Asks this face for characters the main face lacks (tried in the order added).
    void AddFallback(std::unique_ptr<Font> fallback);
    size_t FallbackCount() const { return _fallbacks.size(); }
    /// Whether this face itself (not a fallback) draws the character.
    bool Provides(uint32_t codepoint) const;
    /// Distance between baselines of two lines at this size.
    int LineSkip(int size);
    /// Height of the box every glyph image has at this size.
    int Height(int size);
    /// Number of cached glyphs and atlas pages (for memory reports and tests).
    size_t CachedGlyphCount() const { return _glyphs.size(); }
    size_t PageCount() const { return _pages.size(); }

    static constexpr int MIN_SIZE = 4;
    static constexpr int MAX_SIZE = 200;

  private:
    Font() = default;
    void UseSize(int size);
    bool Pack(int w, int h, Texture** page, PixelRect* rect);

    struct SizeMetrics {
        int lineSkip = 0, height = 0;
    };

    TTF_Font* _font = nullptr;
    int _currentSize = 0;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    std::unordered_map<int, SizeMetrics> _metrics;
    std::vector<std::shared_ptr<Texture>> _pages;
    std::vector<std::unique_ptr<Font>> _fallbacks;
    int _penX = 0, _penY = 0, _rowHeight = 0;
};

}  // namespace engine
