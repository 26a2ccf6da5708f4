#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

/// Named sprites packed into sheets, read from a JSON index
/// (`{"sprites": {"<id>": {"sheet": "ui.png", "x":0, "y":0, "w":16, "h":16, "slice": [l,t,r,b]}}}`)
/// whose sheet files sit next to it.
class SpriteAtlas {
  public:
    /// Loads the index and every sheet it names; on failure returns false and says why (file, sprite).
    bool Load(const std::string& indexPath, std::string* error);
    /// The sprite with that ID, or nullptr.
    std::shared_ptr<Sprite> Get(const std::string& id) const;
    bool Has(const std::string& id) const { return _sprites.count(id) != 0; }
    size_t Count() const { return _sprites.size(); }
    std::vector<std::string> Ids() const;

    /// The atlas the game draws from (set once at start), or nullptr.
    static SpriteAtlas* Current();
    static void SetCurrent(SpriteAtlas* atlas);

  private:
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
};

}  // namespace engine
