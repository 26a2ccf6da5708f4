/*
 * Turns a skill element into a sentence description: a text key, up to three arguments and a flag
 * telling whether it is to be written. Of bundles the element, the tables and the user's facts
 * into an Input, finds the row function for the element's skill code and returns what it builds.
 * Row functions choose between key variants, such as self and target forms, and fill the arguments
 * by position, so their order has to agree with the placeholders of the text under that key.
 * Nothing is stored between calls.
 */
#include "game/data/SkillSentence.h"

#include <iterator>
#include <utility>

#include "game/data/DatabaseOperator.h"

namespace game {

namespace {

using Text = SkillSentence::Text;
using Facts = SkillSentence::Facts;

// What a row reads: the element, the tables, the facts of the describing user.
struct Input {
    // All three members are references, so an Input must not outlive the call that made it.
    const SkillElement& E;
    const DatabaseOperator& Data;
    const Facts& F;

    const LocalizeData& Loc() const { return Data.LocalizeData; }
    bool Self() const { return E.Target == TargetCode::Self; }
    Text Target() const { return Loc().GetLocalize(ToString(E.Target)); }
    Text Sting() const {
        // Without the option the slot gets an empty text, not nullopt, so the argument is present
        // but adds nothing.
        return E.GetIsOption(SkillOption::Sting) ? Loc().GetSkillOptionLocalize("PlusSting")
                                                 : Text(std::string());
    }
};

Text Number(int value) {
    return std::to_string(value);
}

// Arguments left out stay nullopt, which is different from an empty text. Written is not set here,
// so it keeps its default unless the caller changes it.
SkillSentence Line(std::string key, Text a = std::nullopt, Text b = std::nullopt, Text c = std::nullopt) {
    SkillSentence s;
    s.Key = std::move(key);
    s.Args = {std::move(a), std::move(b), std::move(c)};
    return s;
}

// Keeps the key although nothing is to be written, so the result still shows which sentence was
// meant; None leaves even the key empty.
SkillSentence Unwritten(std::string key) {
    SkillSentence s = Line(std::move(key));
    s.Written = false;
    return s;
}

// A sentence with a self form: aimed at the user it drops the target.
SkillSentence SelfOrTarget(const Input& in, const char* key, const char* selfKey, Text value) {
    // Only one branch of the conditional runs, so value is moved from once.
    return in.Self() ? Line(selfKey, std::move(value)) : Line(key, std::move(value), in.Target());
}

SkillSentence None(const Input&) {
    return {.Key = {}, .Args = {}, .Written = false};
}

SkillSentence Damage(const Input& in) {
    // The self form closes the gap left by the target. A power of 12 aimed at the user without
    // Sting gives 12 and an empty text; aimed elsewhere it gives 12, the target and the empty
    // text.
    return in.Self() ? Line("DamageSelf", Number(in.F.Power), in.Sting())
                     : Line("Damage", Number(in.F.Power), in.Target(), in.Sting());
}

SkillSentence Guard(const Input& in) {
    SkillSentence s = SelfOrTarget(in, "Guard", "GuardSelf", Number(in.F.Power));
    // Key and arguments are filled in even when the stance is not shown; only the flag differs.
    s.Written = in.F.ShownStance;
    return s;
}

SkillSentence DoubleGuard(const Input& in) {
    // Uses the authored base value, where Guard uses the power from the facts.
    return SelfOrTarget(in, "DoubleGuard", "DoubleGuardSelf", Number(in.E.BaseValue));
}

SkillSentence Charge(const Input& in) {
    SkillSentence s = SelfOrTarget(in, "Charge", "ChargeSelf", Number(in.F.Power));
    s.Written = in.F.ShownStance;
    return s;
}

SkillSentence Recovery(const Input& in) {
    // The form depends on who uses the skill, not on the target, so a hero's sentence leaves the
    // target out even when it is not the user.
    return in.F.HeroUser ? Line("Recovery", Number(in.F.Power))
                         : Line("RecoveryMonster", Number(in.F.Power), in.Target());
}

// A condition shown in the card's own text writes no sentence.
SkillSentence Condition(const Input& in) {
    const auto* condition = in.Data.ConditionData.GetConditionParams(in.E.Key);
    // An unknown condition ID ends the same way, and this test also protects the GetName call
    // below.
    if (!condition || condition->IsInsertInfo()) return None(in);
    const Text name = condition->GetName();
    // The nullopt in the middle keeps the name in the third position, where the target form has it
    // too.
    return in.Self() ? Line("ConditionSelf", Number(in.F.Power), std::nullopt, name)
                     : Line("Condition", Number(in.F.Power), in.Target(), name);
}

SkillSentence ConditionUp(const Input& in, const char* key) {
    // An empty key means every attribute; asking the table for it would only log a miss.
    const Text attribute = in.E.Key.empty() ? Text(std::string()) : in.Loc().GetAttributeLocalize(in.E.Key);
    // The NO text goes only with an attribute that has a text. An empty key gives two empty texts,
    // a known key gives the attribute and NO, and a key without a translation gives nullopt and an
    // empty text.
    const Text no = attribute && !attribute->empty() ? in.Loc().GetSystemLocalize("NO", std::string())
                                                     : Text(std::string());
    return Line(key, Number(in.F.Power), attribute, no);
}

SkillSentence GoodConditionUp(const Input& in) {
    return ConditionUp(in, "GoodConditionUp");
}

SkillSentence BadConditionUp(const Input& in) {
    return ConditionUp(in, "BadConditionUp");
}

SkillSentence SkillPoint(const Input& in) {
    // Only the exact key Down selects the other sentence; any other key, also an empty one, gives
    // the ordinary form.
    return Line(in.E.Key == "Down" ? "SkillPointDown" : "SkillPoint", Number(in.F.Power));
}

SkillSentence ArrowPoint(const Input& in) {
    return Line("ArrowPoint", Number(in.F.Power));
}

SkillSentence MaterialPoint(const Input& in) {
    return Line("MaterialPoint", Number(in.F.Power));
}

SkillSentence Drain(const Input& in) {
    // Shows the rate value as authored, not the computed power.
    return Line("Drain", Number(in.E.RateValue), in.Target());
}

SkillSentence Swallow(const Input& in) {
    return Line("Swallow", Number(in.E.RateValue), in.Target());
}

SkillSentence Deck(const Input& in) {
    const char* key = in.Self() ? "DeckSelf" : "Deck";
    const auto* card = in.Data.SkillData.GetSkillParams(in.E.Key);
    // The key names a card whose name the sentence needs, so an unknown card leaves the sentence
    // unwritten.
    if (!card) return Unwritten(key);
    const Text name = card->GetName();
    // The target comes last here, so name and count keep their positions in both forms.
    return in.Self() ? Line(key, name, Number(in.E.BaseValue))
                     : Line(key, name, Number(in.E.BaseValue), in.Target());
}

SkillSentence Draw(const Input& in) {
    // The text key is Deal, although the skill code is Draw.
    return Line("Deal", Number(in.E.BaseValue));
}

SkillSentence Rycycling(const Input& in) {
    // An empty key skips the lookup and fills the slot with an empty text.
    const Text keyText = in.E.Key.empty() ? Text(std::string()) : in.Loc().GetLocalize(in.E.Key);
    return in.Self() ? Line("RycyclingSelf", Number(in.E.BaseValue), keyText)
                     : Line("Rycycling", Number(in.E.BaseValue), in.Target(), keyText);
}

SkillSentence Cancel(const Input& in) {
    return Line("Cancel", in.Target());
}

SkillSentence Cure(const Input& in) {
    return Line("Cure", in.Target());
}

// Writes no sentence.
SkillSentence CureSkill(const Input& in) {
    return None(in);
}

SkillSentence AllConstMinus(const Input& in) {
    return Line("AllConstMinus", Number(in.E.BaseValue));
}

SkillSentence RandomCostMinus(const Input& in) {
    return Line("RandomCostMinus", Number(in.E.BaseValue));
}

SkillSentence DefeatedNum(const Input& in) {
    // Nested is an optional callback that turns the element's key into text. It is tested first
    // because calling an empty std::function throws; no callback and no text both leave the
    // sentence unwritten.
    Text nested = in.F.Nested ? in.F.Nested(in.E.Key) : std::nullopt;
    if (!nested) return Unwritten("DefeatedNum");
    return Line("DefeatedNum", std::move(nested));
}

SkillSentence LevelUp(const Input& in) {
    return Line("LevelUp", Number(in.E.BaseValue));
}

using Row = SkillSentence (*)(const Input&);

// One row per value of the code set (CureSkill and Clinch are one value).
constexpr std::pair<SkillCode, Row> ROWS[] = {
    {SkillCode::None, None},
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

// Stops the build when a code is entered twice, including two enumerator names that share one
// value.
static_assert(EachCodeOnce(ROWS), "a code with two sentence rows: only the first would ever be read");

// Null stands for a code without a row. Of treats that like None, while HasRow reports it as
// false.
Row RowOf(SkillCode code) {
    for (const auto& [rowCode, row] : ROWS)
        if (rowCode == code) return row;
    return nullptr;
}

}  // namespace

SkillSentence SkillSentence::Of(const SkillElement& element, const DatabaseOperator& data,
                                const Facts& facts) {
    // The row function is done with this local before Of returns, so its references stay valid
    // throughout.
    const Input in{element, data, facts};
    Row row = RowOf(element.SkillCode);
    return row ? row(in) : None(in);
}

bool SkillSentence::HasRow(SkillCode code) {
    // Tells only whether the table covers the code, not whether a sentence is written: None and
    // CureSkill have rows and still write nothing.
    return RowOf(code) != nullptr;
}

}  // namespace game
