#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

/// The boot scene's script: after a second, creates the persistent managers from their templates one
/// frame apart, starts the ads service and opens the title.
class LoadManager : public engine::Component {
  public:
    /// Template names, in creation order.
    std::vector<std::string> ManagerPrefabs;
    /// Shows the captured log while the boot scene lives (debug builds).
    engine::Text* _log = nullptr;

    void Start() override;
    void Update() override;

  private:
    engine::Routine Loading();
};

}  // namespace game
