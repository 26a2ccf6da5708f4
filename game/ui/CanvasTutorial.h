#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// The tutorial pages and their stepping. Empty entries of `TutorialObjects` divide the pages into
/// chapters; the save's `TutorialNo` is the next page to show, -1 once the player declined.
class CanvasTutorial : public engine::Component {
  public:
    std::vector<engine::GameObject*> TutorialObjects;

    /// Shows page `TutorialNo` when the tutorial has not been declined.
    void ShowTutorial();
    /// Accepts the opening question and goes to the next page.
    void ButtonYes();
    /// Declines (from the opening question: for good) and hides the panel.
    void ButtonNo();
    /// Next page of the chapter; at the chapter's end, steps over the divider and removes the panel.
    void ButtonNext();

  private:
    static int* TutorialNo();
    void ShowPage(int no, bool on);
};

}  // namespace game
