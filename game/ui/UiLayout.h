#pragma once
#include <SDL_pixels.h>

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/MathTypes.h"

namespace game {

/// The tunable look of the panels (positions, sizes, colours, timings), one small JSON file per panel
/// under assets/ui, read once at start. A value that is missing falls back to the code's value with a
/// warning, so a broken file never stops a panel from opening.
class UiLayout {
  public:
    /// Reads every `<panel>.json` of the folder; a file that is not a JSON object is reported in
    /// `error` (one line per file) and skipped. Returns the number of panels read.
    static int Load(const std::string& folder, std::string* error);
    /// Forgets every value (tests).
    static void Clear();

    static float Number(std::string_view panel, std::string_view key, float fallback);
    /// A pair `[x, y]`.
    static engine::Vector2 Vec(std::string_view panel, std::string_view key, engine::Vector2 fallback);
    /// A colour `[r, g, b]` or `[r, g, b, a]` of 0..255.
    static SDL_Color Colour(std::string_view panel, std::string_view key, SDL_Color fallback);

  private:
    static const nlohmann::json* Find(std::string_view panel, std::string_view key);
    static std::map<std::string, nlohmann::json, std::less<>>& Panels();
};

}  // namespace game
