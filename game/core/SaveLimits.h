#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/JsonTraits.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/GameRules.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

/// Holds a freshly read save to what the game itself can produce (levels, deck and bag sizes,
/// counters and purses that never go below zero), so a damaged or hand-edited save cannot make a
/// screen build thousands of objects or a price turn free. Every change is noted with its field.
class SaveLimits {
  public:
    /// Walks a record and everything it holds.
    template <class T>
    void Visit(T& value) {
        using namespace engine::json_detail;
        if constexpr (IsVector<T>::value || IsArray<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                _path.push_back("[" + std::to_string(i) + "]");
                Visit(value[i]);
                _path.pop_back();
            }
        } else if constexpr (SharedRecord<T>::value) {
            if (value) Visit(*value);
        } else if constexpr (Record<T>) {
            FieldsOf<T> fields{*this, value};
            value.Fields(fields);
        }
    }

    /// What was changed, one line per field.
    const std::vector<std::string>& Notes() const { return _notes; }

  private:
    template <class R>
    struct FieldsOf {
        SaveLimits& self;
        R& owner;
        template <class T>
        void operator()(std::string_view name, T& value) {
            self._path.push_back((self._path.empty() ? "" : ".") + std::string(name));
            self.Limit(owner, name, value);
            self.Visit(value);
            self._path.pop_back();
        }
    };

    std::string Path() const {
        std::string text;
        for (const std::string& step : _path) text += step;
        return text;
    }

    void Clamp(int& value, int low, int high) {
        const int held = std::clamp(value, low, high);
        if (held == value) return;
        _notes.push_back(Path() + ": " + std::to_string(value) + " held to " + std::to_string(held));
        value = held;
    }

    template <class V>
    void Shorten(V& list, std::size_t most) {
        if (list.size() <= most) return;
        _notes.push_back(Path() + ": " + std::to_string(list.size()) + " entries cut to " +
                         std::to_string(most));
        list.resize(most);
    }

    // The rules, by the record that holds the field and the field's saved name.
    template <class R, class T>
    void Limit(R& owner, std::string_view name, T& value) {
        constexpr int NO_END = 2'000'000'000;
        const auto deck = static_cast<std::size_t>(GameRules::MAX_DECK);
        if constexpr (std::is_same_v<T, int>) {
            if constexpr (std::is_same_v<R, SkillRecord>) {
                if (name == "Level") Clamp(value, 1, GameRules::MAX_SKILL_LEVEL);
                if (name == "_changeLevel")
                    Clamp(value, -GameRules::MAX_SKILL_LEVEL, GameRules::MAX_SKILL_LEVEL);
            } else if constexpr (std::is_same_v<R, DeckRecord>) {
                if (name == "DealNum") Clamp(value, 0, GameRules::MAX_DEAL);
            } else if constexpr (std::is_same_v<R, UnitRecord>) {
                if (name == "_level") Clamp(value, 0, GameRules::MAX_UNIT_LEVEL);  // 0 until first computed
                if (name == "_exp" || name == "_gainExp" || name == "_lp") Clamp(value, 0, NO_END);
            } else if constexpr (std::is_same_v<R, TeamRecord>) {
                for (const char* counter : {"SumBattleTurn", "SumProgress", "StartLevel", "Money", "Food",
                                            "progress", "questCount", "npcCount", "MaxRewardLevel"})
                    if (name == counter) Clamp(value, 0, NO_END);
            } else if constexpr (std::is_same_v<R, PlayRecord>) {
                if (name == "_gainFame" || name == "_fame" || name == "SumMoveNum") Clamp(value, 0, NO_END);
                // Below the starting amount the food upgrade would cost nothing or less.
                if (name == "BaseFood") Clamp(value, GameRules::START_FOOD, NO_END);
                if (name == "BaseTakeOut") Clamp(value, 0, GameRules::MAX_TAKEOUT);
            } else if constexpr (std::is_same_v<R, PlayStatus>) {
                // Held like SelectDifficulty, so the two still find each other.
                if (name == "Difficulty") Clamp(value, 0, GameRules::DIFFICULTY_COUNT - 1);
            } else if constexpr (std::is_same_v<R, SpecStatus>) {
                if (name == "Spec") Clamp(value, 1, NO_END);
            } else if constexpr (std::is_same_v<R, GameRecord>) {
                if (name == "ReleaseDifficuly" || name == "SelectDifficulty")
                    Clamp(value, 0, GameRules::DIFFICULTY_COUNT - 1);
                if (name == "TutorialNo") Clamp(value, -1, NO_END);
                if (name == "Review") Clamp(value, 0, 2);
            }
        } else if constexpr (std::is_same_v<T, std::array<int, 3>> && std::is_same_v<R, UnitRecord>) {
            if (name == "_point") {
                const PointCode codes[] = {PointCode::SkillPoint, PointCode::ArrowPoint,
                                           PointCode::MaterialPoint};
                for (std::size_t i = 0; i < value.size(); ++i) {
                    _path.push_back("[" + std::to_string(i) + "]");
                    Clamp(value[i], 0, owner.GetMaxPoint(codes[i]));
                    _path.pop_back();
                }
            }
        } else if constexpr (std::is_same_v<T, std::array<int, 10>> && std::is_same_v<R, TeamRecord>) {
            if (name == "NpcNums")
                for (std::size_t i = 0; i < value.size(); ++i) {
                    _path.push_back("[" + std::to_string(i) + "]");
                    Clamp(value[i], 0, NO_END);
                    _path.pop_back();
                }
        } else if constexpr (engine::json_detail::IsVector<T>::value) {
            if constexpr (std::is_same_v<R, DeckRecord> || std::is_same_v<R, PlayRecord>) {
                Shorten(value, deck);
            } else if constexpr (std::is_same_v<R, UnitRecord>) {
                // The equipment is read before the bag, so the bag's size follows what is worn.
                if (name == "ItemList") Shorten(value, static_cast<std::size_t>(owner.GetMaxItemNum()));
            } else if constexpr (std::is_same_v<R, GameRecord>) {
                Shorten(value, static_cast<std::size_t>(GameRules::DIFFICULTY_COUNT));
            } else if constexpr (std::is_same_v<R, DungeonRecord>) {
                if (name == "Monsters") Shorten(value, static_cast<std::size_t>(GameRules::MAX_MONSTERS));
            } else {
                // Conditions, equipment, trade offers, rewards: each entry is a view somewhere.
                Shorten(value, static_cast<std::size_t>(GameRules::MAX_SHOWN_LIST));
            }
        }
    }

    std::vector<std::string> _path;
    std::vector<std::string> _notes;
};

}  // namespace game
