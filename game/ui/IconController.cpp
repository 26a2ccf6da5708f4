/*
 * Sets an icon's pictures and texts and runs two timed animations on it. SetEmphasis lays a copy
 * over the icon, which Update enlarges and fades before destroying it; with Effect on, Update
 * instead fades and shrinks the icon itself and finally destroys the whole object. Both keep their
 * opacity as a float and write it to the image as a byte.
 */
#include "game/ui/IconController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
Uint8 ToByte(float a) {
    return static_cast<Uint8>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// A null sprite keeps the picture already shown; the longer overloads treat null captions and
// infos alike, while an empty string does clear the text.
void IconController::SetIcon(std::shared_ptr<engine::Sprite> icon) {
    if (IconImage && icon) IconImage->sprite = std::move(icon);
}

void IconController::SetIcon(std::shared_ptr<engine::Sprite> icon, const std::string* caption) {
    SetIcon(std::move(icon));
    if (CaptionText && caption) CaptionText->SetText(*caption);
}

void IconController::SetIcon(std::shared_ptr<engine::Sprite> back, std::shared_ptr<engine::Sprite> icon,
                             const std::string* caption, const std::string* info) {
    if (BackImage && back) BackImage->sprite = std::move(back);
    SetIcon(std::move(icon), caption);
    if (InfoText && info) InfoText->SetText(*info);
}

void IconController::SetSize(float x, float y) {
    if (IconTransform) IconTransform->SetSizeDelta({x, y});
}

void IconController::ShowSelect(bool on) {
    if (SelectImage) SelectImage->gameObject().SetActive(on);
}

void IconController::SetEmphasis() {
    if (!IconImage) return;
    // A running emphasis is replaced, so at most one copy lies over the icon and the fade starts
    // afresh.
    if (emphasisIcon) engine::GameObject::Destroy(emphasisIcon);
    auto& source = IconImage->gameObject();
    emphasisIcon = engine::GameObject::Create("Emphasis", &source.transform());
    auto* rt = emphasisIcon->AddComponent<engine::RectTransform>();
    rt->Stretch();
    auto* copy = emphasisIcon->AddComponent<engine::Image>();
    copy->sprite = IconImage->sprite;
    copy->color = IconImage->color;
    copy->raycastTarget = false;
    // The fade starts from the icon's own opacity, so a half transparent icon takes half of
    // deleteTime to vanish.
    _emphasisAlpha = copy->color.a / 255.0f;
    IsEmphasis = true;
}

void IconController::Update() {
    const float dt = engine::Time::deltaTime();
    if (IsEmphasis && emphasisIcon) {
        auto* image = emphasisIcon->GetComponent<engine::Image>();
        const float alpha = _emphasisAlpha - dt / deleteTime;
        _emphasisAlpha = alpha;
        if (alpha <= 0) {
            IsEmphasis = false;
            engine::GameObject::Destroy(emphasisIcon);
            emphasisIcon = nullptr;
            return;
        }
        image->color.a = ToByte(alpha);
        auto& scale = emphasisIcon->transform().localScale;
        scale.x += dt / deleteTime * EmphasisSize;
        scale.y += dt / deleteTime * EmphasisSize;
    }
    if (!Effect) return;
    if (effectCount > 0) {
        effectCount -= dt;
        return;
    }
    if (!IconImage) return;
    // A negative value means the fade has not begun, and the icon's opacity is read once. Reading
    // the byte back each frame would lose small steps: 255 less 0.001 of full opacity rounds to
    // 255 again.
    if (_effectAlpha < 0) _effectAlpha = IconImage->color.a / 255.0f;
    const float alpha = _effectAlpha - dt * effectSpeed;
    _effectAlpha = alpha;
    if (alpha <= 0) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    IconImage->color.a = ToByte(alpha);
    if (IconTransform) {
        auto& scale = IconTransform->gameObject().transform().localScale;
        // Size and opacity fall at the same rate, so an opaque icon at scale 1 reaches zero in
        // both together.
        scale.x -= dt * effectSpeed;
        scale.y -= dt * effectSpeed;
    }
}

}  // namespace game
