/*
 * Turns the element's canvas rectangle into textured rectangles in the draw list: one for a simple
 * or filled image, up to nine for a sliced one. After ToPixels all positions are in pixels with y
 * down. A sliced image without a sprite or without borders falls through to the single stretched
 * rectangle at the end.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::Populate(const UiDrawContext& ctx) {
    const Rect r = ctx.rectTransform->worldRect();
    SDL_Color c = FinalColor(ctx.alpha);
    if (c.a == 0 || r.width <= 0 || r.height <= 0) return;
    Texture* tex = sprite ? sprite->texture() : nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite) sprite->UV(&u0, &v0, &u1, &v1);
    float x, y, w, h;
    UiDrawContext::ToPixels(r, &x, &y, &w, &h);

    if (type == Type::Filled) {
        // The same fraction cuts both the rectangle and the texture coordinates, so the picture is
        // cropped and not squeezed. With f = 0.25, w = 200 and fillFromEnd, the strip is 50 wide,
        // starts at x + 150 and shows the last quarter of the u range.
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float nw = w * f;
            if (fillFromEnd) {
                ctx.out->AddRect(tex, x + w - nw, y, nw, h, u1 - (u1 - u0) * f, v0, u1, v1, c);
            } else {
                ctx.out->AddRect(tex, x, y, nw, h, u0, v0, u0 + (u1 - u0) * f, v1, c);
            }
        } else {
            float nh = h * f;
            // Vertical bars grow from the bottom (y down in pixels).
            if (fillFromEnd) {
                ctx.out->AddRect(tex, x, y, w, nh, u0, v0, u1, v0 + (v1 - v0) * f, c);
            } else {
                ctx.out->AddRect(tex, x, y + h - nh, w, nh, u0, v1 - (v1 - v0) * f, u1, v1, c);
            }
        }
        return;
    }
    if (type == Type::Sliced && sprite && sprite->HasBorder()) {
        // Borders are measured in texture pixels; the drawn ones follow the object's scale, while
        // the texture coordinates below use them unscaled.
        const float sx = ctx.rectTransform->space().sx, sy = ctx.rectTransform->space().sy;
        float bl = sprite->borderLeft * sx, br = sprite->borderRight * sx;
        float bt = sprite->borderTop * sy, bb = sprite->borderBottom * sy;
        // Borders wider than the rectangle shrink in proportion so corners never overlap.
        if (bl + br > w && bl + br > 0) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and
            // leave no middle column.
            float k = w / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bt + bb > h && bt + bb > 0) {
            float k = h / (bt + bb);
            bt *= k;
            bb *= k;
        }
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        const float xs[4] = {x, x + bl, x + w - br, x + w};
        const float ys[4] = {y, y + bt, y + h - bb, y + h};
        // These cuts use the full borders even when the drawn ones were shrunk, so a small
        // rectangle shows whole corners at a reduced size.
        const float us[4] = {u0, u0 + sprite->borderLeft / tw, u1 - sprite->borderRight / tw, u1};
        const float vs[4] = {v0, v0 + sprite->borderTop / th, v1 - sprite->borderBottom / th, v1};
        // Cells without width or height, such as a missing border or a vanished middle, add no
        // triangles.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    ctx.out->AddRect(tex, xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], us[i], vs[j],
                                     us[i + 1], vs[j + 1], c);
        return;
    }
    ctx.out->AddRect(tex, x, y, w, h, u0, v0, u1, v1, c);
}

}  // namespace engine
