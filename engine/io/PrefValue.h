#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// One stored preference: a text or a float, kept apart so a float never reads back as text.
struct PrefValue {
    enum class Kind : int32_t { Text = 0, Number = 1 };

    Kind kind = Kind::Text;
    float number = 0.0f;
    /// A text is shared, never changed, between the memory copy and the writer's queue, so a large
    /// save is not copied again on its way to the disk.
    std::shared_ptr<const std::string> shared;

    const std::string& text() const {
        static const std::string EMPTY;
        return shared ? *shared : EMPTY;
    }
    static PrefValue Text(std::string value) {
        return {Kind::Text, 0.0f, std::make_shared<const std::string>(std::move(value))};
    }
    static PrefValue Number(float value) { return {Kind::Number, value, nullptr}; }
    bool operator==(const PrefValue& other) const {
        return kind == other.kind && number == other.number && text() == other.text();
    }
};

}  // namespace engine
