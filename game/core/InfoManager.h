#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

/// The persistent floating information window used by long-press help and debug error reports.
class InfoManager : public engine::Component {
  public:
    static InfoManager* instance;

    void Awake() override;
    void OnDestroy() override;

    /// Shows a caption and a body at an anchored position.
    void ShowInfo(const std::string& caption, const std::string& info, engine::Vector2 pos);
    /// Shows the game information entry `id`; nothing if it has none.
    void ShowInfo(const std::string& id, engine::Vector2 pos);
    void HideInfo();

    /// False while the window is shown; buttons act only while it is true.
    bool IsButton = true;
    bool IsShown() const { return _isShown; }
    const std::string& Caption() const { return _caption; }
    const std::string& Info() const { return _info; }
    engine::Vector2 Position() const { return _position; }

  private:
    bool _isShown = false;
    std::string _caption;
    std::string _info;
    engine::Vector2 _position{};
};

}  // namespace game
