#pragma once
#include "engine/core/Component.h"

namespace game {

class AnimatedDialog;

/// The one-time request to review the game on its store page; either answer is remembered in the save
/// so the request never comes back.
class CanvasReviewController : public engine::Component {
  public:
    /// Opens the store page, remembers the review and closes.
    void ButtonReview();
    /// Remembers the refusal and closes.
    void ButtonCancel();

    AnimatedDialog* ReviewDialog = nullptr;
};

}  // namespace game
