#include "ShippedAtlas.h"

#include <gtest/gtest.h>

#include <string>

namespace game::scenario {

engine::SpriteAtlas& Atlas() {
    static engine::SpriteAtlas atlas;
    static bool loaded = [] {
        std::string error;
        bool ok = atlas.Load(std::string(GENERATED_ASSETS_DIR) + "/art/sprites.json", &error);
        if (!ok) ADD_FAILURE() << "art: " << error;
        return ok;
    }();
    (void)loaded;
    return atlas;
}

}  // namespace game::scenario
