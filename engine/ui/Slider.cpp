/*
 * Turns a pointer position or a given number into a stored value that Clean() has brought into
 * range, then moves the fill and handle to match. Pointer input goes through SetValue, so it
 * notifies exactly as a call from code does.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Slider::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

float Slider::Clean(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp, and it never equals _value, so SetValue would notify each
    // time.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
    float c = Clean(v);
    // Compared after cleaning, so with whole numbers a drag from 3.2 to 3.4 stays at 3 and
    // notifies nobody.
    if (c == _value) return;
    _value = c;
    UpdateVisuals();
    if (onValueChanged) onValueChanged(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clean(v);
    UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEvent& e) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || rt->worldRect().width <= 0) return;
    float t = std::clamp((e.position.x - rt->worldRect().x) / rt->worldRect().width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->SetAnchors({0, 0}, {t, 1});
        fillRect->SetSizeDelta({0, 0});
        fillRect->SetAnchoredPosition({0, 0});
    }
    if (handleRect) {
        // Both x anchors sit at t; the size delta is left alone, so the handle keeps its own
        // width.
        handleRect->SetAnchors({t, 0}, {t, 1});
        handleRect->SetAnchoredPosition({0, 0});
    }
}

}  // namespace engine
