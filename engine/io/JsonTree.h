#pragma once
#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

/// The document of a text as nlohmann::json::parse gives it (same kinds, a repeated name keeps its
/// last value), parsed by the engine's faster reader. A refused text throws what
/// nlohmann::json::parse throws for it, so callers keep their messages.
nlohmann::json ParseJsonTree(std::string_view text);

}  // namespace engine
