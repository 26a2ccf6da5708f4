/*
 * Carries out what one skill element does to its targets: a table maps each SkillCode to a
 * function, and Apply runs the one matching the context's current element. The functions rely on
 * the element, targets and power being set beforehand, and leave results in the same context.
 * Damage stores each target's loss in PreDamage, where a later Drain or Swallow finds it, so their
 * order within and across requests matters. Battle events go out through SetBootSkill, which
 * queues the reactions, so none of them resolves in the middle of a handler.
 */
#include "game/battle/SkillEffects.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/battle/SkillDirector.h"
#include "game/battle/SkillMath.h"
#include "game/battle/SkillRequestContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/NamedContent.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"

namespace game {

namespace {

using Context = SkillRequestContext;

// The colour tells the player what a number means: red for life lost, green for recovery, yellow
// for charge and white for drained life. Guard numbers use the director's EffectGuard instead.
const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color YELLOW{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

const std::string PERFECT_GUARD(NamedContent::PerfectGuardEffect);

// Also false while no database is available, so the caller then skips the effect.
bool HasEffectTemplate(const std::string& id) {
    const DatabaseOperator* data = RunContext::Data();
    return data && static_cast<bool>(data->PrefabData.GetPrefab(std::string_view(id)));
}

void ShowPlain(Context& c, UnitRecord& target) {
    c.Director.ShowEffectPrefab(c.CurrentElement().EffectPrefab, target.GetEffectPosition());
}

// The flag is only ever set here, never cleared, so one spending element is enough for the whole
// request even if a later one has UnCharge.
void SpendChargeUnlessUnCharge(Context& c) {
    if (!c.CurrentElement().GetIsOption(SkillOption::UnCharge)) c.IsUseCharge = true;
}

// Brought to 0 a unit falls as a hit would fell it: resuscitation, experience, metamorphosis or the
// defeat, the hero's loss, the Death event.
void SwallowOne(Context& c, UnitRecord& target) {
    // The rate is a percentage of the life the unit has now, rounded up: 25 percent of 10 life is
    // 2.5, so 3 are lost.
    const int loss =
        SkillMath::CeilProduct(0.01f * static_cast<float>(c.CurrentElement().RateValue), target.GetLP());
    // A unit already at 0 life leaves here, so it cannot be defeated, or pay experience, a second
    // time.
    if (loss <= 0) return;
    const int left = std::max(0, target.GetLP() - loss);
    if (left > 0) {
        target.SetLP(left);
        return;
    }
    target.SetLP(0);
    // Asked for real, so the condition may wear. A total above 0 becomes the recovered life and
    // skips the experience, defeat and loss branches.
    if (int resuscitation = SkillMath::Boot(target, ConditionCode::Resuscitation, true); resuscitation > 0) {
        target.RecoveryHP(resuscitation);
    } else if (!target.IsHero()) {
        if (UnitRecord* hero = RunContext::HeroRecord()) hero->AddGainExp(target.GetExp());
        if (auto& hook = RecordHooks::Get().MonsterDefeated) hook(target);
    } else if (auto& lost = RecordHooks::Get().HeroLost) {
        lost();
    }
    // All the branches above lead here, so a unit that was just resuscitated raises Death as well.
    c.Director.SetBootSkill(&target, nullptr, SkillActionCode::Death);
}

// Gives SkillCode::None a row of its own, so a null from Of means the code is not in the table.
void Nothing(Context&) {}

// Resolves one repetition: each target in turn has the power adjusted, takes the hit, has its loss
// recorded and shown, raises its events and wears its conditions. The queue is served in order, so
// the order of the SetBootSkill calls is the order in which the reactions start.
void Damage(Context& c) {
    SpendChargeUnlessUnCharge(c);
    const SkillElement& element = c.CurrentElement();
    SkillDirector& director = c.Director;
    UnitRecord& user = c.User;
    const CategoryCode category = c.Row.CategoryCode;
    const int p = c.Power;
    // Hits fire reactions that may queue and resolve later; the target list must not change under us.
    const SkillDirector::UnitList targets = c.Targets;
    // Sized before the loop so that entry k belongs to targets[k]. The previous repetition's
    // losses are overwritten, so Drain sums the latest repetition and not the whole attack.
    c.PreDamage.Damage.assign(targets.size(), 0);
    c.PreDamage.Any = true;

    for (size_t k = 0; k < targets.size(); ++k) {
        UnitRecord& t = *targets[k];
        int h = p;
        // A hit without power skips the attribute conditions, so it neither gains damage from them
        // nor wears them.
        if (p > 0) {
            switch (element.Attribute) {
                case AttributeCode::Fire:
                    // With power 10, a FireDamageUp total of 4 and a FireResist total of 6, the
                    // hit becomes 10 + 4 - 6 = 8.
                    h += SkillMath::BootDifference(t, ConditionCode::FireDamageUp, ConditionCode::FireResist,
                                                   true);
                    break;
                case AttributeCode::Ice:
                    h += SkillMath::BootDifference(t, ConditionCode::IceDamageUp, ConditionCode::IceResist,
                                                   true);
                    break;
                case AttributeCode::Energy:
                    h += SkillMath::BootDifference(t, ConditionCode::EnergyDamageUp,
                                                   ConditionCode::EnergyResist, true);
                    break;
                case AttributeCode::Wind:
                    h += SkillMath::BootDifference(t, ConditionCode::WindDamageUp, ConditionCode::WindResist,
                                                   true);
                    break;
                case AttributeCode::Exprosion:
                    // This attribute has a raising condition but no resisting one, so a single
                    // total is enough.
                    h += SkillMath::Boot(t, ConditionCode::ExprosionDamgeUp, true);
                    break;
                // These attributes leave the hit as it is. Poison bonuses are added in Condition,
                // when the poison is applied.
                case AttributeCode::None:
                case AttributeCode::Poison:
                case AttributeCode::Trap:
                case AttributeCode::SelfDamage:
                    break;
            }
        }
        // Doubling comes after the attribute step, so that bonus doubles too: power 10 with a
        // bonus of 2 gives 24. The guard is read before SetDamage, while the stance is still as
        // the hit found it.
        if (t.GetStance(StanceCode::Guard) > 0 && element.GetIsOption(SkillOption::GuardKiller)) h = 2 * h;

        // The later hits of an attack may land on a unit an earlier one felled (the aim moves on only at
        // the next refresh); only the hit that fells it is its defeat.
        const bool wasStanding = t.GetLP() > 0;
        const UnitRecord::DamageStatus result = t.SetDamage(h, element.GetIsOption(SkillOption::Sting));
        // From here on the reported loss counts, not the attempted hit h: it feeds PreDamage, the
        // number shown and the choice between the damaged and undamaged events.
        const int d = result.Damage;
        c.PreDamage.Damage[k] = d;

        const std::string targetId = t.UnitID();
        // Must be compared before the ID is overwritten, or every hit would match. The ID is kept
        // on the user, so it carries over to later repetitions and requests. Hitting A and B twice
        // gives A, B, A, B, which never counts as the same target.
        const bool sameAsLast = user.LastAttackID == targetId;
        user.LastAttackID = targetId;

        director.ShowEffectPrefab(element.EffectPrefab, t.GetEffectPosition(), d, RED);
        if (result.IsPerfectGuard && HasEffectTemplate(PERFECT_GUARD))
            director.ShowEffectPrefab(PERFECT_GUARD, t.GetEffectPosition());
        if (d > 0) t.DamageShakeEffect();

        // Damage from a condition's row raises no attack or defense events, so it sets off no
        // counters. The wear and the Defeated event below still apply to it.
        if (!c.Row.IsCondition) {
            director.SetBootSkill(&user, &t, SkillActionCode::Attack);
            if (category != CategoryCode::AttackChemical)
                director.SetBootSkill(&user, &t, SkillActionCode::AttackWithoutChemical);
            // Life is read after the hit, so the blow that fells a unit raises no AttackTarget.
            if (sameAsLast && t.GetLP() > 0) director.SetBootSkill(&user, &t, SkillActionCode::AttackTarget);
            // In the Defense events the roles are swapped: the struck unit's reactions are queued,
            // aimed at the attacker.
            director.SetBootSkill(&t, &user, SkillActionCode::Defense);
            if (category == CategoryCode::AttackPhysical)
                director.SetBootSkill(&t, &user, SkillActionCode::DefenseClose);
            if (d < 1) {
                director.SetBootSkill(&user, &t, SkillActionCode::AttackNoDamaged);
                director.SetBootSkill(&t, &user, SkillActionCode::DefenseNoDamaged);
            } else {
                director.SetBootSkill(&user, &t, SkillActionCode::AttackDamaged);
                director.SetBootSkill(&t, &user, SkillActionCode::DefenseDamaged);
                if (element.Attribute == AttributeCode::SelfDamage)
                    director.SetBootSkill(&t, &user, SkillActionCode::DefenseSelfDamage);
            }
        }

        auto& conditions = t.ConditionRecord();
        // Worn only after the hit has been computed, so a defensive condition still counts for the
        // hit that uses it up. This one wears on every hit, the next two only when life was lost.
        conditions.DecreaseCondition(DicreaseCode::Defense, "");
        if (d > 0) {
            conditions.DecreaseCondition(DicreaseCode::DefenseDamaged, "");
            if (category != CategoryCode::AttackChemical)
                conditions.DecreaseCondition(DicreaseCode::DefenseDamagedPhysical, "");
        }
        if (t.UnitCategory() == UnitCategory::Enemy && wasStanding && t.GetLP() < 1)
            director.SetBootSkill(&user, &t, SkillActionCode::Defeated);
    }

    // Raised once per repetition: a hit on three monsters raises Attack three times but
    // SkillAttack once. The user's Attacking conditions likewise wear once, however many targets
    // there were.
    director.SetBootSkill(&user, nullptr, SkillActionCode::SkillAttack);
    if (category == CategoryCode::AttackPhysical)
        director.SetBootSkill(&user, nullptr, SkillActionCode::SkillAttackPhysical);
    user.ConditionRecord().DecreaseCondition(DicreaseCode::Attacking, "");
}

// Each target receives the full power, while SkillGuard is raised once for the user after all of
// them.
void Guard(Context& c) {
    SpendChargeUnlessUnCharge(c);
    for (UnitRecord* t : c.Targets) {
        t->AddStance(StanceCode::Guard, c.Power);
        c.Director.ShowEffectPrefab(c.CurrentElement().EffectPrefab, t->GetEffectPosition(), c.Power,
                                    c.Director.EffectGuard);
    }
    c.Director.SetBootSkill(&c.User, nullptr, SkillActionCode::SkillGuard);
}

// Works from BaseValue, not from the computed power, and shows the value DoubleStance returns.
// Unlike Guard it neither spends the charge nor raises SkillGuard.
void DoubleGuard(Context& c) {
    for (UnitRecord* t : c.Targets) {
        const int v = t->DoubleStance(StanceCode::Guard, c.CurrentElement().BaseValue);
        c.Director.ShowEffectPrefab(c.CurrentElement().EffectPrefab, t->GetEffectPosition(), v,
                                    c.Director.EffectGuard);
    }
}

void Charge(Context& c) {
    // Added once, however many targets there are: power 3 on two units gives each a stance of 3
    // but counts as 3 here.
    c.Charge += c.Power;
    for (UnitRecord* t : c.Targets) {
        t->AddStance(StanceCode::Charge, c.Power);
        c.Director.ShowEffectPrefab(c.CurrentElement().EffectPrefab, t->GetEffectPosition(), c.Power, YELLOW);
    }
}

void Recovery(Context& c) {
    SpendChargeUnlessUnCharge(c);
    for (UnitRecord* t : c.Targets) {
        // The number shown is what RecoveryHP returns, which need not be the power asked for.
        const int h = t->RecoveryHP(c.Power);
        c.Director.ShowEffectPrefab(c.CurrentElement().EffectPrefab, t->GetEffectPosition(), h, GREEN);
    }
}

void Condition(Context& c) {
    const SkillElement& element = c.CurrentElement();
    if (element.Key.empty()) return;
    const DatabaseOperator* data = RunContext::Data();
    // A key without a row gives null here and is treated as not poisonous.
    const ConditionParams* row = data ? data->ConditionData.GetConditionParams(element.Key) : nullptr;
    const bool poison = row && row->Attribute == AttributeCode::Poison;
    int q = c.Power;
    if (poison) {
        const float rate =
            1.0f +
            0.01f * static_cast<float>(c.User.EquipmentRecord().GetEquipmentRate(EquipmentCode::Dropper));
        // With a Dropper rate of 25, power 10 and a PoisonUp total of 3, this is 12.5 rounded up
        // to 13, plus 3, so 16. It stands outside the loop so that the user's PoisonUp is asked
        // for real once, not once per target.
        q = SkillMath::CeilProduct(rate, c.Power) + SkillMath::Boot(c.User, ConditionCode::PoisonUp, true);
    }
    for (UnitRecord* t : c.Targets) {
        // Restarts from q for each target, so one target's PoisonDamageUp is not carried over to
        // the next.
        int value = q;
        if (poison) value += SkillMath::Boot(*t, ConditionCode::PoisonDamageUp, true);
        t->AddCondition(element.Key, value);
        ShowPlain(c, *t);
    }
}

// Raises the power of every condition of one category the targets wear, or only those of the
// attribute the key names.
void RaiseConditions(Context& c, ConditionCategory wanted) {
    const SkillElement& element = c.CurrentElement();
    for (UnitRecord* t : c.Targets)
        for (const auto& status : t->ConditionRecord().ConditionStatuses) {
            const ConditionParams* row = status->ConditionParams();
            if (!row || row->Category != wanted) continue;
            // The key is compared as text, so it must be spelled exactly as ToString writes the
            // attribute. An empty key lets every attribute through.
            if (!element.Key.empty() && ToString(row->Attribute) != element.Key) continue;
            status->Power += c.Power;
        }
}

void GoodConditionUp(Context& c) {
    RaiseConditions(c, ConditionCategory::Good);
}

void BadConditionUp(Context& c) {
    RaiseConditions(c, ConditionCategory::Bad);
}

// A "Down" key takes the points away instead.
void AddPoints(Context& c, PointCode point) {
    // Any other key, an empty one included, adds the points.
    const int n = c.CurrentElement().Key == "Down" ? -c.Power : c.Power;
    for (UnitRecord* t : c.Targets) {
        t->AddPoint(point, n);
        ShowPlain(c, *t);
    }
}

void SkillPoint(Context& c) {
    AddPoints(c, PointCode::SkillPoint);
}

void ArrowPoint(Context& c) {
    AddPoints(c, PointCode::ArrowPoint);
}

void MaterialPoint(Context& c) {
    AddPoints(c, PointCode::MaterialPoint);
}

void Drain(Context& c) {
    // Before any hit in this scene there is nothing to drain, not even a recovery bonus.
    if (!c.PreDamage.Any) return;
    const SkillElement& element = c.CurrentElement();
    int sum = 0;
    for (int d : c.PreDamage.Damage) sum += d;
    // Losses of 7 and 4 at a rate of 50 give 5.5, rounded up to 6; a BaseValue of 2 then makes it
    // 8. Every target recovers that whole amount, it is not shared out.
    int h = SkillMath::CeilProduct(0.01f * static_cast<float>(element.RateValue), sum);
    // The flat bonus needs something drained, so an attack that was fully blocked gives no life
    // back.
    if (h >= 1) h += element.BaseValue;
    for (UnitRecord* t : c.Targets) {
        t->RecoveryHP(h);
        c.Director.ShowEffectPrefab(element.EffectPrefab, t->GetEffectPosition(), h, WHITE);
    }
}

void Swallow(Context& c) {
    const auto& lost = c.PreDamage.Damage;
    // One loss in the latest Damage repetition opens the way for all targets of this element, even
    // those that lost nothing. An empty list also stops here, since none_of is true for it.
    if (std::none_of(lost.begin(), lost.end(), [](int d) { return d > 0; })) return;
    for (UnitRecord* t : c.Targets) {
        SwallowOne(c, *t);
        ShowPlain(c, *t);
    }
}

void Deck(Context& c) {
    const SkillElement& element = c.CurrentElement();
    if (element.Key.empty()) {
        engine::Debug::LogWarning("Deck Key is empty.");
        return;
    }
    auto created = std::make_shared<SkillRecord>(element.Key, c.Card.GetLevel(true), c.User.GetLevel(), 0);
    // A key that names no known skill ends here, before any deck is touched.
    if (!created->GetSkillParams()) return;
    for (UnitRecord* t : c.Targets) {
        if (c.User.JobCode() == JobCode::Blacksmith && created->GetCategoryCode() == CategoryCode::Bad)
            created->AddChangeInnerLevel(1);
        t->DeckRecord().AddDeck(created, c.Power, true);
        ShowPlain(c, *t);
    }
}

void Draw(Context& c) {
    for (UnitRecord* t : c.Targets) {
        // Only the count is raised; no card is dealt at this point.
        t->DeckRecord().DealNum += c.Power;
        ShowPlain(c, *t);
    }
}

void Rycycling(Context& c) {
    for (UnitRecord* t : c.Targets) {
        // Uses BaseValue, so the computed power has no influence here.
        t->DeckRecord().ReturnCosumptionDeck(c.CurrentElement().BaseValue, c.CurrentElement().Key);
        ShowPlain(c, *t);
    }
}

// The effect is shown on each target whether or not it wore a condition of that category.
void RemoveConditions(Context& c, ConditionCategory removed) {
    for (UnitRecord* t : c.Targets) {
        t->ConditionRecord().RemoveConditionCategory(removed);
        ShowPlain(c, *t);
    }
}

void Cancel(Context& c) {
    RemoveConditions(c, ConditionCategory::Good);
}

void Cure(Context& c) {
    RemoveConditions(c, ConditionCategory::Bad);
}

void CureSkill(Context& c) {
    for (UnitRecord* t : c.Targets) {
        // Takes Bad cards out of the Dungeon deck, whereas Cure removes Bad conditions the unit
        // wears.
        t->DeckRecord().RemoveCategorySkill(DeckRecord::DeckType::Dungeon, CategoryCode::Bad);
        ShowPlain(c, *t);
    }
}

void AllConstMinus(Context& c) {
    for (UnitRecord* t : c.Targets) {
        // Reaches only the cards now in hand; a BaseValue of 1 passes -1 to each of them.
        for (const auto& handCard : t->DeckRecord().DealCards)
            handCard->ChangePoint(-c.CurrentElement().BaseValue);
        ShowPlain(c, *t);
    }
}

void RandomCostMinus(Context& c) {
    for (UnitRecord* t : c.Targets) {
        auto& hand = t->DeckRecord().DealCards;
        // An empty hand has no card to pick, so such a target is skipped and shows no effect.
        if (hand.empty()) continue;
        // The hand's size is passed as the upper bound, so a valid index depends on Range
        // excluding it.
        hand[engine::Random::Range(0, static_cast<int32_t>(hand.size()))]->ChangePoint(
            -c.CurrentElement().BaseValue);
        ShowPlain(c, *t);
    }
}

// Only a description reads this element: it nests the named skill's text.
void DefeatedNum(Context&) {}

// Acts on the card being used rather than on the targets, so it shows no effect on them.
void LevelUp(Context& c) {
    c.Card.AddChangeInnerLevel(c.CurrentElement().BaseValue);
}

using Handler = SkillEffects::Handler;

// One row per value of the code set (CureSkill and Clinch are one value).
constexpr std::pair<SkillCode, Handler> HANDLERS[] = {
    {SkillCode::None, Nothing},
    {SkillCode::Damage, Damage},
    {SkillCode::Guard, Guard},
    {SkillCode::DoubleGuard, DoubleGuard},
    {SkillCode::Charge, Charge},
    {SkillCode::Recovery, Recovery},
    {SkillCode::Condition, Condition},
    {SkillCode::GoodConditionUp, GoodConditionUp},
    {SkillCode::BadConditionUp, BadConditionUp},
    {SkillCode::SkillPoint, SkillPoint},
    {SkillCode::ArrowPoint, ArrowPoint},
    {SkillCode::MaterialPoint, MaterialPoint},
    {SkillCode::Drain, Drain},
    {SkillCode::Swallow, Swallow},
    {SkillCode::Deck, Deck},
    {SkillCode::Draw, Draw},
    {SkillCode::Rycycling, Rycycling},
    {SkillCode::Cancel, Cancel},
    {SkillCode::Cure, Cure},
    {SkillCode::CureSkill, CureSkill},
    {SkillCode::AllConstMinus, AllConstMinus},
    {SkillCode::RandomCostMinus, RandomCostMinus},
    {SkillCode::DefeatedNum, DefeatedNum},
    {SkillCode::LevelUp, LevelUp},
};

static_assert(EachCodeOnce(HANDLERS), "a code with two handlers: only the first would ever run");

}  // namespace

SkillEffects::Handler SkillEffects::Of(SkillCode code) {
    for (const auto& [rowCode, handler] : HANDLERS)
        if (rowCode == code) return handler;
    return nullptr;
}

// The context's Element must be set before this call, because CurrentElement dereferences it
// unchecked.
void SkillEffects::Apply(SkillRequestContext& context) {
    if (Handler handler = Of(context.CurrentElement().SkillCode)) handler(context);
}

}  // namespace game
