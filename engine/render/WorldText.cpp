/*
 * Turns a string into camera-facing quads. The pixel layout is kept until the string or font size
 * changes, while position, scale and anchor are worked out on each Collect.
 */
#include "engine/render/WorldText.h"

#include <algorithm>

#include "engine/render/ScenePass.h"

namespace engine {

void WorldText::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

void WorldText::Collect(ScenePass& pass, const Matrix4& m) {
    Font* font = Font::Default();
    if (!font || _text.empty()) return;
    if (_dirty || _laidOutSize != fontSize) {
        TextLayoutSettings st;
        st.size = fontSize;
        st.wrap = false;
        st.anchor = TextAnchor::UpperLeft;
        TextLayout::Build(*font, _text, st, &_layout);
        _laidOutSize = fontSize;
        _dirty = false;
    }
    Vector3 c = m.MultiplyPoint({0, 0, 0});
    float scale = characterSize * m.MultiplyVector({1, 0, 0}).Length();
    float w = _layout.width * scale, h = _layout.height * scale;
    // The enum runs row by row: LowerCenter (7) gives column 1, row 2, so left moves back half the
    // width and top goes up a full height, which puts the middle of the bottom edge on the
    // object's origin.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float left = c.x - w * (column * 0.5f), top = c.y + h * (row * 0.5f);
    if (!pass.SphereVisible(c, std::max(w, h))) {
        pass.CountCulledObject();
        return;
    }
    for (const GlyphQuad& g : _layout.quads) {
        float x0 = left + g.x * scale, x1 = x0 + g.w * scale;
        // Layout y runs down and camera y up, hence the minus.
        float y0 = top - g.y * scale, y1 = y0 - g.h * scale;
        Vector3 q[4] = {{x0, y0, c.z}, {x1, y0, c.z}, {x1, y1, c.z}, {x0, y1, c.z}};
        float pw = static_cast<float>(g.page->width()), ph = static_cast<float>(g.page->height());
        pass.AddFace(g.page, q, g.src.x / pw, g.src.y / ph, (g.src.x + g.src.w) / pw,
                     (g.src.y + g.src.h) / ph, color);
    }
}

}  // namespace engine
