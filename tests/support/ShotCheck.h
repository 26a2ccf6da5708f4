#pragma once
// Screenshots that scenario tests take and check: written into BATTLE_SHOTS_DIR-style folders when a
// person wants to look at them, else into the test's own temporary folder, and checked for bands that
// are drawn rather than left in one flat colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "engine/app/TestDriver.h"
#include "tests/support/TempDir.h"

namespace game::testing {

/// Distinct colours in a band of the picture, sampled every other pixel.
inline int DistinctColours(SDL_Surface* shot, SDL_Rect band) {
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint8*>(shot->pixels);
    for (int y = band.y; y < band.y + band.h; y += 2)
        for (int x = band.x; x < band.x + band.w; x += 2) {
            Uint32 c;
            std::memcpy(&c, pixels + y * shot->pitch + x * 4, 4);
            colours.insert(c);
        }
    return static_cast<int>(colours.size());
}

/// A band of the picture and how many colours it must show at least.
struct DrawnBand {
    SDL_Rect band;
    int minColours;
};

/// Takes a screenshot named `name` into the folder the environment variable `dirVariable` names (or
/// `fallback`), and expects each band to be drawn.
inline void TakeAndCheckShot(engine::TestDriver& driver, const char* dirVariable, const TempDir& fallback,
                             const std::string& name, std::initializer_list<DrawnBand> bands) {
    const char* dir = std::getenv(dirVariable);
    const std::string path = (dir ? std::string(dir) : fallback.path()) + "/" + name + ".png";
    ASSERT_TRUE(driver.Screenshot(path)) << driver.lastError();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (const DrawnBand& b : bands) EXPECT_GT(DistinctColours(shot, b.band), b.minColours) << name;
    SDL_FreeSurface(shot);
}

}  // namespace game::testing
