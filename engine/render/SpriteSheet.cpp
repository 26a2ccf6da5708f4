/*
 * Cuts a texture into equally sized sprites and finds them by index or by name. Names map to
 * indices, so they can be given only once the grid exists.
 */
#include "engine/render/SpriteSheet.h"

namespace engine {

SpriteSheet SpriteSheet::Grid(std::shared_ptr<Texture> texture, int cellWidth, int cellHeight) {
    SpriteSheet sheet;
    sheet._texture = texture;
    if (!texture || cellWidth <= 0 || cellHeight <= 0) return sheet;
    // With cells 32 wide in a texture 100 wide, x takes 0, 32 and 64; 96 + 32 exceeds 100, so the
    // last 4 pixels go unused.
    for (int y = 0; y + cellHeight <= texture->height(); y += cellHeight)
        for (int x = 0; x + cellWidth <= texture->width(); x += cellWidth)
            sheet._sprites.push_back(
                std::make_shared<Sprite>(texture, PixelRect{x, y, cellWidth, cellHeight}));
    return sheet;
}

std::shared_ptr<Sprite> SpriteSheet::Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return _sprites[index];
}

bool SpriteSheet::Name(const std::string& name, int index) {
    if (index < 0 || index >= Count()) return false;
    // Reusing a name moves it to the new cell. The range check above lets the lookup by name index
    // `_sprites` directly.
    _names[name] = index;
    return true;
}

std::shared_ptr<Sprite> SpriteSheet::Get(const std::string& name) const {
    auto it = _names.find(name);
    return it == _names.end() ? nullptr : _sprites[it->second];
}

}  // namespace engine
