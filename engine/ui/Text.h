#pragma once
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A UTF-8 string drawn in its rectangle with the game's font: size, colour, alignment, wrapping
/// and line spacing. Laid out again only when something that changes the layout changes.
class Text : public Graphic {
  public:
    /// Texts do not catch the pointer unless asked to.
    Text() { raycastTarget = false; }

    /// The string shown (UTF-8).
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& text() const { return _text; }
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    void Populate(const UiDrawContext& context) override;
    /// Size of the laid-out text at the current rectangle width (lays out if needed).
    float preferredWidth();
    float preferredHeight();
    int lineCount();

  private:
    void EnsureLayout(float width, float height);

    std::string _text;
    TextLayoutResult _layout;
    std::string _laidText;
    TextLayoutSettings _laidSettings;
    bool _laidOut = false;
};

}  // namespace engine
