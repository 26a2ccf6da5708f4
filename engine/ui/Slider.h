#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A horizontal value control: pressing or dragging along it sets the value; a fill rectangle and a
/// handle follow the value.
class Slider : public Component, public PointerHandler {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    RectTransform* fillRect = nullptr;    // its right anchor follows the value
    RectTransform* handleRect = nullptr;  // its anchors follow the value
    /// Called with the new value whenever the player or SetValue changes it.
    std::function<void(float)> onValueChanged;

    /// The current value.
    float value() const { return _value; }
    /// Sets the value (clamped, rounded when wholeNumbers), notifying when it changes.
    void SetValue(float v);
    /// The value set without notifying (loading settings).
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range.
    float normalizedValue() const;

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e); }
    bool HandlesDrag() const override { return true; }
    bool IsInteractable() const override;

  private:
    float Clean(float v) const;
    void SetFromPointer(const PointerEvent& e);
    void UpdateVisuals();
    float _value = 0;
};

}  // namespace engine
