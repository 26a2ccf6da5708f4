#pragma once
#include <string_view>

#include "game/data/NamedContent.h"
#include <memory>
#include <string>
#include <vector>

#include "game/records/SkillRecord.h"

namespace game {

class DungeonRecord;
class SkillDirector;
class TeamRecord;
class UnitRecord;

/// The battle's turn order on the records alone: the battle scene and the balance simulator both
/// step through these, so the rules they play cannot drift apart. Each step only queues requests on
/// the skill engine (which may be null) and changes records; waiting and showing stay with the caller.
class BattleTurnOrder {
  public:
    /// How a refresh of the field stands.
    enum class Outcome { Fighting, Won, SecondForm, Lost, Starved };

    /// The monster the last boss's first form gives way to, and where it stands.
    static constexpr std::string_view LAST_BOSS_SECOND_FORM = NamedContent::LastBossRisenUnit;
    static constexpr int LAST_BOSS_SECOND_FORM_SLOT = 1;

    /// Start of the hero's turn: counts the turn, raises the hero's turn-start reactions and readies
    /// the hand (nothing when the hand is already dealt, as after a reload inside the turn).
    static void BeginHeroTurn(UnitRecord& hero, TeamRecord* team, SkillDirector* engine);
    /// Draws one card of the deal (null when the piles are empty) and counts it off; a drawn card's
    /// deal elements are queued.
    static SkillRecordPtr DealOne(UnitRecord& hero, SkillDirector* engine);
    /// Ends the hand: the hero's end-of-turn point; `hand` is what stays in it.
    static void BeginEndTurn(UnitRecord& hero, int handCount);
    /// A card left in the hand at the end of the turn: its reserve elements are queued.
    static void Reserve(const SkillRecordPtr& card, UnitRecord& hero, SkillDirector* engine);
    /// The hand is filed and the hero's turn-end rules run.
    static void FinishEndTurn(UnitRecord& hero);
    /// Start of one monster's action: its reactions and turn-start rules; returns why it cannot act
    /// ("Sleeping", "Defeated") or empty when it acts.
    static std::string BeginMonsterAction(UnitRecord& monster, SkillDirector* engine);
    /// The monster uses its next skill and moves on to the one after.
    static void MonsterAct(UnitRecord& monster, SkillDirector* engine);
    /// End of the monsters' turn: their turn-end rules and one food eaten.
    static void FinishMonsterTurn(std::vector<std::shared_ptr<UnitRecord>>& monsters, TeamRecord* team);

    /// Where the battle stands after a refresh (the hero's fall first, then the food, then the field).
    static Outcome Judge(UnitRecord& hero, const DungeonRecord& dungeon, const TeamRecord* team);
    /// Aims at the first living monster when the current aim is down.
    static void KeepAim(UnitRecord& hero, const std::vector<std::shared_ptr<UnitRecord>>& monsters);
    /// Puts a new monster into the field at list index `enemyNo` and slot `posNo`; the one it replaces
    /// goes to `replaced`, since the skill engine may still hold it.
    static std::shared_ptr<UnitRecord> SetMonster(DungeonRecord& dungeon, const std::string& unitCode, int enemyNo,
                                                  int posNo,
                                                  std::vector<std::shared_ptr<UnitRecord>>& replaced);
    /// A fallen monster becomes its next form (the last boss's dragon brings two companions); returns the
    /// monsters that came in.
    static std::vector<std::shared_ptr<UnitRecord>> Metamorphose(DungeonRecord& dungeon, UnitRecord& fallen, const std::string& next,
                                         std::vector<std::shared_ptr<UnitRecord>>& replaced);
    /// The first form of the last boss fell: its second form takes the field.
    static std::shared_ptr<UnitRecord> StartSecondForm(DungeonRecord& dungeon, std::vector<std::shared_ptr<UnitRecord>>& replaced);
};

}  // namespace game
