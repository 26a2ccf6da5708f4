/*
 * Answers sprite and colour lookups from the catalogue's own lists. Lookups by position check the
 * range first, while lookups by code walk a list from the front. The references and pointers
 * handed out lead into those lists, so they hold only until the list is changed or the catalogue
 * is gone.
 */
#include "game/data/SpriteData.h"

namespace game {

namespace {

// Handed out by reference, so it has to outlive the call; a local string would dangle.
const std::string EMPTY;

}  // namespace

const std::string& SpriteData::GetSpecSprite(int specNo) const {
    // A position outside the list is a caller's mistake; it shows nothing rather than crashing.
    if (specNo < 0 || specNo >= static_cast<int>(SpecSpriteList.size())) return EMPTY;
    return SpecSpriteList[specNo].Sprite;
}

Color SpriteData::GetCardColor(UseCode useCode) const {
    switch (useCode) {
        case UseCode::Consumption:
            return ConsumptionCard;
        case UseCode::Fade:
            return FadeCard;
        case UseCode::Extinction:
            return ExtinctionCard;
        case UseCode::Decay:
            return DecayCard;
        default:
            return NormalCard;
    }
}

// A pointer lets the caller tell a missing entry from one whose sprite text is empty.
const std::string* SpriteData::GetConditionBackSprite(ConditionCategory category) const {
    for (const auto& entry : ConditionBackSpriteList)
        if (entry.Code == category) return &entry.Sprite;
    return nullptr;
}

const std::string* SpriteData::GetSkillCategorySprite(CategoryCode category) const {
    for (const auto& entry : SkillCategorySpriteList)
        if (entry.Code == category) return &entry.Sprite;
    return nullptr;
}

const std::string* SpriteData::GetDungeonSprite(DungeonCode code) const {
    for (const auto& entry : DungeonSpriteList)
        if (entry.Code == code) return &entry.Sprite;
    return nullptr;
}

const std::string& SpriteData::GetDungeonInfoSprite(int position) const {
    if (position < 0 || position >= static_cast<int>(DungeonInfoSpriteList.size())) return EMPTY;
    return DungeonInfoSpriteList[position];
}

}  // namespace game
