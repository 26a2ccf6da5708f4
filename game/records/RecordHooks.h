#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MathTypes.h"
#include "game/data/GameCodes.h"

namespace game {

class SkillElement;
class SkillRecord;
class UnitRecord;

/// Calls the records make into the battle layer and the views, which set them when they exist.
/// Records never depend on the battle layer; an unset hook does nothing (or yields 0).
struct RecordHooks {
    /// Queues the reactions of `user` to a battle event (the skill engine's SetBootSkill).
    std::function<void(UnitRecord* user, UnitRecord* target, SkillActionCode action)> SetBootSkill;
    /// Queues a Use request of `record` by `user` with no callback (inn, cheer and similar services).
    std::function<void(std::shared_ptr<SkillRecord> record, UnitRecord* user)> UseSkill;
    /// Power of one element for one user (the skill engine's GetSkillPower).
    std::function<int(UnitRecord* user, const SkillElement& element, const SkillRecord& record, bool isReal)>
        GetSkillPower;
    /// Shows the effect template named `prefabId` at a world position, without a number.
    std::function<void(const std::string& prefabId, engine::Vector3 position)> ShowEffect;
    /// A monster fell: hide its panel and play its defeat, or let the battle replace it.
    std::function<void(UnitRecord& monster)> MonsterDefeated;
    /// Shakes the hero's panel or a monster's picture.
    std::function<void(UnitRecord& unit)> DamageShake;
    /// Height of a unit's picture in world units (monster effects rise by half of it).
    std::function<float(UnitRecord& unit)> PictureHeight;
    /// A card was added with its animation requested; `toOwnedList` tells the owned list from a pile.
    std::function<void(const std::shared_ptr<SkillRecord>& record, bool toOwnedList)> CardAdded;
    /// The hero fell: the run's owner ends the battle lost.
    std::function<void()> HeroLost;
    /// The hero or the run changed: the scene refreshes its status display.
    std::function<void()> StatusChanged;

    /// The process-wide hook set.
    static RecordHooks& Get();
    /// Clears every hook (tests).
    static void Reset();
};

}  // namespace game
