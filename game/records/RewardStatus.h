#pragma once
#include <memory>
#include <vector>

#include "game/records/EquipmentStatus.h"
#include "game/records/SkillRecord.h"

namespace game {

/// A pending reward the reward panel consumes; an empty list means no offer of that kind.
class RewardStatus {
  public:
    template <class V>
    void Fields(V& v) {
        v("Specials", Specials);
        v("Equipments", Equipments);
        v("Money", Money);
        v("IsMaterial", IsMaterial);
        v("Items", Items);
        v("IsItemCost", IsItemCost);
        v("Skills", Skills);
        v("IsSkillPassable", IsSkillPassable);
        v("IsSkillResetable", IsSkillResetable);
        v("IsResetAd", IsResetAd);
    }

    /// What a won battle leaves the run: the field's spoils (special equipment, money, material and
    /// cards, with the cards' pass and reset rules); an empty reward when the field had none.
    static std::shared_ptr<RewardStatus> SpoilsOf(const RewardStatus* field) {
        auto reward = std::make_shared<RewardStatus>();
        if (field) {
            reward->Specials = field->Specials;
            reward->Money = field->Money;
            reward->IsMaterial = field->IsMaterial;
            reward->Skills = field->Skills;
            reward->IsSkillPassable = field->IsSkillPassable;
            reward->IsSkillResetable = field->IsSkillResetable;
        }
        return reward;
    }

    /// Whether anything is left to offer. The save writes an absent reward as an empty one, so a
    /// reloaded run holds one of these where it held none.
    bool HasOffer() const {
        return !Specials.empty() || !Equipments.empty() || Money > 0 || IsMaterial || !Items.empty() ||
               !Skills.empty();
    }

    std::vector<EquipmentStatusPtr> Specials;
    std::vector<EquipmentStatusPtr> Equipments;
    int Money = 0;
    bool IsMaterial = false;
    std::vector<SkillRecordPtr> Items;
    bool IsItemCost = false;
    std::vector<SkillRecordPtr> Skills;
    bool IsSkillPassable = false;
    bool IsSkillResetable = true;
    bool IsResetAd = true;
};

using RewardStatusPtr = std::shared_ptr<RewardStatus>;

}  // namespace game
