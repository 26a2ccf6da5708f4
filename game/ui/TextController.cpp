/*
 * Puts text into a label and fits the font size to it. Start and SetText set the text first and
 * then call ChooseFontSize, which measures what the label now holds.
 */
#include "game/ui/TextController.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"

namespace game {

namespace {
// Characters, not bytes: a Japanese label is three bytes a character.
int CharacterCount(const std::string& text) {
    // UTF-8 continuation bytes start with the bits 10, so counting the other bytes gives one per
    // character.
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

void TextController::Start() {
    if (GameManager::Instance && !LocalizeID.empty() && MainText) {
        if (auto* data = GameManager::Data())
            if (auto text = data->LocalizeData.GetUILocalize(LocalizeID)) MainText->SetText(*text);
    }
    ChooseFontSize();
}

void TextController::SetText(const std::string& text) {
    if (!MainText) return;
    MainText->SetText(text);
    ChooseFontSize();
}

void TextController::SetColor(float r, float g, float b, float a) {
    if (MainText) MainText->color = {Channel(r), Channel(g), Channel(b), Channel(a)};
}

void TextController::ChooseFontSize() {
    if (!MainText) return;
    const int length = CharacterCount(MainText->text());
    // The steps ascend, so walking backwards meets the largest fitting one first: with steps at 0
    // and 10, 12 characters take the step at 10. If no step fits, the size stays as it was.
    for (auto it = FontSizeElements.rbegin(); it != FontSizeElements.rend(); ++it) {
        if (it->TextNum <= length) {
            MainText->SetFontSize(it->FontSize);
            return;
        }
    }
}

}  // namespace game
