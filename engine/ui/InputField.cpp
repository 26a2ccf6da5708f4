/*
 * Holds the text of a one-line entry and mirrors it into the display Text. Typed text goes through
 * AppendInput and is filtered, while SetText applies only the length limit. Whichever path changes
 * the text stores it, refreshes the display and then calls onValueChanged, so the callback finds
 * the new state in place. Focus is requested from the EventSystem on a click and recorded by
 * SetFocused.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

bool InputField::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// Judges a character on its own, without its position: a minus is accepted here for numbers, and
// AppendInput decides whether it may stand where it was typed.
bool InputField::Accepts(uint32_t cp) const {
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;  // control characters and broken bytes
    bool ascii = cp < 0x80;
    bool digit = cp >= '0' && cp <= '9';
    bool letter = ascii && ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'));
    switch (contentType) {
        case ContentType::Standard:
            break;
        case ContentType::Alphanumeric:
            if (!digit && !letter) return false;
            break;
        case ContentType::IntegerNumber:
            if (!digit && cp != '-') return false;
            break;
        case ContentType::DecimalNumber:
            if (!digit && cp != '-' && cp != '.') return false;
            break;
    }
    // The allowed set only narrows the content type: an IntegerNumber field that also lists 'x'
    // still refuses it above.
    if (!allowedCharacters.empty()) {
        for (uint32_t a : TextLayout::Decode(allowedCharacters))
            if (a == cp) return true;
        return false;
    }
    return true;
}

void InputField::SetText(std::string text) {
    if (characterLimit > 0) {
        auto cps = TextLayout::Decode(text);
        // The limit counts code points, not bytes, so the cut never splits a multi-byte character.
        if (static_cast<int>(cps.size()) > characterLimit) {
            text.clear();
            for (int i = 0; i < characterLimit; ++i) TextLayout::Append(text, cps[i]);
        }
    }
    // Compared after the cut, so a long text that shortens to the current one triggers no
    // callback.
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    if (onValueChanged) onValueChanged(_text);
}

void InputField::AppendInput(std::string_view utf8) {
    if (!IsInteractable()) return;
    size_t count = TextLayout::CodepointCount(_text);
    // Characters collect in a copy, so a pasted or composed run causes one refresh and one
    // callback, or none when all of it is refused.
    std::string next = _text;
    for (uint32_t cp : TextLayout::Decode(utf8)) {
        if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
        // Signs only lead a number.
        if ((contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber) &&
            cp == '-' && count != 0)
            continue;
        // Searching the copy also catches a point accepted earlier in the same run: typing "1.2.3"
        // into an empty decimal field leaves "1.23".
        if (contentType == ContentType::DecimalNumber && cp == '.' && next.find('.') != std::string::npos)
            continue;
        if (!Accepts(cp)) continue;
        TextLayout::Append(next, cp);
        ++count;
    }
    if (next != _text) {
        _text = std::move(next);
        Refresh();
        if (onValueChanged) onValueChanged(_text);
    }
}

void InputField::Backspace() {
    if (_text.empty() || !IsInteractable()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a two-byte
    // character such as C3 A9 goes as a whole.
    size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
    _text.erase(i);
    Refresh();
    if (onValueChanged) onValueChanged(_text);
}

void InputField::SetFocused(bool focused) {
    // A repeated call with the same state returns here, so one edit ends with one onEndEdit.
    if (focused == _focused) return;
    _focused = focused;
    Refresh();
    if (!focused && onEndEdit) onEndEdit(_text);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (auto* events = EventSystem::Current()) events->Focus(this);
}

void InputField::Refresh() {
    if (textComponent) textComponent->SetText(_text);
    // The placeholder also hides while the field is focused, even if nothing has been typed yet.
    if (placeholder) placeholder->gameObject().SetActive(_text.empty() && !_focused);
}

}  // namespace engine
