#pragma once
#include <memory>
#include <string>

#include "game/data/Color.h"
#include "game/data/GameCodes.h"

namespace game {

class SkillParams;
class UnitRecord;

/// One card instance: a skill row by ID plus the level, power and cost state it carries through a run.
class SkillRecord {
  public:
    SkillRecord() = default;
    /// A card of row `id`; the row is looked up at once.
    SkillRecord(std::string id, int level, int power, int order);

    /// Acquisition number inside the owning deck.
    int Order() const { return _order; }
    /// Power handed over by the creator.
    int Power() const { return _power; }
    /// The take-out mark.
    bool IsTakeout() const { return _isTakeout; }
    /// Marks or unmarks the card for the next run.
    void SetIsTakeout(bool value) { _isTakeout = value; }
    /// Cached row, looked up by ID on first need; null for an unknown ID.
    const game::SkillParams* SkillParams() const;

    /// The row key.
    const std::string& GetID() const { return ID; }
    /// The cached row (same as SkillParams).
    const game::SkillParams* GetSkillParams() const { return SkillParams(); }
    /// Name of the row in the current language.
    std::string GetName() const;
    /// The row's category.
    CategoryCode GetCategoryCode() const;
    /// Asset ID of the row's card picture; empty without a row.
    std::string GetIcon() const;
    /// Asset ID of the sprite catalogue's picture for the row's category; empty when it has none.
    std::string GetCategoryIcon() const;
    /// The sprite catalogue's card colour for the row's use code.
    Color GetCardColor() const;
    /// Stored level, plus the battle boost unless `isReal`, plus the developer bonus.
    int GetLevel(bool isReal) const;
    /// Skill-point cost of the card itself (before battle conditions).
    int GetSkillPoint() const;
    /// Arrow-point cost of the card itself.
    int GetArrowPoint() const;
    /// Material-point cost of the card itself.
    int GetMaterialPoint() const;
    /// Use code, with the no-consumption level effect applied.
    UseCode GetUseCode() const;
    /// True when a use element carries this attribute.
    bool IsGetAttribute(AttributeCode attribute) const;

    /// Raises or lowers the stored level, never below 1.
    void AddLevel(int uplevel);
    /// Back to level 1 (cards handed to the next run).
    void ResetLevel() { Level = 1; }
    /// Adds a boost that lasts until the battle ends.
    void AddChangeInnerLevel(int level) { _changeLevel += level; }
    /// Drops the battle-long boost.
    void FinishedBattle() { _changeLevel = 0; }
    /// Sets the acquisition number.
    void SetOrder(int order) { _order = order; }
    /// Fixes the skill-point cost (0 clears the override).
    void SetSkillPoint(int point) { _setSkillPoint = point; }
    /// Replaces the skill-point cost change.
    void ChangePoint(int changePoint) { _changeSkillPoint = changePoint; }
    /// Clears the hand-stay cost changes after a use.
    void Used();
    /// Clears the hand-stay cost changes when the card leaves the hand.
    void Dested();
    /// The battle-long boost.
    int GetChangeLevel() const { return _changeLevel; }
    /// The skill-point change of this hand stay.
    int GetChangeSkillPoint() const { return _changeSkillPoint; }
    /// The fixed skill-point cost of this hand stay, 0 for none.
    int GetSetSkillPoint() const { return _setSkillPoint; }

    /// The card's description text as seen by `userRecord`.
    std::string GetInfo(UnitRecord* userRecord) const;

    template <class V>
    void Fields(V& v) {
        v("_order", _order);
        v("ID", ID);
        v("Level", Level);
        v("_power", _power);
        v("_changeLevel", _changeLevel);
        v("_setSkillPoint", _setSkillPoint);
        v("_changeSkillPoint", _changeSkillPoint);
        v("_isTakeout", _isTakeout);
    }

    std::string ID;
    int Level = 1;

  private:
    bool HasLevelCode(LevelCode code) const;

    int _order = 0;
    int _power = 0;
    int _changeLevel = 0;
    int _setSkillPoint = 0;
    int _changeSkillPoint = 0;
    bool _isTakeout = false;
    mutable const game::SkillParams* skillParams = nullptr;
};

using SkillRecordPtr = std::shared_ptr<SkillRecord>;

}  // namespace game
