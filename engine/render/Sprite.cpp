/*
 * Ties a pixel rectangle to a shared texture and converts it to normalized coordinates, with the
 * full 0 to 1 range when there is no texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {
    if (_texture) _rect = {0, 0, _texture->width(), _texture->height()};
}

Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect rect)
    : _texture(std::move(texture)), _rect(rect) {}

std::shared_ptr<Sprite> Sprite::Of(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture));
}

void Sprite::UV(float* u0, float* v0, float* u1, float* v1) const {
    if (!_texture) {
        *u0 = *v0 = 0;
        *u1 = *v1 = 1;
        return;
    }
    // Floats are needed before dividing, as integer division would drop the fraction: x = 16 in a
    // texture 64 wide gives 0.25.
    float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    *u0 = _rect.x / w;
    *v0 = _rect.y / h;
    *u1 = (_rect.x + _rect.w) / w;
    *v1 = (_rect.y + _rect.h) / h;
}

}  // namespace engine
