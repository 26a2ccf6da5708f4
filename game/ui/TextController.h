#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

/// One step of a label's size rule: texts of at least `TextNum` characters use `FontSize`.
struct TextElement {
    int TextNum = 0;
    int FontSize = 0;
};

/// A label that takes its text from the screen labels by key and picks its font size by length, so
/// long translations still fit their box.
class TextController : public engine::Component {
  public:
    engine::Text* MainText = nullptr;
    std::string LocalizeID;
    /// Ascending by `TextNum`.
    std::vector<TextElement> FontSizeElements;

    void SetText(const std::string& text);
    void SetColor(float r, float g, float b, float a);
    void Start() override;

  private:
    void ChooseFontSize();
};

}  // namespace game
