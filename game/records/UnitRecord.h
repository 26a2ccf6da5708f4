#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/data/GameCodes.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DeckRecord.h"
#include "game/records/EquipmentRecord.h"
#include "game/records/SkillRecord.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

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
    int UnitNumber() const { return _unitNumber; }
    std::string UnitID() const { return _unitCode + std::to_string(_unitNumber); }
    game::UnitCategory UnitCategory() const { return _unitCategory; }
    game::JobCode JobCode() const { return _jobCode; }
    game::DeckRecord& DeckRecord() { return _deckRecord; }
    game::ConditionRecord& ConditionRecord() { return _conditionRecord; }
    game::EquipmentRecord& EquipmentRecord() { return _equipmentRecord; }
    const game::EquipmentRecord& EquipmentRecord() const { return _equipmentRecord; }
    bool IsBattleStart() const { return _isBattleStart; }
    /// Cached monster row; null for the hero or an unknown code.
    const game::MonsterParams* MonsterParams() const;
    bool IsHero() const { return _unitCategory == game::UnitCategory::Hero; }

    // Growth.
    /// Hero: {level, remainder, need}; monster: {level, 0}.
    std::vector<int> GetLevelStatus() const;
    /// Confirms the level from the experience; each new level adds 8 life.
    bool CheckLevelup();
    void AddGainExp(int exp) { _gainExp += exp; }
    /// Books the battle's experience.
    void ChangeExp();
    int GetExp() const { return _exp; }
    int GetGainExp() const { return _gainExp; }
    int GetLevel() const { return _level; }
    /// Maximum life (asks LifeUp for real).
    int GetMaxLP();
    int GetSpec(int specNo) const;
    int GetSpec(SpecCode spec) const { return GetSpec(static_cast<int>(spec)); }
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
    void SetLP(int lp) { _lp = lp; }
    /// Heals and returns the amount healed.
    int RecoveryHP(int value);
    /// Applies a hit through conditions and stances.
    DamageStatus SetDamage(int damage, bool isUnGuard);
    /// Sets a condition after resistances and immunities; returns the value set, 0 when resisted.
    int AddCondition(const std::string& id, int value);

    // Stances and points.
    int GetStance(StanceCode code) const { return _stance[static_cast<int>(code)]; }
    void SetStance(StanceCode code, int value) { _stance[static_cast<int>(code)] = value; }
    int AddStance(StanceCode code, int value);
    /// Multiplies a stance; guard stays while DisableGuard is active (returns 0 then).
    int DoubleStance(StanceCode code, int value);
    int GetPoint(PointCode code) const { return _point[static_cast<int>(code)]; }
    int GetMaxPoint(PointCode code) const;
    void AddPoint(PointCode code, int n);
    /// Pays points without a floor; material points also count for the turn.
    void DecresePoint(PointCode code, int n);

    // Battle phases.
    void InitDungeon();
    void InitBattle(int monsterNum);
    /// Fires the battle-start reaction once per battle.
    void StartBattle();
    void SetCommand(CommandMode mode);
    /// Starts the hero's hand for the turn unless it already exists.
    void SetSkillCard();
    /// The monster's next command as a new card; null for the hero.
    SkillRecordPtr GetNextSkill(bool isReal);
    void SetNextSkill();
    int GetTargetElement() const { return TargetNo; }
    /// "Defeated", "Sleeping" or empty when the unit can act.
    std::string GetIsActionable();
    void FinishBattle();
    void ClearDungeon();
    void ResetCondition();

    // Bag.
    std::vector<SkillRecordPtr> GetItemList() const { return ItemList; }
    int GetMaxItemNum() const;
    SkillRecordPtr GetItem(int no) const;
    bool AddItem(SkillRecordPtr item);
    void SetItem(SkillRecordPtr item, int no);
    void DeleteItem(int no);

    // Views.
    engine::Vector3 GetEffectPosition();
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
    /// The unit's picture in the battle scene (set by the scene).
    engine::GameObject* SpriteObject = nullptr;
    /// The monster picture controller (set by the battle scene).
    engine::Component* SpriteController = nullptr;
    /// The status panel controller (set by the scene).
    engine::Component* StatusController = nullptr;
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
