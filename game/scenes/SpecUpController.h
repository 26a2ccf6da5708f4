#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ReadyDirector;

/// One upgrade row of the preparation: a spec, the starting food or the take-out slots. The row shows
/// the value bought so far and the price of the next point; pressing it asks the director to buy.
class SpecUpController : public engine::Component {
  public:
    /// What the row buys; the ten specs use their `SpecCode` value.
    static constexpr int FOOD = -2;
    static constexpr int TAKEOUT = -3;

    ReadyDirector* Director = nullptr;
    int SpecNo = 0;
    engine::Image* SpecImage = nullptr;
    engine::Text* SpecName = nullptr;
    engine::Text* SpecPoint = nullptr;
    engine::Text* NeedPoint = nullptr;
    engine::Image* ForteImage = nullptr;

    /// Writes the value and the price; a price of 0 or less means nothing more can be bought.
    void ShowSpecUp(int value, int cost);
    /// The row was pressed.
    void ButtonSpecUp();
};

}  // namespace game
