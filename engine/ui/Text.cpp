#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::EnsureLayout(float width, float height) {
    Font* font = Font::Default();
    if (!font) return;
    TextLayoutSettings st;
    st.size = fontSize;
    st.boxWidth = width;
    st.boxHeight = height;
    st.anchor = alignment;
    st.wrap = wrap;
    st.lineSpacing = lineSpacing;
    bool same = _laidOut && _laidText == _text && st.size == _laidSettings.size &&
                st.boxWidth == _laidSettings.boxWidth && st.boxHeight == _laidSettings.boxHeight &&
                st.anchor == _laidSettings.anchor && st.wrap == _laidSettings.wrap &&
                st.lineSpacing == _laidSettings.lineSpacing;
    if (same) return;
    TextLayout::Build(*font, _text, st, &_layout);
    _laidText = _text;
    _laidSettings = st;
    _laidOut = true;
}

void Text::Populate(const UiDrawContext& ctx) {
    if (_text.empty()) return;
    const RectTransform& rt = *ctx.rectTransform;
    EnsureLayout(rt.rect().width, rt.rect().height);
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
        ctx.out->AddRect(g.page, x, y, w, h, g.src.x / pw, g.src.y / ph, (g.src.x + g.src.w) / pw,
                         (g.src.y + g.src.h) / ph, c);
    }
}

float Text::preferredWidth() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    EnsureLayout(rt ? rt->rect().width : 0, rt ? rt->rect().height : 0);
    return _layout.width;
}

float Text::preferredHeight() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    EnsureLayout(rt ? rt->rect().width : 0, rt ? rt->rect().height : 0);
    return _layout.height;
}

int Text::lineCount() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    EnsureLayout(rt ? rt->rect().width : 0, rt ? rt->rect().height : 0);
    return _layout.lineCount;
}

}  // namespace engine
