#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// Developer switches held by the game manager; every switch reads as off unless IsDebug is on.
class DebugOperator {
  public:
    bool IsDebug = false;

    /// AutoSave writes nothing and the data version is not stored.
    bool DontAutoSave() const { return IsDebug && dontAutoSave; }
    /// Language number that replaces the system rule when above 0.
    int Localize() const { return IsDebug ? localize : 0; }
    /// The title offers every difficulty.
    bool FullDifficulty() const { return IsDebug && fullDifficulty; }
    /// Every job can be chosen in preparation.
    bool FullJob() const { return IsDebug && fullJob; }
    /// Fame upgrades cost nothing.
    bool FreeEXP() const { return IsDebug && freeEXP; }
    /// Money is never lacking and purchases are free.
    bool FreeMoney() const { return IsDebug && freeMoney; }
    /// Skill uses skip every point test and pay nothing.
    bool FreeAP() const { return IsDebug && freeAP; }
    /// Hero damage elements aimed at the other side get 10000 more power.
    bool HeroCritical() const { return IsDebug && heroCritical; }
    /// The hero takes no damage.
    bool HeroNodamage() const { return IsDebug && heroNodamage; }
    /// The hero's maximum life is 99999.
    bool HeroSuperTough() const { return IsDebug && heroSuperTough; }
    /// Monster damage elements aimed at the other side get 10000 more power.
    bool EnemyCritical() const { return IsDebug && enemyCritical; }
    /// Monsters take no damage.
    bool EnemyNodamage() const { return IsDebug && enemyNodamage; }
    /// Experience a new hero starts with.
    int HeroEXP() const { return IsDebug ? heroEXP : 0; }
    /// Skill IDs dealt first in every battle; absent unless set and non-empty.
    std::optional<std::vector<std::string>> Skill() const;
    /// Added to every skill level read through SkillRecord::GetLevel.
    int SkillLevel() const { return IsDebug ? skillLevel : 0; }
    /// Every normal battle floor offers a skill reward.
    bool DropSkill() const { return IsDebug && dropSkill; }
    /// A new hero's deck is filled with random hero skills.
    bool FullSkill() const { return IsDebug && fullSkill; }
    /// The town shows every dungeon.
    bool FullDungeon() const { return IsDebug && fullDungeon; }
    /// Every pair of next floors is a boss pair.
    bool Boss() const { return IsDebug && boss; }
    /// Equipment codes the hero additionally holds; absent unless set and non-empty.
    std::optional<std::vector<EquipmentCode>> Equipment() const;
    /// Quest ID forced on quest floors; empty when off.
    std::string Quest() const { return IsDebug ? quest : std::string(); }
    /// Every quest choice succeeds.
    bool Successed() const { return IsDebug && successed; }
    /// Every quest choice fails (wins over Successed).
    bool Failed() const { return IsDebug && failed; }
    /// NPC forced on NPC floors; None when off.
    NpcCode NPC() const { return IsDebug ? npc : NpcCode::None; }
    /// The food event opens at every junction.
    bool IsFood() const { return IsDebug && isFood; }

    /// Raw language switch, for the language rule that tests IsDebug itself.
    int RawLocalize() const { return localize; }

    template <class V>
    void Fields(V& v) {
        v("IsDebug", IsDebug);
        v("dontAutoSave", dontAutoSave);
        v("localize", localize);
        v("fullDifficulty", fullDifficulty);
        v("fullJob", fullJob);
        v("freeEXP", freeEXP);
        v("freeMoney", freeMoney);
        v("freeAP", freeAP);
        v("heroCritical", heroCritical);
        v("heroNodamage", heroNodamage);
        v("heroSuperTough", heroSuperTough);
        v("enemyCritical", enemyCritical);
        v("enemyNodamage", enemyNodamage);
        v("heroEXP", heroEXP);
        v("skill", skill);
        v("skillLevel", skillLevel);
        v("dropSkill", dropSkill);
        v("fullSkill", fullSkill);
        v("fullDungeon", fullDungeon);
        v("boss", boss);
        v("equipment", equipment);
        v("quest", quest);
        v("successed", successed);
        v("failed", failed);
        v("npc", npc);
        v("isFood", isFood);
    }

    // The stored switch values; the template (or a test) sets them.
    bool dontAutoSave = false;
    int localize = 0;
    bool fullDifficulty = false;
    bool fullJob = false;
    bool freeEXP = false;
    bool freeMoney = false;
    bool freeAP = false;
    bool heroCritical = false;
    bool heroNodamage = false;
    bool heroSuperTough = false;
    bool enemyCritical = false;
    bool enemyNodamage = false;
    int heroEXP = 0;
    std::vector<std::string> skill;
    int skillLevel = 0;
    bool dropSkill = false;
    bool fullSkill = false;
    bool fullDungeon = false;
    bool boss = false;
    std::vector<EquipmentCode> equipment;
    std::string quest;
    bool successed = false;
    bool failed = false;
    NpcCode npc = NpcCode::None;
    bool isFood = false;
};

}  // namespace game
