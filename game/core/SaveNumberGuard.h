#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/io/JsonTraits.h"

namespace game {

/// Pulls every integer of a freshly read save back into the range the rules can compute with, so a
/// damaged or hand-edited number can never overflow a price, a life total or a counter later on.
class SaveNumberGuard {
  public:
    /// Far above anything a run can reach (money, fame, experience, counters), yet every product the
    /// rules take of a saved number (at most x200) stays inside 32 bits.
    static constexpr int32_t LIMIT = 10'000'000;

    /// Visits one saved field of a record.
    template <class T>
    void operator()(std::string_view, T& value) {
        Visit(value);
    }

    /// Guards a value and everything it holds.
    template <class T>
    void Visit(T& value) {
        using namespace engine::json_detail;
        if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T>) {
            // Flags and codes have no magnitude; unknown codes are handled where they are read.
        } else if constexpr (std::is_integral_v<T>) {
            const T limited = std::clamp<T>(value, static_cast<T>(-LIMIT), static_cast<T>(LIMIT));
            if (limited != value) ++_clamped;
            value = limited;
        } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
            for (auto& element : value) Visit(element);
        } else if constexpr (SharedRecord<T>::value) {
            if (value) Visit(*value);
        } else if constexpr (Record<T>) {
            value.Fields(*this);
        }
    }

    /// How many numbers had to be brought back.
    int Clamped() const { return _clamped; }

  private:
    int _clamped = 0;
};

}  // namespace game
