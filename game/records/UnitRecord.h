#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/ObjectRef.h"
#include "game/data/GameCodes.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DeckRecord.h"
#include "game/records/EquipmentRecord.h"
#include "game/records/SkillRecord.h"

namespace game {

class MonsterParams;

/// One combatant, hero or monster: identity, growth, life, specs, points, stances and what it owns.
class UnitRecord {
  public:
    static constexpr int BASE_SKILLPOINT = 5;
    static constexpr int BASE_ARROWPOINT = 2;
    static constexpr int BASE_MATERIALPOINT = 20;
    static constexpr int BASE_DEALNUM = 5;
    static constexpr int MAX_SKILLPOINT = 99;

    /// Start or end of a unit's command phase.
    enum class CommandMode : int32_t { Before = 0, After = 1 };

    /// Result of one hit.
    struct DamageStatus {
        int Damage = 0;
        bool IsPerfectGuard = false;
    };

    UnitRecord() = default;
    /// A new hero of a job.
    UnitRecord(game::JobCode jobCode, int unitNumber);
    /// A new monster of a unit code at a level and battle position.
    UnitRecord(std::string unitCode, int unitNumber, int level, int positionNo);
    /// Fresh specs, deck, conditions, equipment and bag, with full life.
    void Init();

    // Identity and owned records.
    const std::string& UnitCode() const { return _unitCode; }
    /// Serial number.
    int UnitNumber() const { return _unitNumber; }
    /// Unit code followed by the number.
    std::string UnitID() const { return _unitCode + std::to_string(_unitNumber); }
    /// Hero or enemy.
    game::UnitCategory UnitCategory() const { return _unitCategory; }
    /// The hero's job or the monster row's job code.
    game::JobCode JobCode() const { return _jobCode; }
    /// The unit's cards.
    game::DeckRecord& DeckRecord() { return _deckRecord; }
    /// The unit's conditions.
    game::ConditionRecord& ConditionRecord() { return _conditionRecord; }
    /// The unit's equipment.
    game::EquipmentRecord& EquipmentRecord() { return _equipmentRecord; }
    /// The unit's equipment.
    const game::EquipmentRecord& EquipmentRecord() const { return _equipmentRecord; }
    /// Whether the battle-start reaction has fired this battle.
    bool IsBattleStart() const { return _isBattleStart; }
    /// Cached monster row; null for the hero or an unknown code.
    const game::MonsterParams* MonsterParams() const;
    /// Whether this is the hero.
    bool IsHero() const { return _unitCategory == game::UnitCategory::Hero; }

    // Growth.
    /// Hero: {level, remainder, need}; monster: {level, 0}.
    std::vector<int> GetLevelStatus() const;
    /// Confirms the level from the experience; each new level adds 8 life.
    bool CheckLevelup();
    /// Adds experience earned in the battle.
    void AddGainExp(int exp) { _gainExp += exp; }
    /// Books the battle's experience.
    void ChangeExp();
    /// Total experience (hero) or the experience the monster is worth.
    int GetExp() const { return _exp; }
    /// Experience of the battle not yet booked.
    int GetGainExp() const { return _gainExp; }
    /// The stored level (monster level, or the hero level last confirmed).
    int GetLevel() const { return _level; }
    /// Maximum life (asks LifeUp for real).
    int GetMaxLP();
    /// A spec value (Str 0 to Luk 9) with permanent bonus and equipment.
    int GetSpec(int specNo) const;
    /// A spec value by code.
    int GetSpec(SpecCode spec) const { return GetSpec(static_cast<int>(spec)); }
    /// Average of Str, Mnd, Vit, Tgh, Dex, Con and Res.
    int GetSpecAvarage() const;
    /// Adds run spec points (quest rewards); numbers outside Str..Luk are ignored.
    void AddSpec(int specNo, int value) {
        if (specNo >= 0 && specNo < 10) _specs[specNo] += value;
    }
    /// The quantity a skill element's rate multiplies.
    int GetPower(PowerCode powerCode, bool isReal);
    /// Gold the unit is worth (random for monsters).
    int GetPrice() const;

    // Life and damage.
    int GetLP() const { return _lp; }
    /// Sets life directly.
    void SetLP(int lp) { _lp = lp; }
    /// Heals and returns the amount healed.
    int RecoveryHP(int value);
    /// Applies a hit through conditions and stances.
    DamageStatus SetDamage(int damage, bool isUnGuard);
    /// Sets a condition after resistances and immunities; returns the value set, 0 when resisted.
    int AddCondition(const std::string& id, int value);

    // Stances and points.
    int GetStance(StanceCode code) const { return _stance[static_cast<int>(code)]; }
    /// Sets a stance.
    void SetStance(StanceCode code, int value) { _stance[static_cast<int>(code)] = value; }
    /// Adds to a stance and returns the amount added.
    int AddStance(StanceCode code, int value);
    /// Multiplies a stance; guard stays while DisableGuard is active (returns 0 then).
    int DoubleStance(StanceCode code, int value);
    /// Current points of a pool.
    int GetPoint(PointCode code) const { return _point[static_cast<int>(code)]; }
    /// Maximum of a pool: SP 99, AP 2, MP 20.
    int GetMaxPoint(PointCode code) const;
    /// Adds points within 0 and the maximum.
    void AddPoint(PointCode code, int n);
    /// Pays points without a floor; material points also count for the turn.
    void DecresePoint(PointCode code, int n);

