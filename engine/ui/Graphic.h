#pragma once
#include <SDL_pixels.h>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// What a Graphic needs to draw itself: its rectangle, the mapping to the canvas, inherited alpha.
struct UiDrawContext {
    DrawList* out = nullptr;
    const RectTransform* rectTransform = nullptr;
    float alpha = 1.0f;
    /// Counts the texts that had to be laid out again while drawing (may be null).
    int* textsLaidOut = nullptr;
    /// Canvas rectangle (y up) to draw-list pixels (y down).
    static void ToPixels(const Rect& canvasRect, float* x, float* y, float* w, float* h);
};

/// Base of visible UI elements. `color` is the element's own colour; `tint` is set by controls
/// (pressed, disabled looks) and multiplies in. raycastTarget makes it catch the pointer.
class Graphic : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::Graphic; }
    SDL_Color color{255, 255, 255, 255};
    SDL_Color tint{255, 255, 255, 255};
    bool raycastTarget = true;

    /// Appends this element's triangles.
    virtual void Populate(const UiDrawContext& context) = 0;
    /// Colour with tint and inherited alpha applied.
    SDL_Color FinalColor(float alpha) const;
};

}  // namespace engine
