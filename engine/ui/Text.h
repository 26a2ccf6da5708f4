#pragma once
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A UTF-8 string drawn in its rectangle with the game's font: size, colour, alignment, wrapping
/// and line spacing. The string and settings are written through the setters, so the text is laid
/// out again only after one of them, its rectangle's size, the font or the screen changed.
class Text : public Graphic {
  public:
    /// Texts do not catch the pointer unless asked to.
    Text() { raycastTarget = false; }

    /// The string shown (UTF-8).
    void SetText(std::string text);
    const std::string& text() const { return _text; }
    int fontSize() const { return _fontSize; }
    TextAnchor alignment() const { return _alignment; }
    bool wrap() const { return _wrap; }
    float lineSpacing() const { return _lineSpacing; }
    void SetFontSize(int value) { Set(_fontSize, value); }
    void SetAlignment(TextAnchor value) { Set(_alignment, value); }
    void SetWrap(bool value) { Set(_wrap, value); }
    void SetLineSpacing(float value) { Set(_lineSpacing, value); }

    void Populate(const UiDrawContext& context) override;
    /// Size of the laid-out text at the current rectangle width (lays out if needed).
    float preferredWidth();
    float preferredHeight();
    int lineCount();

  private:
    template <typename T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        _dirty = true;
    }
    /// Lays the text out for a box of this size unless the last layout still holds; true when it ran.
    bool EnsureLayout(float width, float height);

    std::string _text;
    int _fontSize = 28;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    float _lineSpacing = 1.0f;

    TextLayoutResult _layout;
    bool _dirty = true;
    // The box, font and screen the last layout was made for.
    float _laidWidth = 0, _laidHeight = 0;
    const Font* _laidFont = nullptr;
    uint32_t _laidScreen = 0;
};

}  // namespace engine
