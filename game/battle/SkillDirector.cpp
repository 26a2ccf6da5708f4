/*
 * Queues skill requests and resolves them one at a time. Update takes the front request when
 * nothing is resolving and the timer has run out, and starts ActionSkill, which checks and takes
 * the costs, then picks targets, computes the power and applies the effect for each repetition of
 * each element. Events raised meanwhile reach SetBootSkill, which queues the reactions of
 * statuses, equipment and job behind the requests already waiting. The flag isBooting holds the
 * queue, so each way out of ActionSkill has to clear it. The pointer _raising tells new reactions
 * which request they belong to.
 */
#include "game/battle/SkillDirector.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/SkillEffects.h"
#include "game/battle/SkillMath.h"
#include "game/battle/SkillRequestContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobReaction.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"
#include "game/records/TeamRecord.h"

namespace game {

SkillDirector* SkillDirector::Instance = nullptr;

namespace {

// The pump compares a float countdown with 0; accumulated frame steps leave a few ulps behind.
constexpr float TIMER_EPSILON = 1e-5f;

const Color WHITE{1, 1, 1, 1};

// What a job's reaction needs beyond its event (the events themselves are in JobReaction).
bool MeetsJobRequirement(UnitRecord& user) {
    switch (user.JobCode()) {
        case JobCode::Lumberjack:
            return user.GetLP() <= user.GetMaxLP() / 2;
        case JobCode::Chemist:
            return user.MaterialNumInTurn == 0;
        case JobCode::Doctor:
            return user.DestSkillNum > 0;
        default:
            return true;
    }
}

bool IsAttackCategory(CategoryCode c) {
    return c == CategoryCode::AttackPhysical || c == CategoryCode::AttackRange ||
           c == CategoryCode::AttackChemical;
}

int LivingCount(const std::optional<SkillDirector::UnitList>& list) {
    if (!list) return 0;
    return static_cast<int>(
        std::count_if(list->begin(), list->end(), [](UnitRecord* u) { return u && u->GetLP() > 0; }));
}

SkillDirector::UnitList Living(const std::optional<SkillDirector::UnitList>& list) {
    SkillDirector::UnitList out;
    if (!list) return out;
    // Null entries and fallen units are left out, and the field order is kept.
    for (UnitRecord* u : *list)
        if (u && u->GetLP() > 0) out.push_back(u);
    return out;
}

UnitRecord* PickOne(const SkillDirector::UnitList& list) {
    if (list.empty()) return nullptr;
    // This relies on Range leaving out its upper bound, since an index equal to the size would be
    // past the end.
    return list[engine::Random::Range(0, static_cast<int32_t>(list.size()))];
}

UnitRecord* FieldHero() {
    return RunContext::HeroRecord();
}

// The field's monsters, or nothing when no battle is laid out.
std::optional<SkillDirector::UnitList> FieldMonsters() {
    DungeonRecord* dungeon = RunContext::DungeonRecord();
    // An empty monster list counts as no battle, which SelectTargets turns into a refusal for
    // skills aimed at enemies.
    if (!dungeon || dungeon->Monsters.empty()) return std::nullopt;
    SkillDirector::UnitList list;
    list.reserve(dungeon->Monsters.size());
    // The pointers are borrowed from the dungeon record, and fallen monsters stay in the list, so
    // an index here matches the monster's place in the record.
    for (const auto& m : dungeon->Monsters) list.push_back(m.get());
    return list;
}

}  // namespace

void SkillDirector::Awake() {
    Instance = this;
    InstallHooks();
}

void SkillDirector::OnDisable() {
    // Deactivating the object ends the running routine, so its request is over; a component switched
    // off keeps its routine, and the request still resolving must hold the queue until it ends.
    if (!IsRoutineRunning(_resolvingRoutine)) isBooting = false;
}

void SkillDirector::OnDestroy() {
    // When a newer director has taken over, the hooks serve that one and must be left alone.
    if (Instance != this) return;
    Instance = nullptr;
    RecordHooks& hooks = RecordHooks::Get();
    // The power formula needs no engine and stays for previews in any scene.
    hooks.SetBootSkill = nullptr;
    hooks.UseSkill = nullptr;
    hooks.ShowEffect = nullptr;
}

void SkillDirector::InstallFormulas() {
    RecordHooks::Get().GetSkillPower = [](UnitRecord* user, const SkillElement& element,
                                          const SkillRecord& record, bool isReal) {
        return user ? GetSkillPower(*user, &element, record, isReal) : 0;
    };
}

namespace {
// Card faces and descriptions preview powers before any scene has a skill engine.
const bool FORMULAS_INSTALLED = (SkillDirector::InstallFormulas(), true);
}  // namespace

void SkillDirector::InstallHooks() {
    // The records raise events and ask for powers through these; they always reach the current engine.
    InstallFormulas();
    RecordHooks& hooks = RecordHooks::Get();
    hooks.SetBootSkill = [](UnitRecord* user, UnitRecord* target, SkillActionCode action) {
        if (Instance) Instance->SetBootSkill(user, target, action);
    };
    hooks.UseSkill = [](std::shared_ptr<SkillRecord> record, UnitRecord* user) {
        // A request made through this hook has no target and no callback; its elements find their
        // own targets.
        if (Instance)
            Instance->SetSkill(SkillStatus(std::move(record), BootCode::Use, user, nullptr, nullptr));
    };
    hooks.ShowEffect = [](const std::string& prefabId, engine::Vector3 position) {
        if (Instance) Instance->ShowEffectPrefab(prefabId, position);
    };
}

void SkillDirector::SetSkill(SkillStatus skillStatus) {
    SkillStatuses.push_back(std::move(skillStatus));
}

void SkillDirector::Update() {
    if (!isBooting && effectTimer <= TIMER_EPSILON && !SkillStatuses.empty()) {
        // The flag goes up before the routine starts, so a routine that ends within StartRoutine
        // can lower it without being overruled here.
        isBooting = true;
        // The request leaves the queue before it is resolved, because resolving it can append
        // reactions to the same queue.
        SkillStatus request = std::move(SkillStatuses.front());
        SkillStatuses.pop_front();
        effectTimer = SKILLACTION_INTERVAL;
        _resolvingRoutine = StartRoutine(ActionSkill(std::move(request)));
        return;
    }
    // The timer also runs down while a request is resolving, so the interval counts from the start
    // of a request, and one that takes longer adds no further pause.
    effectTimer = std::max(0.0f, effectTimer - engine::Time::deltaTime());
}

// Compares addresses and never reads through the given pointer, so it can be asked about a monster
// that has already been removed. Callers depend on this and ask here before they touch the unit.
bool SkillDirector::IsOnField(const UnitRecord* unit) {
    if (!unit) return false;
    if (FieldHero() == unit) return true;
    if (auto monsters = FieldMonsters())
        for (UnitRecord* m : *monsters)
            if (m == unit) return true;
    return false;
}

std::optional<SkillDirector::UnitList> SkillDirector::GetTeamRecords(UnitCategory unitCategory) {
    if (unitCategory == UnitCategory::Hero) {
        UnitList list;
        if (UnitRecord* hero = FieldHero()) list.push_back(hero);
        return list;
    }
    // No value means that no battle is laid out, while the hero's side above is always a list, at
    // worst an empty one.
    return FieldMonsters();
}

std::optional<SkillDirector::UnitList> SkillDirector::GetEnemyRecords(UnitCategory unitCategory) {
    // For a monster the enemy list holds at most the hero, so its Enemy target needs no aim.
    if (unitCategory == UnitCategory::Hero) return FieldMonsters();
    UnitList list;
    if (UnitRecord* hero = FieldHero()) list.push_back(hero);
    return list;
}

void SkillDirector::ShowEffectPrefab(const std::string& effectPrefab, const engine::Vector3& position,
                                     int effectNum, const Color& color) {
    // The position is flattened to z 0, and without a plugged-in view the call does nothing.
    if (effectPrefab.empty() || !HeroStatus) return;
    HeroStatus->ShowEffect(effectPrefab, engine::Vector3(position.x, position.y, 0), effectNum, color);
}

void SkillDirector::ShowEffectPrefab(const std::string& effectPrefab, const engine::Vector3& position) {
    ShowEffectPrefab(effectPrefab, position, 0, WHITE);
}

// ActionSkill calls this with isReal false to test whether the cost can be paid and with true when
// it is paid. A cost of 4 under CostMinus and CostMinus_Over becomes 3 and then 2; a cost of 3
// becomes 2 and stops there, because the second cut needs at least 3 left.
int SkillDirector::GetSkillPoint(const SkillRecord& skillRecord, UnitRecord& userRecord, bool isReal) {
    int c = skillRecord.GetSkillPoint();
    // CostZero wins outright, and the other two conditions are not asked for in that case.
    if (SkillMath::Boot(userRecord, ConditionCode::CostZero, isReal) > 0) return 0;
    if (SkillMath::Boot(userRecord, ConditionCode::CostMinus, isReal) > 0) c = std::max(0, c - 1);
    // This is asked for before the cost is compared, so it happens even when the cost is too low
    // for the cut.
    int over = SkillMath::Boot(userRecord, ConditionCode::CostMinus_Over, isReal);
    if (c < 3) return c;
    return over > 0 ? c - 1 : c;
}

int SkillDirector::GetArrowPoint(const SkillRecord& skillRecord, UnitRecord&) {
    return skillRecord.GetArrowPoint();
}

int SkillDirector::GetMaterialPoint(const SkillRecord& skillRecord, UnitRecord&) {
    return skillRecord.GetMaterialPoint();
}

// Works out the value of one element as rate times power plus base, then adds the charge and
// condition bonuses. Both card previews and real resolution come through here, told apart by
// isReal, which is handed on to the condition lookups.
int SkillDirector::GetSkillPower(UnitRecord& user, const SkillElement* element, const SkillRecord& card,
                                 bool isReal) {
    // A missing element gives -1, which cannot be mistaken for a computed power, as those never
    // fall below 0.
    if (!element) return -1;
    const int level = card.GetLevel(false);
    int power = element->PowerCode == PowerCode::SKillPower ? card.Power()
                                                            : user.GetPower(element->PowerCode, isReal);

    int base = element->BaseValue;
    // The table holds the rate in hundredths: 150 means 1.5 times the power.
    float rate = static_cast<float>(element->RateValue) * 0.01f;
    // Level 1 adds nothing. At level 3, BaseRateUP adds 2 to the base and twice SKILLLEVEL_RATEUP
    // to the rate.
    switch (element->LevelCode) {
        case LevelCode::BaseRateUP:
            base += level - 1;
            rate += static_cast<float>(level - 1) * SKILLLEVEL_RATEUP;
            break;
        case LevelCode::BaseUP:
            base += level - 1;
            break;
        case LevelCode::RateUP:
            rate += static_cast<float>(level - 1) * SKILLLEVEL_RATEUP;
            break;
        default:
            break;
    }

    // The following options each add a tenth to the rate per item counted, so three consumed cards
    // give 0.3 more.
    if (element->GetIsOption(SkillOption::ConsumptionRate))
        rate += 0.1f * static_cast<float>(user.ConsumptionSkillNum);
    if (element->GetIsOption(SkillOption::DestSkillRate))
        rate += 0.1f * static_cast<float>(user.DestSkillNum);
    if (element->GetIsOption(SkillOption::EquipmentRate))
        rate += 0.1f * static_cast<float>(user.EquipmentRecord().GetEquipmentList().size());
    if (element->GetIsOption(SkillOption::EnemyMaxRate)) {
        int n = LivingCount(GetEnemyRecords(user.UnitCategory()));
        // The bonus grows with the square of the extra enemies: two living ones add 0.2, three add
        // 0.8 and four add 1.8.
        if (n > 0) rate += 0.2f * static_cast<float>((n - 1) * (n - 1));
    }
    if (element->GetIsOption(SkillOption::EnemySingleRate)) {
        if (LivingCount(GetEnemyRecords(user.UnitCategory())) == 1) rate += 1.25f;
    }

    const SkillCode code = element->SkillCode;
    const bool unCondition = element->GetIsOption(SkillOption::UnCondition);
    int chargeBonus = 0;
    if ((code == SkillCode::Damage || code == SkillCode::Guard || code == SkillCode::Recovery) &&
        !element->GetIsOption(SkillOption::UnCharge))
        chargeBonus = user.GetStance(StanceCode::Charge);

    int conditionBonus = 0;
    if (code == SkillCode::Guard) {
        if (!unCondition) {
            // A disabled guard ends the calculation here, so neither the base nor a charge gets
            // through.
            if (SkillMath::Boot(user, ConditionCode::DisableGuard, isReal) > 0) return 0;
            conditionBonus =
                SkillMath::BootDifference(user, ConditionCode::GuardUp, ConditionCode::GuardDown, isReal);
        }
        // The Stone rate lies outside the UnCondition test, so it also counts for elements that
        // ignore conditions.
        rate += 0.01f * static_cast<float>(user.EquipmentRecord().GetEquipmentRate(EquipmentCode::Stone));
    } else if (code == SkillCode::Damage) {
        int gain = 0;
        if (!unCondition) {
            gain =
                SkillMath::BootDifference(user, ConditionCode::AttackUp, ConditionCode::AttackDown, isReal);
            // Doubling adds the plain value once more. With base 2, rate 1.5 and power 4 that is 8
            // on top of 8; the AttackUp difference is added once and not doubled.
            if (SkillMath::Boot(user, ConditionCode::AttackDouble, isReal) > 0)
                gain += base + SkillMath::CeilProduct(rate, power);
        }
        // The cheat depends on the numeric value of the target code, so renumbering that enum
        // would change which elements it reaches.
        if (static_cast<int>(element->Target) > 100) {
            const DebugOperator& cheat = RunContext::Debug();
            if ((user.IsHero() && cheat.HeroCritical()) || (!user.IsHero() && cheat.EnemyCritical()))
                gain += 10000;
        }
        // An element without power or base of its own gets no attribute bonus.
        if (power > 0 || base > 0) {
            switch (element->Attribute) {
                case AttributeCode::Fire:
                    // Fire is the one attribute here with a lowering condition as well as a
                    // raising one.
                    gain += SkillMath::BootDifference(user, ConditionCode::FireUp, ConditionCode::FireDown,
                                                      isReal);
                    break;
                case AttributeCode::Ice:
                    gain += SkillMath::Boot(user, ConditionCode::IceUp, isReal);
                    break;
                case AttributeCode::Energy:
                    gain += SkillMath::Boot(user, ConditionCode::EnergyUp, isReal);
                    break;
                case AttributeCode::Wind:
                    gain += SkillMath::Boot(user, ConditionCode::WindUp, isReal);
                    break;
                default:
                    break;
            }
        }
        // This test comes last and also applies to elements that ignore conditions. The boosts
        // above have been asked for by then, but their gain is thrown away along with power and
        // base.
        if (SkillMath::Boot(user, ConditionCode::DisableAttack, isReal) > 0) {
            power = 0;
            base = 0;
            conditionBonus = 0;
        } else {
            conditionBonus = gain;
        }
    }

    int value = SkillMath::CeilProduct(rate, power) + base;
    // Bonuses only raise a value that is already above 0: a charge of 5 does nothing for an
    // element worth 0. A value of 6 with a charge of 2 and a condition bonus of -10 comes to -2,
    // which the last line turns into 0.
    if (value > 0) {
        value += chargeBonus;
        if (!unCondition) value += conditionBonus;
    }
    return std::max(value, 0);
}

// Resolves one request over several frames. The request is taken by value so that it lives in the
// routine, and the references to its card stay valid across the waits. The user is only borrowed,
// which is why its presence on the field is checked again after each wait.
engine::Routine SkillDirector::ActionSkill(SkillStatus request) {
    // A fallen user's request is dropped; so is one whose user has left the field (a won battle clears
    // the monsters while their last reactions may still be queued).
    if (!request.SkillRecord || !IsOnField(request.UserRecord) || request.UserRecord->GetLP() < 1) {
        isBooting = false;
        co_return;
    }
    UnitRecord& user = *request.UserRecord;
    SkillRecord& card = *request.SkillRecord;
    const SkillParams* row = card.GetSkillParams();
    if (!row) {
        engine::Debug::LogWarning("Skill " + card.GetID() +
                                  " is not in the skill table; the request is dropped.");
        isBooting = false;
        co_return;
    }
    auto finishWith = [this, &request](SkillResultCode result) {
        // The queue is released before the callback here, while at a normal finish the callback
        // runs with the request still holding it.
        isBooting = false;
        if (request.Action) request.Action(result);
    };

    // Reactions are queued with BootCode::Use too, so they go through the same checks and
    // payments. The FreeAP cheat skips this whole block, including the place check for Music.
    if (request.BootCode == BootCode::Use && !RunContext::Debug().FreeAP()) {
        // All checks come before the first payment, so a refused request costs nothing.
        std::optional<SkillResultCode> refusal;
        if (user.GetPoint(PointCode::SkillPoint) < GetSkillPoint(card, user, false))
            refusal = SkillResultCode::ShortSkillPoint;
        else if (user.GetPoint(PointCode::ArrowPoint) < GetArrowPoint(card, user))
            refusal = SkillResultCode::ShortArrowPoint;
        else if (user.GetPoint(PointCode::MaterialPoint) < GetMaterialPoint(card, user))
            refusal = SkillResultCode::ShortMaterialPoint;
        else if (card.GetCategoryCode() == CategoryCode::Music &&
                 !user.ConditionRecord().IsConditionCategory(ConditionCategory::Song))
            refusal = SkillResultCode::OutOfPlace;
        if (refusal) {
            finishWith(*refusal);
            co_return;
        }
        // Skill points are taken only for a card with a category; arrows and materials are taken
        // either way.
        if (row->CategoryCode != CategoryCode::None) {
            int c = GetSkillPoint(card, user, true);
            if (c > 0) user.DecresePoint(PointCode::SkillPoint, c);
        }
        int arrow = GetArrowPoint(card, user);
        if (arrow > 0) user.DecresePoint(PointCode::ArrowPoint, arrow);
        int material = GetMaterialPoint(card, user);
        if (material > 0) user.DecresePoint(PointCode::MaterialPoint, material);
    }

    // The counters go up before any element is resolved, so a consumed card already counts itself:
    // the first one gives an element with ConsumptionRate 0.1 more.
    if (card.GetUseCode() == UseCode::Consumption) user.ConsumptionSkillNum += 1;
    if (row->CategoryCode == CategoryCode::AttackPhysical) user.AttackPhysicaNum += 1;
    SkillRequestContext context(*this, request, *row, _lastHits);
    if (context.Chain == 0) context.Chain = ++_nextChain;  // a use, or a reaction outside any request

    if (const auto* elements = row->GetSkillElements(request.BootCode)) {
        for (const SkillElement& element : *elements) {
            // An element with a boot of 2 strikes three times when BootUp gives 1; a total of 0
            // skips the element.
            int repetitions = element.boot;
            if (element.SkillCode == SkillCode::Damage)
                repetitions += SkillMath::Boot(user, ConditionCode::BootUp, true);
            for (int i = 0; i < repetitions; ++i) {
                context.Element = &element;
                // Targets are chosen anew for every repetition, so random picks can change and
                // units that fell to an earlier hit drop out of the living lists. A failure ends
                // the whole request, with costs and earlier repetitions standing.
                if (!SelectTargets(context)) {
                    finishWith(SkillResultCode::OutOfPlace);
                    co_return;
                }
                ApplyElement(context);
                co_await engine::WaitSeconds(BOOT_INTERVAL);
                // The battle may have been cleared during the wait. From here on the user must not
                // be touched, so the routine leaves without the wear on conditions and without the
                // callback.
                if (!IsOnField(&user)) {
                    isBooting = false;
                    co_return;
                }
            }
        }
    }

    // The new charge is stored after the last repetition, so a charge noted in the context does
    // not change the power of hits still to come in the same request.
    if (context.IsUseCharge) user.SetStance(StanceCode::Charge, context.Charge);
    auto& conditions = user.ConditionRecord();
    // Statuses wear down only after the elements are resolved, so one that is about to run out
    // still counts for this use.
    if (row->CategoryCode != CategoryCode::None) conditions.DecreaseCondition(DicreaseCode::UsedSkill, "");
    if (IsAttackCategory(row->CategoryCode)) conditions.DecreaseCondition(DicreaseCode::UsedAttackSkill, "");
    if (row->CategoryCode == CategoryCode::Guard)
        conditions.DecreaseCondition(DicreaseCode::UsedDefenseSkill, "");
    // The pointer is set only around stretches without a wait. Left set across frames, it would
    // make unrelated events look like reactions to this request.
    _raising = &context;
    if (card.GetUseCode() == UseCode::Consumption) SetBootSkill(&user, nullptr, SkillActionCode::Consumption);
    if (auto& refresh = RecordHooks::Get().StatusChanged) refresh();
    _raising = nullptr;
    if (request.Action) request.Action(SkillResultCode::Finish);
    card.Used();
    isBooting = false;
}

// Fills the context's target list for the current element. False means an enemy target found no
// enemy side at all; an empty list with true is a normal result, and ApplyElement still runs for
// it.
bool SkillDirector::SelectTargets(SkillRequestContext& context) {
    const SkillStatus& request = context.Request;
    const SkillElement& element = context.CurrentElement();
    UnitRecord* user = &context.User;
    UnitList& targetRecords = context.Targets;
    targetRecords.clear();
    const auto team = GetTeamRecords(user->UnitCategory());
    const auto enemies = GetEnemyRecords(user->UnitCategory());
    const bool noEnemies = !enemies || enemies->empty();
    switch (element.Target) {
        case TargetCode::None:
        case TargetCode::Counter:
            // An absent other party gives no target rather than an empty slot the effects would trip on.
            if (request.TargetRecord && IsOnField(request.TargetRecord))
                targetRecords.push_back(request.TargetRecord);
            break;
        case TargetCode::Self:
            targetRecords.push_back(user);
            break;
        case TargetCode::Friend:
        case TargetCode::FriendAll:
            // Both codes give every living teammate except the user, which for the hero is nobody.
            for (UnitRecord* u : Living(team))
                if (u != user) targetRecords.push_back(u);
            break;
        case TargetCode::Team:
            targetRecords = Living(team);
            break;
        case TargetCode::RandomTeam:
            if (UnitRecord* u = PickOne(Living(team))) targetRecords.push_back(u);
            break;
        case TargetCode::Enemy:
            if (noEnemies) return false;
            if (enemies->size() == 1) {
                // A lone enemy is taken without looking at TargetNo.
                targetRecords.push_back((*enemies)[0]);
            } else if (user->TargetNo >= 0 && user->TargetNo < static_cast<int>(enemies->size())) {
                // The aim is an index into the full list, so fallen monsters must not be filtered
                // out first, or later slots would shift. An aim outside the list leaves no target.
                targetRecords.push_back((*enemies)[user->TargetNo]);
            }
            break;
        case TargetCode::EnemyAll:
            if (noEnemies) return false;
            targetRecords = Living(enemies);
            break;
        case TargetCode::EnemyRandom:
            if (noEnemies) return false;
            if (UnitRecord* u = PickOne(Living(enemies))) targetRecords.push_back(u);
            break;
        case TargetCode::All:
            targetRecords = Living(team);
            // Without an enemy side this target falls back to the user's own team instead of
            // refusing.
            if (!noEnemies)
                for (UnitRecord* u : Living(enemies)) targetRecords.push_back(u);
            break;
        case TargetCode::AllRandom: {
            // Both sides go into one pool, so each living unit is equally likely, not each side.
            UnitList pool = Living(team);
            if (!noEnemies)
                for (UnitRecord* u : Living(enemies)) pool.push_back(u);
            if (UnitRecord* u = PickOne(pool)) targetRecords.push_back(u);
            break;
        }
    }
    return true;
}

void SkillDirector::ApplyElement(SkillRequestContext& context) {
    _raising = &context;
    // The power is computed again for every repetition, and before Apply, so changes made by an
    // earlier hit are included.
    context.Power = GetSkillPower(context.User, context.Element, context.Card, true);
    SkillEffects::Apply(context);
    _raising = nullptr;
}

// Queues one reaction and returns whether it was accepted, which SetBootSkill uses to decide on
// the wear of a status and the flash of equipment.
bool SkillDirector::QueueReaction(std::shared_ptr<SkillRecord> skill, UnitRecord* userRecord,
                                  UnitRecord* targetRecord, SkillActionCode actionCode) {
    // A reaction to a played card has depth 1 and a reaction to that one depth 2. Outside any
    // request both values are 0, and ActionSkill then hands out a new chain number.
    const int depth = _raising ? _raising->ReactionDepth + 1 : 0;
    const int chain = _raising ? _raising->Chain : 0;
    // Without this limit, a reaction that raises its own event would refill the queue forever.
    if (depth > MAX_REACTION_DEPTH) {
        // Each chain is reported once, so many dropped reactions below one request do not flood
        // the log.
        if (std::find(_reportedChains.begin(), _reportedChains.end(), chain) == _reportedChains.end()) {
            _reportedChains.push_back(chain);
            engine::Debug::LogWarning("Skill " + skill->GetID() + " reacting to " + ToString(actionCode) +
                                      " is dropped: reactions are nested " + std::to_string(depth) +
                                      " deep below one request (a reaction that raises its own event?).");
        }
        return false;
    }
    SkillStatus reaction(std::move(skill), BootCode::Use, userRecord, targetRecord, nullptr);
    reaction.ReactionDepth = depth;
    reaction.Chain = chain;
    SetSkill(std::move(reaction));
    return true;
}

// Queues the reactions of a unit to one event, in the order statuses, equipment, job. Nothing is
// resolved here; the requests wait for Update.
void SkillDirector::SetBootSkill(UnitRecord* userRecord, UnitRecord* targetRecord,
                                 SkillActionCode actionCode) {
    if (!userRecord) return;
    UnitRecord& user = *userRecord;

    // Copy ID and power first: wearing a status down may remove it from the list.
    for (const auto& status : user.ConditionRecord().GetConditionSkill(actionCode)) {
        const ConditionParams* row = status->ConditionParams();
        if (!row) continue;
        const std::string id = status->ID;
        // A status is worn down only if its reaction was queued, so one dropped at the depth limit
        // costs nothing.
        if (QueueReaction(std::make_shared<SkillRecord>(row->skill, 1, status->Power, 0), userRecord,
                          targetRecord, actionCode))
            user.ConditionRecord().DecreaseCondition(DicreaseCode::Boot, id);
    }

    for (const auto& entry : user.EquipmentRecord().GetEquipmentSkill(actionCode)) {
        const EquipmentParams* row = entry->EquipmentParams();
        if (!row) continue;
        // The reaction runs at the level of the equipment, and its icon flashes when the reaction
        // is queued, not when it resolves.
        if (QueueReaction(std::make_shared<SkillRecord>(row->_skill, entry->Level, 0, 0), userRecord,
                          targetRecord, actionCode) &&
            HeroStatus)
            HeroStatus->BootEffectEquipment(entry->EquipmentCode);
    }

    // A job without a reaction entry is skipped, and the requirement is checked now, at the event,
    // not later when the queued reaction is resolved.
    if (const JobReaction* job = JobReaction::Of(user.JobCode());
        job && job->Event == actionCode && MeetsJobRequirement(user))
        QueueReaction(std::make_shared<SkillRecord>(std::string(job->Skill), 1, 0, 0), userRecord,
                      targetRecord, actionCode);
}

}  // namespace game
