#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// One stored preference: a text or a float, kept apart so a float never reads back as text.
struct PrefValue {
    enum class Kind : int32_t { Text = 0, Number = 1 };

    Kind kind = Kind::Text;
    std::string text;
    float number = 0.0f;

    static PrefValue Text(std::string value) { return {Kind::Text, std::move(value), 0.0f}; }
    static PrefValue Number(float value) { return {Kind::Number, {}, value}; }
    bool operator==(const PrefValue&) const = default;
};

}  // namespace engine
