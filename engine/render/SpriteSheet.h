#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

/// Sprites cut from one texture: a regular grid of cells, and optionally names for cells.
class SpriteSheet {
  public:
    /// Cuts the texture into cells of the given size, row by row from the top left; cells that do not
    /// fit whole are dropped. An empty sheet for a null texture or a non-positive cell size.
    static SpriteSheet Grid(std::shared_ptr<Texture> texture, int cellWidth, int cellHeight);

    /// Number of cells.
    int Count() const { return static_cast<int>(_sprites.size()); }
    /// The cell at an index, or nullptr when out of range.
    std::shared_ptr<Sprite> Get(int index) const;
    /// Gives a cell a name; false when the index is out of range.
    bool Name(const std::string& name, int index);
    /// The named cell, or nullptr.
    std::shared_ptr<Sprite> Get(const std::string& name) const;
    /// The texture the cells are cut from.
    const std::shared_ptr<Texture>& texture() const { return _texture; }

  private:
    std::shared_ptr<Texture> _texture;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    std::map<std::string, int> _names;
};

}  // namespace engine
