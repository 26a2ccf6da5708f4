#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

/// The persistent floating information window used by long-press help and debug error reports.
class InfoManager : public engine::Component {
  public:
    static InfoManager* instance;

    /// Becomes the one window manager (or destroys a later duplicate) and hides the window.
    void Awake() override;
    /// Releases the manager slot.
    void OnDestroy() override;

    /// Shows a caption and a body at an anchored position.
    void ShowInfo(const std::string& caption, const std::string& info, engine::Vector2 pos);
    /// Shows the game information entry `id`; nothing if it has none.
    void ShowInfo(const std::string& id, engine::Vector2 pos);
    /// Hides the window and lets buttons act again.
    void HideInfo();

    /// False while the window is shown; buttons act only while it is true.
    bool IsButton = true;
    /// Whether the window is shown.
    bool IsShown() const { return _isShown; }
    /// The caption shown.
    const std::string& Caption() const { return _caption; }
    /// The body shown.
    const std::string& Info() const { return _info; }
    /// The window's anchored position.
    engine::Vector2 Position() const { return _position; }

  private:
    bool _isShown = false;
    std::string _caption;
    std::string _info;
    engine::Vector2 _position{};
};

}  // namespace game
