/*
 * Keeps a cached glyph layout of the string and turns it into textured rectangles when drawn.
 * Setters only mark the text dirty; EnsureLayout rebuilds when drawing or measuring asks for it.
 * Both share _layout, so a measurement is reused by the next draw if the box, font and screen are
 * the same.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

// Returns false both when the cached layout still holds and when there is no default font; in the
// second case _layout keeps its earlier contents.
bool Text::EnsureLayout(float width, float height) {
    Font* font = Font::Default();
    if (!font) return false;
    if (!_dirty && width == _laidWidth && height == _laidHeight && font == _laidFont &&
        _laidScreen == Screen::revision())
        return false;
    TextLayoutSettings st;
    st.size = _fontSize;
    st.boxWidth = width;
    st.boxHeight = height;
    st.anchor = _alignment;
    st.wrap = _wrap;
    st.lineSpacing = _lineSpacing;
    TextLayout::Build(*font, _text, st, &_layout);
    _dirty = false;
    _laidWidth = width;
    _laidHeight = height;
    _laidFont = font;
    _laidScreen = Screen::revision();
    return true;
}

void Text::Populate(const UiDrawContext& ctx) {
    if (_text.empty()) return;
    const RectTransform& rt = *ctx.rectTransform;
    // Runs before the alpha check below, so a fully transparent text is still laid out and
    // counted.
    if (EnsureLayout(rt.rect().width, rt.rect().height) && ctx.textsLaidOut) ++*ctx.textsLaidOut;
    SDL_Color c = FinalColor(ctx.alpha);
    if (c.a == 0) return;
    const CanvasSpace& sp = rt.space();
    const Rect& r = rt.rect();
    float top = r.y + r.height;
    for (const GlyphQuad& g : _layout.quads) {
        // Glyph boxes are y-down from the top left of the rectangle; map to canvas, then pixels.
        Rect canvas = sp.Apply(Rect{r.x + g.x, top - g.y - g.h, g.w, g.h});
        float x, y, w, h;
        UiDrawContext::ToPixels(canvas, &x, &y, &w, &h);
        float pw = static_cast<float>(g.page->width()), ph = static_cast<float>(g.page->height());
        // Texture coordinates are fractions of the glyph's page: a source x of 64 on a page 256
        // wide becomes 0.25.
        ctx.out->AddRect(g.page, x, y, w, h, g.src.x / pw, g.src.y / ph, (g.src.x + g.src.w) / pw,
                         (g.src.y + g.src.h) / ph, c);
    }
}

// Measures against the rectangle's present size, or a box of 0 by 0 without a RectTransform. The
// same holds for the height and line count.
float Text::preferredWidth() {
    auto* rt = gameObject().Slot<RectTransform>(ComponentRole::RectTransform);
    EnsureLayout(rt ? rt->rect().width : 0, rt ? rt->rect().height : 0);
    return _layout.width;
}

float Text::preferredHeight() {
    auto* rt = gameObject().Slot<RectTransform>(ComponentRole::RectTransform);
    EnsureLayout(rt ? rt->rect().width : 0, rt ? rt->rect().height : 0);
    return _layout.height;
}

int Text::lineCount() {
    auto* rt = gameObject().Slot<RectTransform>(ComponentRole::RectTransform);
    EnsureLayout(rt ? rt->rect().width : 0, rt ? rt->rect().height : 0);
    return _layout.lineCount;
}

}  // namespace engine
