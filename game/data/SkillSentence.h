#pragma once
#include <array>
#include <functional>
#include <string>

#include "game/data/GameCodes.h"
#include "game/data/LocalizeData.h"

namespace game {

class DatabaseOperator;
class SkillElement;

/// The sentence a card description writes for one element: its text key (in text/skill.json) and the
/// three values put in its placeholders. One row per SkillCode, read by the description builder, which
/// formats it, and by the content check, which needs every key a row may ask for.
class SkillSentence {
  public:
    using Text = LocalizeData::Text;

    /// What a row may need beyond the element and the tables.
    struct Facts {
        /// The element's power for the describing user.
        int Power = 0;
        /// The description is for the hero (Recovery has a sentence for a monster's skill).
        bool HeroUser = true;
        /// False for a later element without power: Guard and Charge then write nothing.
        bool ShownStance = true;
        /// DefeatedNum: the named skill's own description, or nothing when it may not nest here.
        std::function<Text(const std::string& skillId)> Nested;
    };

    /// Text key; empty when the code writes no sentence at all.
    std::string Key;
    std::array<Text, 3> Args;
    /// False when the row's key applies but the element writes nothing here (a card that is not in the
    /// tables, a stance without power, a description that may not nest).
    bool Written = true;

    /// The sentence of one element.
    static SkillSentence Of(const SkillElement& element, const DatabaseOperator& data, const Facts& facts);
    /// True when the code has a row (every code of the set has one; a unit test walks them).
    static bool HasRow(SkillCode code);
};

}  // namespace game
