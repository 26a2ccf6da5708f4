#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Text;

/// A one-line text entry: a tap focuses it (the platform's text input opens), typed characters are
/// filtered by the content type and allowed set and cut at the length limit; the shown Text mirrors it.
class InputField : public Component, public PointerHandler {
  public:
    enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber };

    Text* textComponent = nullptr;
    Text* placeholder = nullptr;  // shown while empty
    ContentType contentType = ContentType::Standard;
    /// When not empty, only these characters (UTF-8) are accepted, on top of the content type.
    std::string allowedCharacters;
    /// Most characters (code points) kept; 0 means no limit.
    int characterLimit = 0;
    bool interactable = true;
    /// Called after every change of the text, and when editing ends.
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    /// The current text.
    const std::string& text() const { return _text; }
    /// Replaces the text (cut at the limit, not filtered: programs may set anything).
    void SetText(std::string text);
    /// Types characters as the player would: each is checked, and the limit applies.
    void AppendInput(std::string_view utf8);
    /// Deletes the last character.
    void Backspace();
    /// True while the field has the keyboard.
    bool isFocused() const { return _focused; }
    /// Called by the event system when focus arrives or leaves (leaving ends the edit).
    void SetFocused(bool focused);
    /// True when the character may be typed here.
    bool Accepts(uint32_t codepoint) const;

    void Start() override { Refresh(); }
    void OnPointerClick(const PointerEvent&) override;
    bool IsInteractable() const override;

  private:
    void Refresh();
    std::string _text;
    bool _focused = false;
};

}  // namespace engine
