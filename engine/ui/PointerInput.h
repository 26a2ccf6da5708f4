#pragma once
#include <SDL_events.h>

#include <functional>

#include "engine/render/Letterbox.h"

namespace engine {

class EventSystem;

/// Turns SDL mouse, touch and text events into the one pointer of the EventSystem: the first finger
/// down owns the pointer until it lifts (other fingers are ignored), mouse events that SDL made up
/// from touches are dropped, and window positions are mapped through the letterbox.
class PointerInput {
  public:
    /// Feeds this event system.
    explicit PointerInput(EventSystem& events) : _events(events) {}

    /// The current letterbox (window size can change at any time).
    std::function<Letterbox()> letterbox;
    /// Window size for touch coordinates, which SDL gives as fractions of the window.
    std::function<void(int*, int*)> windowSize;

    /// Handles one event; true when it was pointer or text input.
    bool Handle(const SDL_Event& event);

  private:
    Vector2 ToCanvas(float windowX, float windowY) const;
    EventSystem& _events;
    bool _mouseDown = false;
    bool _fingerDown = false;
    SDL_FingerID _finger = 0;
};

}  // namespace engine
