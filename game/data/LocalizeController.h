#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

/// A label that carries its own text in both languages and shows the system language's one once.
class LocalizeController : public engine::Component {
  public:
    /// Fills the label it belongs to; unset when the object has no label.
    std::function<void(const std::string& text)> Text;
    /// One text per language number.
    std::vector<std::string> Lozalize = std::vector<std::string>(2);

    /// Picks the language number from the system language (the developer override does not apply).
    void Awake() override;
    /// Shows the text of that language when the label and both texts are there.
    void Start() override;

    /// The language number chosen when the label was created.
    int LocalizeNo() const { return _localizeNo; }

  private:
    int _localizeNo = 0;
};

}  // namespace game
