#pragma once
#include <string>
#include <vector>

#include "game/data/Color.h"
#include "game/data/GameCodes.h"

namespace game {

/// The icon of one spec.
class SpecSprite {
  public:
    int SpecNo = 0;
    std::string Sprite;
};

/// The picture of one dungeon.
class DungeonSprite {
  public:
    DungeonCode Code = DungeonCode::None;
    std::string Sprite;
};

/// The icon background of one condition category.
class ConditionBackSprite {
  public:
    ConditionCategory Code = ConditionCategory::Good;
    std::string Sprite;
};

/// The icon of one skill category.
class SkillCategorySprite {
  public:
    CategoryCode Code = CategoryCode::None;
    std::string Sprite;
};

/// The sprite catalogue: icons, backgrounds and card frame colours, sprites given by asset ID.
class SpriteData {
  public:
    std::string SolidColor;
    /// One icon per spec, by list position (the position equals the SpecCode value).
    std::vector<SpecSprite> SpecSpriteList;
    std::vector<DungeonSprite> DungeonSpriteList;
    std::vector<ConditionBackSprite> ConditionBackSpriteList;
    std::vector<SkillCategorySprite> SkillCategorySpriteList;
    /// Room event icons by position: 0 battle, 1 boss battle, 2 quest, 3 NPC.
    std::vector<std::string> DungeonInfoSpriteList;
    Color NormalCard;
    Color ConsumptionCard;
    Color FadeCard;
    Color ExtinctionCard;
    Color DecayCard;

    /// The plain picture of an empty icon slot.
    const std::string& GetSolidColor() const { return SolidColor; }
    /// The icon at list position `specNo`; empty for a position outside the list.
    const std::string& GetSpecSprite(int specNo) const;
    /// The card frame colour of a use code (NormalCard for None and unknown codes).
    Color GetCardColor(UseCode useCode) const;
    /// The background of the first entry of that category, or null.
    const std::string* GetConditionBackSprite(ConditionCategory category) const;
    /// The icon of the first entry of that category, or null.
    const std::string* GetSkillCategorySprite(CategoryCode category) const;
    /// The picture of the first entry of that dungeon, or null.
    const std::string* GetDungeonSprite(DungeonCode code) const;
    /// The room event icon at `position`; empty for a position outside the list.
    const std::string& GetDungeonInfoSprite(int position) const;
};

}  // namespace game
