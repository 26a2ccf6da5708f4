#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite or a plain colour filling the rectangle: stretched, 9-sliced by the sprite's borders
/// (corners keep their size), or filled to a fraction (bars).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;  // null draws the colour alone
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Fraction shown when Filled, from the left (or bottom; the other end with fillFromEnd).
    float fillAmount = 1.0f;
    bool fillFromEnd = false;

    void Populate(const UiDrawContext& context) override;
};

}  // namespace engine
