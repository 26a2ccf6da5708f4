// The card description text, assembled from the skill's elements and the language tables.
#include <algorithm>
#include <string>
#include <vector>

#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/ConditionData.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/data/SkillData.h"
#include "game/records/RecordHooks.h"
#include "game/records/SkillRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

namespace {

using Text = LocalizeData::Text;

void Append(std::string& out, const Text& text) {
    if (text) out += *text;
}

Text Number(int value) {
    return std::to_string(value);
}

// The skills whose descriptions are being built, outermost first. A DefeatedNum element that names
// one of them would nest forever, so it writes no sentence, as if its row were missing.
std::vector<std::string>& Describing() {
    static std::vector<std::string> chain;
    return chain;
}

/// Keeps a skill on the chain while its description is built.
class DescribingScope {
  public:
    explicit DescribingScope(const std::string& id) { Describing().push_back(id); }
    ~DescribingScope() { Describing().pop_back(); }
    DescribingScope(const DescribingScope&) = delete;
    DescribingScope& operator=(const DescribingScope&) = delete;
};

bool IsBeingDescribed(const std::string& id) {
    const auto& chain = Describing();
    return std::find(chain.begin(), chain.end(), id) != chain.end();
}

}  // namespace

std::string SkillRecord::GetInfo(UnitRecord* userRecord) const {
    std::string text;
    const auto* row = SkillParams();
    auto* data = RunContext::Data();
    if (!row || !data) return text;
    const LocalizeData& loc = data->LocalizeData;
    const auto& powerOf = RecordHooks::Get().GetSkillPower;
    const bool isHero = userRecord && userRecord->IsHero();
    const DescribingScope describing(ID);

    for (BootCode boot : {BootCode::Use, BootCode::Deal, BootCode::Reserve}) {
        const auto* elements = row->GetSkillElements(boot);
        if (!elements || elements->empty()) continue;
        if (boot == BootCode::Deal) Append(text, loc.GetLocalize("BootDeal"));
        if (boot == BootCode::Reserve) Append(text, loc.GetLocalize("BootReserve"));
        for (size_t index = 0; index < elements->size(); ++index) {
            const SkillElement& element = (*elements)[index];
            const int power = powerOf ? powerOf(userRecord, element, *this, false) : 0;
            const Text target = loc.GetLocalize(ToString(element.Target));
            const bool self = element.Target == TargetCode::Self;
            const Text sting = element.GetIsOption(SkillOption::Sting)
                                   ? loc.GetSkillOptionLocalize("PlusSting")
                                   : Text(std::string());
            const bool shownStance = index == 0 || power >= 1;
            switch (element.SkillCode) {
                case SkillCode::Damage:
                    if (self)
                        Append(text, loc.GetLocalize("DamageSelf", Number(power), sting));
                    else
                        Append(text, loc.GetLocalize("Damage", Number(power), target, sting));
                    break;
                case SkillCode::Guard:
                    if (shownStance)
                        Append(text, self ? loc.GetLocalize("GuardSelf", Number(power))
                                          : loc.GetLocalize("Guard", Number(power), target));
                    break;
                case SkillCode::DoubleGuard:
                    Append(text, self ? loc.GetLocalize("DoubleGuardSelf", Number(element.BaseValue))
                                      : loc.GetLocalize("DoubleGuard", Number(element.BaseValue), target));
                    break;
                case SkillCode::Charge:
                    if (shownStance)
                        Append(text, self ? loc.GetLocalize("ChargeSelf", Number(power))
                                          : loc.GetLocalize("Charge", Number(power), target));
                    break;
                case SkillCode::Recovery:
                    Append(text, isHero ? loc.GetLocalize("Recovery", Number(power))
                                        : loc.GetLocalize("RecoveryMonster", Number(power), target));
                    break;
                case SkillCode::Condition: {
                    const auto* condition = data->ConditionData.GetConditionParams(element.Key);
                    if (condition && !condition->IsInsertInfo()) {
                        const Text name = condition->GetName();
                        Append(text, self
                                         ? loc.GetLocalize("ConditionSelf", Number(power), std::nullopt, name)
                                         : loc.GetLocalize("Condition", Number(power), target, name));
                    }
                    break;
                }
                case SkillCode::GoodConditionUp:
                case SkillCode::BadConditionUp: {
                    const Text attribute = loc.GetAttributeLocalize(element.Key);
                    const Text no = attribute && !attribute->empty()
                                        ? loc.GetSystemLocalize("NO", std::string())
                                        : Text(std::string());
                    const char* key = element.SkillCode == SkillCode::GoodConditionUp ? "GoodConditionUp"
                                                                                      : "BadConditionUp";
                    Append(text, loc.GetLocalize(key, Number(power), attribute, no));
                    break;
                }
                case SkillCode::SkillPoint:
                    Append(text, loc.GetLocalize(element.Key == "Down" ? "SkillPointDown" : "SkillPoint",
                                                 Number(power)));
                    break;
                case SkillCode::ArrowPoint:
                    Append(text, loc.GetLocalize("ArrowPoint", Number(power)));
                    break;
                case SkillCode::MaterialPoint:
                    Append(text, loc.GetLocalize("MaterialPoint", Number(power)));
                    break;
                case SkillCode::Deck: {
                    const auto* card = data->SkillData.GetSkillParams(element.Key);
                    if (card) {
                        const Text name = card->GetName();
                        Append(text, self ? loc.GetLocalize("DeckSelf", name, Number(element.BaseValue))
                                          : loc.GetLocalize("Deck", name, Number(element.BaseValue), target));
                    }
                    break;
                }
                case SkillCode::Draw:
                    Append(text, loc.GetLocalize("Deal", Number(element.BaseValue)));
                    break;
                case SkillCode::Rycycling: {
                    const Text keyText =
                        element.Key.empty() ? Text(std::string()) : loc.GetLocalize(element.Key);
                    Append(text,
                           self ? loc.GetLocalize("RycyclingSelf", Number(element.BaseValue), keyText)
                                : loc.GetLocalize("Rycycling", Number(element.BaseValue), target, keyText));
                    break;
                }
                case SkillCode::Drain:
                    Append(text, loc.GetLocalize("Drain", Number(element.RateValue), target));
                    break;
                case SkillCode::Swallow:
                    Append(text, loc.GetLocalize("Swallow", Number(element.RateValue), target));
                    break;
                case SkillCode::Cancel:
                    Append(text, loc.GetLocalize("Cancel", target));
                    break;
                case SkillCode::Cure:
                    Append(text, loc.GetLocalize("Cure", target));
                    break;
                case SkillCode::AllConstMinus:
                    Append(text, loc.GetLocalize("AllConstMinus", Number(element.BaseValue)));
                    break;
                case SkillCode::RandomCostMinus:
                    Append(text, loc.GetLocalize("RandomCostMinus", Number(element.BaseValue)));
                    break;
                case SkillCode::DefeatedNum:
                    if (data->SkillData.GetSkillParams(element.Key) && !IsBeingDescribed(element.Key)) {
                        SkillRecord nested(element.Key, 1, 0, 0);
                        Append(text, loc.GetLocalize("DefeatedNum", nested.GetInfo(userRecord)));
                    }
                    break;
                case SkillCode::LevelUp:
                    Append(text, loc.GetLocalize("LevelUp", Number(element.BaseValue)));
                    break;
                case SkillCode::None:
                case SkillCode::CureSkill:
                    break;
            }
            Append(text, loc.GetSkillPowerLocalize(ToString(element.PowerCode)));
            for (SkillOption option : element.SkillOptionList())
                Append(text, loc.GetSkillOptionLocalize(ToString(option)));
            if (element.boot > 1) Append(text, loc.GetLocalize("Boot", Number(element.boot)));
        }
    }

    // The stored use code, not the level-adjusted one: a levelled card still reads as consumed.
    switch (row->UseCode) {
        case UseCode::Consumption:
            text += "\n";
            Append(text, loc.GetLocalize("Consumption"));
            break;
        case UseCode::Fade:
            text += "\n";
            Append(text, loc.GetLocalize("Instant"));
            break;
        case UseCode::Extinction:
            text += "\n";
            Append(text, loc.GetLocalize("Extinction"));
            break;
        case UseCode::Decay:
            text += "\n";
            Append(text, loc.GetLocalize("Decay"));
            break;
        case UseCode::None:
            break;
    }
    if (row->UseElement.empty()) {
        text += "\n";
        Append(text, loc.GetLocalize("Disable"));
    }
    if (row->CategoryCode == CategoryCode::Music) {
        text += "\n";
        Append(text, loc.GetLocalize("AttributeMusic"));
    }
    return text;
}

}  // namespace game