    // Battle phases.
    void InitDungeon();
    /// Battle set-up: piles, points and target.
    void InitBattle(int monsterNum);
    /// Fires the battle-start reaction once per battle.
    void StartBattle();
    /// Start or end of the unit's command phase.
    void SetCommand(CommandMode mode);
    /// Starts the hero's hand for the turn unless it already exists.
    void SetSkillCard();
    /// The monster's next command as a new card; null for the hero.
    SkillRecordPtr GetNextSkill(bool isReal);
    /// Advances the monster's command cycle.
    void SetNextSkill();
    /// The hero's target position.
    int GetTargetElement() const { return TargetNo; }
    /// "Defeated", "Sleeping" or empty when the unit can act.
    std::string GetIsActionable();
    /// After a won battle: boosts cleared, battle start forgotten.
    void FinishBattle();
    /// After a cleared dungeon: dungeon cards, counters and battle conditions dropped.
    void ClearDungeon();
    /// Stances to 0 and only dungeon conditions kept.
    void ResetCondition();

    // Bag.
    std::vector<SkillRecordPtr> GetItemList() const { return ItemList; }
    /// Bag slots: 1 plus one per sack.
    int GetMaxItemNum() const;
    /// The bag item at `no`, null past the end.
    SkillRecordPtr GetItem(int no) const;
    /// Puts an item in the bag unless it is full.
    bool AddItem(SkillRecordPtr item);
    /// Replaces the bag item at `no`.
    void SetItem(SkillRecordPtr item, int no);
    /// Removes the bag item at `no` when it exists.
    void DeleteItem(int no);

    // Views.
    /// World position for effects over the unit; the origin while it has no picture.
    engine::Vector3 GetEffectPosition();
    /// Shakes the hero's panel or a living monster's picture.
    void DamageShakeEffect();

    template <class V>
    void Fields(V& v) {
        v("_unitCode", _unitCode);
        v("_unitNumber", _unitNumber);
        v("_unitCategory", _unitCategory);
        v("_jobCode", _jobCode);
        v("_level", _level);
        v("_exp", _exp);
        v("_lp", _lp);
        v("_stance", _stance);
        v("_gainExp", _gainExp);
        v("_specs", _specs);
        v("_point", _point);
        v("_deckRecord", _deckRecord);
        v("_conditionRecord", _conditionRecord);
        v("_equipmentRecord", _equipmentRecord);
        v("ItemList", ItemList);
        v("AttackPhysicaNum", AttackPhysicaNum);
        v("ConsumptionSkillNum", ConsumptionSkillNum);
        v("DestSkillNum", DestSkillNum);
        v("MaterialNumInTurn", MaterialNumInTurn);
        v("TargetNo", TargetNo);
        v("LastAttackID", LastAttackID);
        v("_isBattleStart", _isBattleStart);
        v("SpriteObject", SpriteObject);
        v("SpriteController", SpriteController);
        v("StatusController", StatusController);
        v("PositionNo", PositionNo);
        v("SkillNo", SkillNo);
        v("RandomSkill", RandomSkill);
    }

    std::vector<SkillRecordPtr> ItemList;
    int AttackPhysicaNum = 0;
    int ConsumptionSkillNum = 0;
    int DestSkillNum = 0;
    int MaterialNumInTurn = 0;
    int TargetNo = 0;
    std::string LastAttackID;
    // What the scene shows this unit with; checked references, null once the scene has ended.
    /// The unit's picture in the battle scene (set by the scene).
    engine::ObjectRef<engine::GameObject> SpriteObject;
    /// The monster picture controller (set by the battle scene).
    engine::ObjectRef<engine::Component> SpriteController;
    /// The status panel controller (set by the scene).
    engine::ObjectRef<engine::Component> StatusController;
    int PositionNo = 0;
    int SkillNo = 0;
    std::string RandomSkill;

  private:
    int Condition(ConditionCode code) { return _conditionRecord.BootCondition(this, code, true); }

    std::string _unitCode;
    int _unitNumber = 0;
    game::UnitCategory _unitCategory = game::UnitCategory::Hero;
    game::JobCode _jobCode = game::JobCode::Blacksmith;
    int _level = 0;
    int _exp = 0;
    int _lp = 0;
    std::array<int, 3> _stance{};
    int _gainExp = 0;
    std::array<int, 10> _specs{};
    std::array<int, 3> _point{};
    game::DeckRecord _deckRecord;
    game::ConditionRecord _conditionRecord;
    game::EquipmentRecord _equipmentRecord;
    bool _isBattleStart = false;
    mutable const game::MonsterParams* _monsterParams = nullptr;
};

using UnitRecordPtr = std::shared_ptr<UnitRecord>;

}  // namespace game
