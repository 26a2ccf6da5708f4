/*
 * Runs one point window, where SetColor makes the image opaque, Update fades it frame by frame and
 * UpdatePoint writes the unit's points; without its image or text the matching calls do nothing.
 */
#include "game/battle/SkillPointController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/records/UnitRecord.h"

namespace game {

namespace {
float AlphaOf(const engine::Image& image) {
    return image.color.a / 255.0f;
}
void SetAlpha(engine::Image& image, float alpha) {
    image.color.a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void SkillPointController::SetColor() {
    if (WindowImage) SetAlpha(*WindowImage, 1);
}

void SkillPointController::Update() {
    if (!WindowImage) return;
    float alpha = AlphaOf(*WindowImage);
    // A frame of 0.1 seconds takes off 0.2. SetAlpha clamps an overshoot to 0, which ends the
    // fade.
    if (alpha > 0) SetAlpha(*WindowImage, alpha - SPEED * engine::Time::deltaTime());
}

float SkillPointController::FlashAlpha() const {
    return WindowImage ? AlphaOf(*WindowImage) : 0;
}

void SkillPointController::UpdatePoint(UnitRecord& unit) {
    if (!PointText) return;
    PointText->SetText(std::to_string(unit.GetPoint(Code)));
}

}  // namespace game
