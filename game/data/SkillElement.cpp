/*
 * Tests for an option by searching the element's list; an empty list has none.
 */
#include "game/data/SkillElement.h"

#include <algorithm>

namespace game {

bool SkillElement::GetIsOption(SkillOption option) const {
    return std::find(skillOptionList.begin(), skillOptionList.end(), option) != skillOptionList.end();
}

}  // namespace game
