/*
 * Works out a combatant's level, life, specs and powers and carries it through hits, conditions
 * and command phases, for hero and monsters alike. Most numbers are derived on demand: the hero's
 * from total experience, run points, the play record and equipment, a monster's from its table
 * row, stored level and the difficulty. Conditions are asked through the condition record, while
 * deaths, battle starts and command ends leave through RecordHooks, where an unset hook is
 * skipped. Experience won gathers in _gainExp and counts toward the level only after ChangeExp
 * books it, so CheckLevelup belongs after that call.
 */
#include "game/records/UnitRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/records/GameRules.h"
#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/records/PlayRecord.h"
#include "game/data/ConditionData.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/NamedContent.h"
#include "game/data/SkillData.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"

namespace game {

namespace {

// Without a game record the difficulty is 0, which adds no monster life and reaches none of the
// thresholds in GetPower.
int Difficulty() {
    auto* record = RunContext::GameRecord();
    return record ? record->SelectDifficulty : 0;
}

int CeilFloat(float value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace

UnitRecord::UnitRecord(game::JobCode jobCode, int unitNumber)
    : _unitCode("Hero"),
      _unitNumber(unitNumber),
      _unitCategory(game::UnitCategory::Hero),
      _jobCode(jobCode),
      _level(1) {
    // Has to run before any card is added, because it replaces the deck record with an empty one.
    Init();
    auto* data = RunContext::Data();
    if (data && RunContext::Debug().FullSkill()) {
        auto heroSkills = data->SkillData.GetHeroSkillParams();
        // Draws with replacement, so a skill may appear several times. The loop ends only because
        // AddSkillList makes SkillList grow toward MAX_DECK.
        while (!heroSkills.empty() &&
               static_cast<int>(_deckRecord.SkillList.size()) < GameRules::MAX_DECK) {
            const auto* row = heroSkills[engine::Random::Range(0, static_cast<int32_t>(heroSkills.size()))];
            _deckRecord.AddSkillList(DeckRecord::DeckType::Normal,
                                     std::make_shared<SkillRecord>(row->ID, 1, 0, 0), 1, false);
        }
    } else if (data) {
        if (const auto* job = data->JobData.GetJobParams(jobCode))
            for (const auto& id : job->Skills)
                _deckRecord.AddSkillList(DeckRecord::DeckType::Normal,
                                         std::make_shared<SkillRecord>(id, 1, 0, 0), 1, false);
    }
    // Set after Init, so the starting life was worked out with 0 experience. _level also stays 1
    // until CheckLevelup compares it with this total.
    _exp = RunContext::Debug().HeroEXP();
}

UnitRecord::UnitRecord(std::string unitCode, int unitNumber, int level, int positionNo)
    : PositionNo(positionNo),
      _unitCode(std::move(unitCode)),
      _unitNumber(unitNumber),
      _unitCategory(game::UnitCategory::Enemy),
      _level(level) {
    const auto* row = MonsterParams();
    if (row) _jobCode = row->JobCode;
    int vitalRate = row ? row->VitalRate : 100;
    // The monster's worth grows with its life rate and rounds up: a rate of 150 at level 3 gives
    // 4.5, stored as 5. SetDamage hands this amount to the hero on defeat.
    _exp = CeilFloat(static_cast<float>(vitalRate) * 0.01f * static_cast<float>(level));
    Init();
    if (!row) return;
    // Persona conditions come after Init, which would otherwise wipe them. Ids absent from the
    // condition table are filtered out here, so AddCondition logs no warning for them.
    if (auto* data = RunContext::Data())
        for (const auto& id : row->Personas())
            if (data->ConditionData.GetConditionParams(id)) AddCondition(id, level);
    // Only the starting slot is random; SetNextSkill walks on from there in table order.
    if (row->IsRandomSkillOrder && !row->Skills.empty())
        SkillNo = engine::Random::Range(0, static_cast<int32_t>(row->Skills.size()));
}

void UnitRecord::Init() {
    _specs.fill(0);
    _deckRecord = game::DeckRecord();
    _conditionRecord = game::ConditionRecord();
    _equipmentRecord = game::EquipmentRecord(_unitCategory);
    ItemList.clear();
    // Comes last because GetMaxLP reads the specs, conditions and equipment reset above. Level,
    // experience, stances and points are not touched by Init.
    _lp = GetMaxLP();
}

// The row is looked up on first use and the pointer kept. A failed lookup leaves it null and is
// tried again on the next call. Fields does not list the pointer, so it is not part of the saved
// data.
const game::MonsterParams* UnitRecord::MonsterParams() const {
    if (!_monsterParams && _unitCategory == game::UnitCategory::Enemy) {
        if (auto* data = RunContext::Data()) _monsterParams = data->MonsterData.GetMonsterParams(_unitCode);
    }
    return _monsterParams;
}

// The hero's level is found by paying for one level after another out of the total experience.
// Were the two rates 10 and 1.5, level 2 would cost 10 and level 3 would cost 2 * 10 + 15 = 35, so
// 50 experience gives {3, 5, 83}. Each need must stay above 0 or the loop would not end. Index 2
// exists for the hero only.
std::vector<int> UnitRecord::GetLevelStatus() const {
    if (!IsHero()) return {_level, 0};
    auto need = [](int lv, int pre) {
        return lv * GameRules::LEVELUP_EXPRATE1 +
               CeilFloat(static_cast<float>(pre) * GameRules::LEVELUP_EXPRATE2);
    };
    int lv = 1;
    int pre = 0;
    int exp = std::max(0, _exp);  // a damaged save may hold less than nothing
    for (int n = need(lv, pre); exp >= n; n = need(lv, pre)) {
        exp -= n;
        pre = n;
        lv += 1;
    }
    return {lv, exp, need(lv, pre)};
}

// Compares the derived level with the last confirmed one, so several levels can be gained at once:
// two levels add 16 life. A second call finds no difference and returns false, as does a call on a
// monster.
bool UnitRecord::CheckLevelup() {
    int level = GetLevelStatus()[0];
    int rise = level - _level;
    _level = level;
    if (rise > 0) {
        _lp += 8 * rise;
        return true;
    }
    return false;
}

void UnitRecord::ChangeExp() {
    _exp += _gainExp;
    // Clearing the gain keeps a repeated call from booking the same battle twice.
    _gainExp = 0;
}

int UnitRecord::GetMaxLP() {
    int level = GetLevelStatus()[0];
    if (IsHero()) {
        // Returns before LifeUp is asked, so the condition is not consulted under this debug
        // setting.
        if (RunContext::Debug().HeroSuperTough()) return 99999;
        int lifeUp = Condition(ConditionCode::LifeUp);
        return lifeUp + level * GameRules::LEVEL_MAXHP_HERO +
               GetSpec(SpecCode::Vit) * GameRules::SPEC_MAXHP + GameRules::BASE_MAXHP_HERO;
    }
    const auto* row = MonsterParams();
    int rate = row ? row->VitalRate : 100;
    static constexpr int DIFFICULTY_VITAL[] = {0, 20, 50, 100};
    int difficulty = Difficulty();
    // The difficulty adds percentage points to the rate rather than multiplying it: a rate of 100
    // becomes 150 at difficulty 2. Values outside 1 to 3 add nothing and never index the table.
    if (difficulty >= 1 && difficulty <= 3) rate += DIFFICULTY_VITAL[difficulty];
    int lifeUp = Condition(ConditionCode::LifeUp);
    // Only the rated part is scaled and rounded up; LifeUp is added afterwards as a flat amount.
    return lifeUp + CeilFloat(static_cast<float>(rate) * 0.01f *
                              static_cast<float>(level * GameRules::LEVEL_MAXHP_MONSTER +
                                                 GameRules::BASE_MAXHP_MONSTER));
}

int UnitRecord::GetSpec(int specNo) const {
    // SpecCode None (and any number past Luk) has no value.
    if (specNo < 0 || specNo >= 10) return 0;
    // The level contributes one point per level above the first, so a level 1 unit without bonuses
    // has 0. At level 5 with 3 run points the base is 5 + 3 - 1 = 7.
    int base = GetLevelStatus()[0] + _specs[specNo] - 1;
    if (IsHero()) {
        if (auto* play = RunContext::PlayRecord()) base += play->GetSpec(specNo).Spec;
    }
    // This rate is already a fraction, unlike GetEquipmentRate, whose callers multiply by 0.01. A
    // rate of 0.5 on a base of 7 gives 10.5, rounded up to 11.
    float rate = _equipmentRecord.GetEquipmentSpecRate(static_cast<SpecCode>(specNo));
    return CeilFloat((1.0f + rate) * static_cast<float>(base));
}

int UnitRecord::GetSpecAvarage() const {
    int sum = GetSpec(SpecCode::Str) + GetSpec(SpecCode::Mnd) + GetSpec(SpecCode::Vit) +
              GetSpec(SpecCode::Tgh) + GetSpec(SpecCode::Dex) + GetSpec(SpecCode::Con) +
              GetSpec(SpecCode::Res);
    // Integer division drops the remainder, so a sum of 20 gives 2.
    return sum / 7;
}

// Monsters have no spec-based powers: attacks scale the level by the row's attack rate, the two
// condition powers grow with the difficulty, and other codes, LP and the point pools included,
// give the plain level. The hero's codes map to specs, life, stances, points, gold or condition
// counts, and unmatched ones give 0.
int UnitRecord::GetPower(PowerCode powerCode, bool isReal) {
    if (powerCode == PowerCode::None) return 0;
    int level = GetLevelStatus()[0];
    if (!IsHero()) {
        const auto* row = MonsterParams();
        switch (powerCode) {
            case PowerCode::Physical:
            case PowerCode::Chemical:
                return CeilFloat(static_cast<float>(row ? row->AttackRate : 100) * 0.01f *
                                 static_cast<float>(level));
            case PowerCode::ConditionToTeam:
                // Raised from difficulty 3, while the power against enemies below is already
                // raised from difficulty 2. At level 3 the raised value is 4.5, rounded up to 5.
                return Difficulty() >= 3 ? CeilFloat(1.5f * static_cast<float>(level)) : level;
            case PowerCode::ConditionToEnemy:
                return Difficulty() >= 2 ? CeilFloat(1.5f * static_cast<float>(level)) : level;
            default:
                return level;
        }
    }
    switch (powerCode) {
        case PowerCode::Physical:
        case PowerCode::Chemical:
            return GetSpec(SpecCode::Str);
        case PowerCode::Guard:
            return GetSpec(SpecCode::Tgh);
        case PowerCode::Charge:
            return GetSpecAvarage();
        case PowerCode::Recovery:
            return GetSpec(SpecCode::Mnd);
        case PowerCode::ConditionToTeam:
            return GetSpec(SpecCode::Dex);
        case PowerCode::ConditionToEnemy:
            return GetSpec(SpecCode::Con);
        case PowerCode::LV:
            return level;
        case PowerCode::LP:
            return _lp;
        case PowerCode::DamagedLP:
            return GetMaxLP() - _lp;
        case PowerCode::MaxLP:
            return GetMaxLP();
        case PowerCode::GP:
            return GetStance(StanceCode::Guard);
        case PowerCode::HP:
            return GetStance(StanceCode::Hide);
        case PowerCode::CP:
            return GetStance(StanceCode::Charge);
        case PowerCode::SP:
            return GetPoint(PointCode::SkillPoint);
        case PowerCode::AP:
            return GetPoint(PointCode::ArrowPoint);
        case PowerCode::MP:
            return GetPoint(PointCode::MaterialPoint);
        case PowerCode::GOLD: {
            auto* team = RunContext::TeamRecord();
            return team ? team->GetMoney() : 0;
        }
        case PowerCode::GoodConditionCount:
            return _conditionRecord.GetCountCondition(ConditionCategory::Good);
        case PowerCode::BadConditionCount:
            return _conditionRecord.GetCountCondition(ConditionCategory::Bad);
        default:
            return 0;
    }
}

// Draws anew on each call, so a caller that both shows and pays the amount must keep the result. A
// row count of 2 pays three times the draw; a missing row counts as 0 and pays five times.
int UnitRecord::GetPrice() const {
    if (IsHero()) return 0;
    const auto* row = MonsterParams();
    int count = row ? row->Count : 0;
    return (5 - count) * engine::Random::Range(GameRules::MIN_GAINGOLD, GameRules::MAX_GAINGOLD);
}

// The Drag percentage applies first, then the flat RecoveryUp bonus, and the missing life caps the
// sum. Healing 5 with a Drag rate of 50 and RecoveryUp 3 gives 8 + 3 = 11, but a unit missing 9
// life gets 9.
int UnitRecord::RecoveryHP(int value) {
    if (_equipmentRecord.IsEquipment(EquipmentCode::Drag)) {
        float rate = static_cast<float>(_equipmentRecord.GetEquipmentRate(EquipmentCode::Drag)) * 0.01f;
        value = CeilFloat((1.0f + rate) * static_cast<float>(value));
    }
    value += Condition(ConditionCode::RecoveryUp);
    int room = GetMaxLP() - _lp;
    if (value > room) value = room;
    _lp += value;
    return value;
}

// The order of reductions matters: flat increase, halving rounded up, flat decrease, then Guard,
// then Hide. A hit of 10 with DamagedUp 3, the half condition and DamagedDown 2 goes 13, 7, 5; a
// Guard of 3 leaves 2, and with no Hide 2 reaches life.
UnitRecord::DamageStatus UnitRecord::SetDamage(int damage, bool isUnGuard) {
    DamageStatus result;
    // A unit already at 0 life ignores further hits, so its defeat rewards and Death reaction are
    // not triggered again.
    if (_lp <= 0) return result;
    damage += Condition(ConditionCode::DamagedUp);
    if (Condition(ConditionCode::DamagedHalf) > 0) damage = CeilFloat(static_cast<float>(damage) * 0.5f);
    // Asked on every hit, a negative one included, so a condition that wears on use wears here too.
    int down = Condition(ConditionCode::DamagedDown);
    // The negative case is split off because std::clamp requires its lower bound not to exceed the
    // upper. The upper bound also keeps a negative DamagedDown from increasing the hit.
    int a = damage < 0 ? 0 : std::clamp(damage - down, 0, damage);
    if (!isUnGuard) {
        int& guard = _stance[static_cast<int>(StanceCode::Guard)];
        if (guard < a) {
            a -= guard;
            guard = 0;
        } else {
            guard -= a;
            a = 0;
        }
        // Hide takes what Guard let through. When Guard has absorbed everything, the remainder is
        // 0 and the else branch still reports a perfect guard, even with a Hide of 0.
        int& hide = _stance[static_cast<int>(StanceCode::Hide)];
        if (hide < a) {
            a -= hide;
            hide = 0;
        } else {
            hide -= a;
            a = 0;
            result.IsPerfectGuard = true;
        }
    }
    const auto& cheat = RunContext::Debug();
    // The no-damage settings apply only after the stances have been spent, so Guard and Hide still
    // shrink while life stays as it was.
    if (IsHero() ? cheat.HeroNodamage() : cheat.EnemyNodamage()) return result;
    if (Condition(ConditionCode::DamagedToTimerBomb) > 0) {
        // The hit is turned into a condition value instead of lost life, so the returned Damage
        // stays 0.
        AddCondition(std::string(NamedContent::TimerBombCondition), a);
    } else {
        result.Damage = a;
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow.
        _lp = std::clamp(_lp - a, 0, std::max(0, GetMaxLP()));
    }
    if (_lp > 0) return result;
    // Asked only once life has reached 0, so surviving hits do not use it. The revival goes
    // through RecoveryHP and therefore gains from Drag and RecoveryUp.
    int resuscitation = Condition(ConditionCode::Resuscitation);
    if (resuscitation > 0) {
        RecoveryHP(resuscitation);
    } else if (!IsHero()) {
        // Goes to the hero's pending gain, not to the total; ChangeExp books it later.
        if (auto* hero = RunContext::HeroRecord()) hero->AddGainExp(_exp);
        if (auto& hook = RecordHooks::Get().MonsterDefeated) hook(*this);
    } else if (auto& lost = RecordHooks::Get().HeroLost) {
        lost();
    }
    // Reached after each outcome above, a revival included, so a Death reaction may run on a unit
    // that is alive again.
    if (auto& hook = RecordHooks::Get().SetBootSkill) hook(this, nullptr, SkillActionCode::Death);
    return result;
}

// Checks run from refusal to adjustment: bad conditions meet the hero's resistance, the disabling
// conditions and the Raincoat chance, then the poison and critical equipment rules apply. The
// condition record changes only after all of them have passed.
int UnitRecord::AddCondition(const std::string& id, int value) {
    auto* data = RunContext::Data();
    const auto* row = data ? data->ConditionData.GetConditionParams(id) : nullptr;
    if (!row) {
        engine::Debug::LogWarning("Condition " + id + " is not in the condition table; not set.");
        return 0;
    }
    if (row->Category == ConditionCategory::Bad) {
        if (IsHero() && !row->UnResist())
            value = std::max(0, value - _specs[static_cast<int>(SpecCode::Res)] - GetSpec(SpecCode::Res));
        // The song variant is asked only when the first one is inactive, because the test stops at
        // the first success.
        if (Condition(ConditionCode::Disable_BadCondition) > 0 ||
            Condition(ConditionCode::Disable_BadCondition_Song) > 0)
            return 0;
        int r = engine::Random::Range(0, 100);
        // The draw runs from 0 to 99, so a rate of 30 blocks the values 0 to 29, or 30 in 100, and
        // a rate of 0 never blocks.
        if (r < _equipmentRecord.GetEquipmentRate(EquipmentCode::Raincoat)) return 0;
    }
    if (id == NamedContent::PoisonCondition && _equipmentRecord.IsEquipment(EquipmentCode::NonPoison)) return 0;
    if (id == NamedContent::CriticalCondition) {
        float rate = static_cast<float>(_equipmentRecord.GetEquipmentRate(EquipmentCode::Stone)) * 0.01f;
        // Stone strengthens the value by its percentage, rounded up: 3 with a rate of 50 becomes
        // 5.
        value = CeilFloat((1.0f + rate) * static_cast<float>(value));
    }
    // A new song replaces the current one. The removal has to precede SetCondition, or it would
    // take the new song away as well.
    if (row->Category == ConditionCategory::Song)
        _conditionRecord.RemoveConditionCategory(ConditionCategory::Song);
    _conditionRecord.SetCondition(id, value);
    return value;
}

// Applies no floor or ceiling. The result is the change passed in, whereas DoubleStance returns
// the new total.
int UnitRecord::AddStance(StanceCode code, int value) {
    _stance[static_cast<int>(code)] += value;
    return value;
}

// The value is the factor, not a fixed doubling: a stance of 6 with 3 becomes 18.
int UnitRecord::DoubleStance(StanceCode code, int value) {
    if (code == StanceCode::Guard && Condition(ConditionCode::DisableGuard) > 0) return 0;
    int& stance = _stance[static_cast<int>(code)];
    // Doubling again and again must saturate, not wrap around into a negative stance.
    int64_t product = static_cast<int64_t>(stance) * value;
    stance = static_cast<int>(std::clamp<int64_t>(product, INT32_MIN, INT32_MAX));
    return stance;
}

// For arrows and materials the maximum is the same constant the pool starts with; skill points
// start at 5 but may be raised to 99.
int UnitRecord::GetMaxPoint(PointCode code) const {
    switch (code) {
        case PointCode::ArrowPoint:
            return BASE_ARROWPOINT;
        case PointCode::MaterialPoint:
            return BASE_MATERIALPOINT;
        default:
            return MAX_SKILLPOINT;
    }
}

void UnitRecord::AddPoint(PointCode code, int n) {
    int& point = _point[static_cast<int>(code)];
    // The sum is forced into range, so a pool left negative by DecresePoint does not carry its
    // debt: -2 plus 1 gives 0, not -1.
    point = std::min(GetMaxPoint(code), std::max(0, point + n));
}

// Callers must compare the cost with GetPoint beforehand, since the pool may drop below 0 here.
// The turn's material count starts over in the Before phase of SetCommand.
void UnitRecord::DecresePoint(PointCode code, int n) {
    _point[static_cast<int>(code)] -= n;
    if (code == PointCode::MaterialPoint) MaterialNumInTurn += n;
}

// Materials are refilled here and not in InitBattle, so those spent in one battle stay spent in
// the next.
void UnitRecord::InitDungeon() {
    _point[static_cast<int>(PointCode::MaterialPoint)] = BASE_MATERIALPOINT;
}

void UnitRecord::InitBattle(int monsterNum) {
    // Experience not yet booked by ChangeExp is lost at this point.
    _gainExp = 0;
    _deckRecord.InitBattle();
    _point[static_cast<int>(PointCode::SkillPoint)] = BASE_SKILLPOINT;
    _point[static_cast<int>(PointCode::ArrowPoint)] = BASE_ARROWPOINT;
    TargetNo = monsterNum == 1 ? 1 : 0;
    LastAttackID.clear();
}

void UnitRecord::StartBattle() {
    if (_isBattleStart) return;
    // Set before the hook runs, so a reaction that reaches StartBattle again cannot fire it twice.
    // FinishBattle clears the flag for the next battle.
    _isBattleStart = true;
    if (auto& hook = RecordHooks::Get().SetBootSkill) hook(this, nullptr, SkillActionCode::BattleStart);
}

// Before prepares the turn: hand size, turn counters and guard. After lets the CommandEnd
// reactions run and refills the skill points. Each phase counts down its own group of conditions
// at a fixed place in the sequence.
void UnitRecord::SetCommand(CommandMode mode) {
    if (mode == CommandMode::Before) {
        int dealDown = Condition(ConditionCode::DealDown);
        // The inner min keeps a negative DealDown from enlarging the hand, the outer max stops at
        // 0. A DealDown of 2 deals 3 cards.
        _deckRecord.DealNum = std::max(0, std::min(BASE_DEALNUM, BASE_DEALNUM - dealDown));
        DestSkillNum = 0;
        MaterialNumInTurn = 0;
        int& guard = _stance[static_cast<int>(StanceCode::Guard)];
        if (Condition(ConditionCode::KeepGuard) <= 0)
            guard = _jobCode == game::JobCode::Carpenter ? guard / 2 : 0;
        // Counted down last, so DealDown and KeepGuard still take effect in the phase in which
        // they run out.
        _conditionRecord.DecreaseCondition(DicreaseCode::Before, "");
    } else if (mode == CommandMode::After) {
        // Runs before the countdown and the refill, so reactions still see the turn's conditions
        // and unspent skill points.
        if (auto& hook = RecordHooks::Get().SetBootSkill) hook(this, nullptr, SkillActionCode::CommandEnd);
        _conditionRecord.DecreaseCondition(DicreaseCode::After, "");
        _point[static_cast<int>(PointCode::SkillPoint)] = BASE_SKILLPOINT;
    }
}

void UnitRecord::SetSkillCard() {
    // Repeated calls within a turn stop here; otherwise the Before phase would cut the guard and
    // count down conditions again.
    if (_deckRecord.IsDeal) return;
    SetCommand(CommandMode::Before);
    // The hand is empty here unless the run was saved inside an end of turn; file what is left rather
    // than drop it, so no card leaves the battle by a reload.
    if (!_deckRecord.DealCards.empty()) _deckRecord.DestDealCards();
    _deckRecord.IsDeal = true;
}

// Builds a fresh card from the current slot without advancing it; SetNextSkill does that. Changes
// made to the returned card are therefore not seen by the next call.
SkillRecordPtr UnitRecord::GetNextSkill(bool isReal) {
    if (IsHero()) return nullptr;
    const auto* row = MonsterParams();
    if (!row || row->Skills.empty()) return nullptr;
    // A stored slot outside the row's list falls back to the first skill instead of reading past
    // the end.
    int slot = (SkillNo >= 0 && SkillNo < static_cast<int>(row->Skills.size())) ? SkillNo : 0;
    std::string id;
    if (row->Skills[slot] == "Random") {
        // The draw is kept in RandomSkill, so a preview and the real use name the same skill until
        // the field is emptied.
        if (RandomSkill.empty()) {
            auto* data = RunContext::Data();
            const auto& pool = data->SkillData.MonsterSkillList;
            if (!pool.empty())
                RandomSkill = pool[engine::Random::Range(0, static_cast<int32_t>(pool.size()))].ID;
        }
        id = RandomSkill;
    } else {
        // While DisableSkill is active the first skill in the row stands in for the chosen one.
        // Random slots do not pass through this check.
        id = _conditionRecord.BootCondition(this, ConditionCode::DisableSkill, isReal) > 0
                 ? row->Skills[0]
                 : row->Skills[slot];
    }
    return std::make_shared<SkillRecord>(id, 1, 0, 0);
}

void UnitRecord::SetNextSkill() {
    const auto* row = MonsterParams();
    int count = row ? static_cast<int>(row->Skills.size()) : 0;
    SkillNo += 1;
    // Wraps to the start, so three skills run 0, 1, 2, 0. A missing row gives a count of 0 and
    // keeps the slot at 0.
    if (SkillNo >= count) SkillNo = 0;
}

std::string UnitRecord::GetIsActionable() {
    // Tested first, so a defeated unit does not ask DisableAction and use it up.
    if (_lp <= 0) return "Defeated";
    if (Condition(ConditionCode::DisableAction) > 0) return "Sleeping";
    return "";
}

// Stances and conditions are not reset here; ResetCondition does that, for instance through
// ClearDungeon.
void UnitRecord::FinishBattle() {
    _deckRecord.FinishBattle();
    _isBattleStart = false;
}

void UnitRecord::ClearDungeon() {
    _deckRecord.ClearDungeon();
    ConsumptionSkillNum = 0;
    ResetCondition();
}

void UnitRecord::ResetCondition() {
    _stance.fill(0);
    ConsumptionSkillNum = 0;
    _conditionRecord.ResetDungeonCondition();
}

int UnitRecord::GetMaxItemNum() const {
    return 1 + (_equipmentRecord.IsEquipment(EquipmentCode::Sack) ? 1 : 0) +
           (_equipmentRecord.IsEquipment(EquipmentCode::Sack2) ? 1 : 0);
}

SkillRecordPtr UnitRecord::GetItem(int no) const {
    if (no < 0 || no >= static_cast<int>(ItemList.size())) return nullptr;
    return ItemList[no];
}

// Returns false and leaves the bag unchanged when full, so the caller must deal with the item
// itself. Sizes above the limit count as full too, as after a sack is taken off.
bool UnitRecord::AddItem(SkillRecordPtr item) {
    if (static_cast<int>(ItemList.size()) >= GetMaxItemNum()) return false;
    ItemList.push_back(std::move(item));
    return true;
}

// Replaces existing entries only; a position past the end is ignored and does not grow the bag.
void UnitRecord::SetItem(SkillRecordPtr item, int no) {
    if (no < 0 || no >= static_cast<int>(ItemList.size())) return;
    ItemList[no] = std::move(item);
}

void UnitRecord::DeleteItem(int no) {
    if (no < 0 || no >= static_cast<int>(ItemList.size())) return;
    // Later items move down by one, so positions a caller noted before the removal no longer
    // match.
    ItemList.erase(ItemList.begin() + no);
}

engine::Vector3 UnitRecord::GetEffectPosition() {
    engine::GameObject* picture = SpriteObject.Get();
    if (!picture) return {};
    engine::Vector3 position = picture->transform().position();
    if (!IsHero()) {
        // Monsters are raised by half their picture height, as the hook reports it; the hero, or a
        // scene without the hook, uses the plain picture position.
        if (auto& height = RecordHooks::Get().PictureHeight) position.y += height(*this) * 0.5f;
    }
    return position;
}

void UnitRecord::DamageShakeEffect() {
    // A defeated monster is skipped, but the hero's shake still plays at 0 life.
    if (!IsHero() && _lp <= 0) return;
    if (auto& hook = RecordHooks::Get().DamageShake) hook(*this);
}

}  // namespace game
